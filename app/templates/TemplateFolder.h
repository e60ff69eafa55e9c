#pragma once

#include <QList>
#include <QString>

class QTextDocument;
struct TCodePages;

// The Templates folder: documents kept as RTF under "name.etm".

struct TTemplateEntry {
  QString name; // the file name without ".etm"
  QString path;
};

// The "*.etm" files of folder (files only), sorted by name, case ignored.
QList<TTemplateEntry> ListTemplates(const QString &folder);
// A name that stays a file name inside the folder: not empty, no "/" or NUL,
// not "." or "..".
bool IsValidTemplateName(const QString &name);
// Writes doc as RTF to folder + name + ".etm" (the folder made when missing,
// one level), replacing a template of that name; ownerOnly makes it readable
// by its owner only. False when the name is not valid or the write fails.
bool SaveTemplate(const QTextDocument &doc, const QString &folder, const QString &name, bool ownerOnly,
                  const TCodePages &codePages);
