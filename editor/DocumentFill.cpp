/*
 * Wraps file content as RTF or model text and puts it into a document through a cursor.
 * FillDocument checks the content, opens a TFillScope, clears the document for a load, then hands
 * RTF to ReadRtf or text to TextModel::InsertText. On every exit path, the scope's destructor ends
 * the edit block and, for a load, restores the undo setting and clears the modified flag.
 */
#include "editor/DocumentFill.h"

#include "core/CodePage.h"
#include "editor/DocumentTabStop.h"
#include "editor/TextModel.h"
#include "editor/rtf/RtfReader.h"

#include <QTextCursor>
#include <QTextDocument>

namespace {
bool isRtf(const QByteArray &data) { return data.startsWith("{\\rtf"); }

// One edit block around the fill; for a load, undo is off meanwhile and the
// document unmodified afterwards, however the fill ends.
class TFillScope {
public:
  // The scope is built before the document is cleared, so for a load the clear leaves no undo
  // record either. The earlier undo setting is kept here for the destructor.
  TFillScope(QTextCursor &cursor, bool load) : m_cursor(cursor), m_load(load) {
    QTextDocument *doc = cursor.document();
    m_undo = doc->isUndoRedoEnabled();
    if (m_load)
      doc->setUndoRedoEnabled(false);
  }
  // This is separate from the constructor so the block opens on the cursor that a load has just
  // replaced. The destructor ends it on that same cursor through the reference.
  void begin() { m_cursor.beginEditBlock(); }
  ~TFillScope() {
    m_cursor.endEditBlock();
    if (!m_load)
      return;
    QTextDocument *doc = m_cursor.document();
    doc->setUndoRedoEnabled(m_undo);
    doc->setModified(false);
  }
  TFillScope(const TFillScope &) = delete;
  TFillScope &operator=(const TFillScope &) = delete;

private:
  QTextCursor &m_cursor;
  bool m_load;
  bool m_undo = true;
};
} // namespace

TDocumentContent TDocumentContent::Rtf(QByteArray rtf) {
  TDocumentContent c;
  c.kind = Kind::Rtf;
  c.rtf = std::move(rtf);
  return c;
}

TDocumentContent TDocumentContent::Text(QString text) {
  TDocumentContent c;
  c.kind = Kind::Text;
  c.text = std::move(text);
  return c;
}

TDocumentContent TDocumentContent::RtfOrText(const QByteArray &data, const QString &ansiCodePage) {
  return isRtf(data) ? Rtf(data) : Text(DecodeCodePage(data, ansiCodePage));
}

bool FillDocument(QTextCursor &cursor, const TDocumentContent &content, const TFillOptions &options) {
  QTextDocument *doc = cursor.document();
  const bool rich = content.kind == TDocumentContent::Kind::Rtf;
  // The content is checked before anything changes, so a refused fill leaves the document as it
  // was.
  if (!doc || (rich && !isRtf(content.rtf)))
    return false;
  // A load keeps no undo records and leaves the layout lazy: one edit block.
  TFillScope scope(cursor, !options.insert);
  if (!options.insert) {
    doc->clear();
    SetDocumentTabStop(*doc, kStandardTabStop, options.dpi);
    // The caller's cursor is replaced by one at the start of the now empty document.
    cursor = QTextCursor(doc);
  }
  scope.begin();
  if (options.insert)
    cursor.removeSelectedText();
  if (rich) {
    RtfReadOptions rtf;
    rtf.onUnsupportedKeyword = options.onUnsupportedKeyword;
    rtf.onProgress = options.onProgress;
    ReadRtf(content.rtf, cursor, rtf);
  } else {
    // Text goes in as one step, so progress is reported only at 0 and at the full length.
    const qint64 total = content.text.size();
    if (options.onProgress)
      options.onProgress(0, total);
    TextModel::InsertText(cursor, content.text);
    if (options.onProgress)
      options.onProgress(total, total);
  }
  return true;
}
