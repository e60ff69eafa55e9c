#pragma once

#include <QString>
#include <functional>

class QWidget;

// "File Properties" / "Folder Properties": a small read-only window with what
// the file system tells of the path, and a button that opens its folder.
void ShowFileProperties(QWidget *parent, const QString &path,
                        const std::function<void(const QString &)> &openFolder);
