#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

class QTextCursor;

// What a reader took from a file, on its way into a document: RTF, or text in
// the characters of the text model (editor/TextModel.h: 13, 10 and CR LF end a
// paragraph, 11 breaks a line, 12 starts a new page).
struct TDocumentContent {
  enum class Kind { Rtf, Text };
  Kind kind = Kind::Text;
  QByteArray rtf;
  QString text;

  static TDocumentContent Rtf(QByteArray rtf);
  static TDocumentContent Text(QString text);
  // RTF when the data starts with "{\rtf"; anything else is shown as it is,
  // as 8-bit text of the ANSI code page.
  static TDocumentContent RtfOrText(const QByteArray &data, const QString &ansiCodePage);
};

struct TFillOptions {
  // Replace the cursor's selection instead of the whole document.
  bool insert = false;
  // The resolution a load lays the standard tab width out at: an editor's
  // screen, or 96 as the RTF reader takes it for a document without one.
  double dpi = 96;
  // Called for each RTF keyword whose content cannot be kept.
  std::function<void(const QString &keyword)> onUnsupportedKeyword;
  // Called with (done, total) while the content goes in.
  std::function<void(qint64 done, qint64 total)> onProgress;
};

// Puts the content into the cursor's document, with no window needed.
// An insert replaces the cursor's selection as one undoable step. A load
// replaces the whole document: what the old content set for the whole
// document goes with it, the load cannot be undone (nor can what came before
// it), and the document is left unmodified. The cursor ends after the content.
// False, with the document untouched, for RTF content that is no RTF.
bool FillDocument(QTextCursor &cursor, const TDocumentContent &content, const TFillOptions &options);
