#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

// The about box: the program, its version and copyright, the system it runs
// on and its memory, and a link to the maker's home page.
class TAboutBox : public QDialog {
  Q_OBJECT
public:
  // open: the desktop's "open" for the link; false when nothing opened it.
  TAboutBox(QWidget *parent, std::function<bool(const QUrl &)> open);

private:
  std::function<bool(const QUrl &)> m_open;
};

// Opens url with open, or says that nothing on this computer can open links.
void OpenLink(const std::function<bool(const QUrl &)> &open, const QUrl &url);
