/*
 * Gives the editor's content a line-list and stream interface: it loads and saves the whole
 * document or the selection as RTF or as ANSI or UTF-16LE text, and reads, replaces, inserts and
 * deletes display lines by index. Line indexes become positions through the editor's LineIndex and
 * LineLength, and each line edit first asks ProtectionRefuses. A full load runs with notifications
 * suspended, then raises one OnChange and puts the caret at the start. BeginUpdate and EndUpdate
 * nest, and only the outermost pair freezes the display and raises OnChange.
 */
#include "editor/control/RichEditStrings.h"

#include "core/CodePage.h"
#include "core/Messages.h"
#include "editor/TextExport.h"
#include "editor/TextModel.h"
#include "editor/control/RichEditPro.h"
#include "editor/rtf/RtfWriter.h"
#include "settings/Options.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// Saved bytes go to the stream in blocks of this size, with OnSaveProgress raised after each
// block.
constexpr qint64 kBlockSize = 64 * 1024;

QString DecodeAnsi(const QByteArray &bytes) { return DecodeCodePage(bytes, Options().AnsiCodePage); }

QByteArray EncodeAnsi(const QString &text) { return EncodeCodePage(text, Options().AnsiCodePage); }

QString DecodeUtf16Le(const QByteArray &bytes) {
  QStringDecoder decoder(QStringDecoder::Utf16LE);
  return decoder.decode(bytes);
}

QByteArray EncodeUtf16Le(const QString &text) {
  QStringEncoder encoder(QStringEncoder::Utf16LE);
  return encoder.encode(text);
}

// Notifications stay off during a whole load, however it ends: the editor
// reports the new document once.
class TLoadScope {
public:
  explicit TLoadScope(TRichEditPro &editor) : m_editor(editor) { m_editor.SuspendNotifications(); }
  ~TLoadScope() { m_editor.RestoreNotifications(); }
  TLoadScope(const TLoadScope &) = delete;
  TLoadScope &operator=(const TLoadScope &) = delete;

private:
  TRichEditPro &m_editor;
};

} // namespace

// sfDefault follows the editor's plain-text switch: plain text while PlainText() is on, RTF
// otherwise.
TRichStreamFormat TRichEditStrings::BasicFormat() const {
  if (StreamFormat == sfDefault)
    return m_editor->PlainText() ? sfPlainText : sfRichText;
  return StreamFormat;
}

// A refused insertion still returns true, so the load reports no failure although nothing changed.
bool TRichEditStrings::LoadContent(const TDocumentContent &content, bool insert) {
  QTextCursor cursor = m_editor->textCursor();
  if (insert && cursor.hasSelection() &&
      m_editor->ProtectionRefuses(cursor.selectionStart(), cursor.selectionEnd(), prReplaceSel))
    return true; // refused: the text stays as it is
  TFillOptions options;
  options.insert = insert;
  options.dpi = m_editor->logicalDpiX();
  options.onUnsupportedKeyword = [this](const QString &keyword) {
    Q_EMIT m_editor->OnUnsupportedRTFKeyword(keyword);
  };
  options.onProgress = [this](qint64 done, qint64 size) { Q_EMIT m_editor->OnLoadProgress(done, size); };
  if (insert)
    return FillDocument(cursor, content, options);
  // The scope closes before OnChange is raised, so that single notification goes out with
  // notifications back on.
  bool ok = false;
  {
    const TLoadScope scope(*m_editor);
    ok = FillDocument(cursor, content, options);
    // When the fill left no undo step on the document, the kinds list and depth are reset so they
    // stay in step with Qt's empty stack.
    if (m_editor->document()->availableUndoSteps() == 0) {
      m_editor->m_undoKinds.clear();
      m_editor->m_undoDepth = 0;
    }
  }
  // A failed full load raises no OnChange and leaves the caret where the fill put it.
  if (!ok)
    return false;
  Q_EMIT m_editor->OnChange();
  m_editor->SetSelection(0, 0, true);
  return true;
}

bool TRichEditStrings::LoadFromStream(QIODevice &stream) {
  if (!stream.isReadable()) {
    ShowMessage(QStringLiteral("Failed to Load Stream"), MsgKind::Error);
    return false;
  }
  QByteArray bytes = stream.readAll();
  if (StreamMode & smUnicode)
    bytes.remove(0, 2); // the byte-order mark, whatever the two bytes are
  // Data that is not RTF is read as ANSI text, an insertion still replacing
  // only the selection.
  const TDocumentContent content =
      BasicFormat() == sfRichText
          ? TDocumentContent::RtfOrText(bytes, Options().AnsiCodePage)
          : TDocumentContent::Text((StreamMode & smUnicode) ? DecodeUtf16Le(bytes) : DecodeAnsi(bytes));
  bytes.clear();
  // The smSelection bit decides between inserting at the selection and replacing the whole
  // document.
  if (!LoadContent(content, StreamMode & smSelection)) {
    ShowMessage(QStringLiteral("Failed to Load Stream"), MsgKind::Error);
    return false;
  }
  return true;
}

bool TRichEditStrings::SaveToStream(QIODevice &stream) {
  QTextDocument *doc = m_editor->document();
  int from = 0;
  // characterCount includes the final paragraph separator: for a document holding "ab" it is 3, so
  // `to` is 2.
  int to = doc->characterCount() - 1; // the final paragraph mark is not written
  if (StreamMode & smSelection) {
    const QTextCursor c = m_editor->textCursor();
    from = c.selectionStart();
    to = c.selectionEnd();
  }
  QByteArray out;
  // FF FE is the UTF-16 little-endian byte-order mark.
  if (StreamMode & smUnicode)
    out = QByteArray("\xFF\xFE", 2);
  if (BasicFormat() == sfRichText) {
    RtfWriteOptions options;
    options.from = from;
    options.to = (StreamMode & smSelection) ? to : -1;
    options.ansiCodePage = Options().AnsiCodePage;
    out += WriteRtf(*doc, options);
  } else {
    const QString text = ExportText(*doc, from, to);
    out += (StreamMode & smUnicode) ? EncodeUtf16Le(text) : EncodeAnsi(text);
  }
  const qint64 total = out.size();
  // For example, 150 KB is written as 64, 64 and 22 KB; a short write stops at once, leaving the
  // earlier blocks in the stream.
  for (qint64 done = 0; done < total;) {
    const qint64 n = qMin(kBlockSize, total - done);
    if (stream.write(out.constData() + done, n) != n) {
      ShowMessage(QStringLiteral("Failed to Save Stream"), MsgKind::Error);
      return false;
    }
    done += n;
    Q_EMIT m_editor->OnSaveProgress(done, total);
  }
  // Empty output writes nothing, so a stream that cannot be written is caught here instead.
  if (total == 0 && !stream.isWritable()) {
    ShowMessage(QStringLiteral("Failed to Save Stream"), MsgKind::Error);
    return false;
  }
  return true;
}

// The engine counts an empty last line and the list does not, so Count is one less when the last
// line is empty.
int TRichEditStrings::Count() const {
  const int lines = m_editor->LineCount();
  const QTextBlock last = m_editor->document()->lastBlock();
  bool lastEmpty = last.length() <= 1;
  // A block with text can still end in an empty line, as when its last character is a line break.
  if (!lastEmpty && last.layout() && last.layout()->lineCount() > 0) {
    const QTextLine line = last.layout()->lineAt(last.layout()->lineCount() - 1);
    lastEmpty = line.textLength() == 0;
  }
  return lastEmpty ? lines - 1 : lines;
}

QString TRichEditStrings::Strings(int index) const {
  const int start = m_editor->LineIndex(index);
  // LineIndex(-1) means the caret's line, so a negative index is refused only after the lookup.
  if (start < 0 || index < 0)
    return {};
  // Longer lines are cut to kMaxLineLength characters.
  const int length = qMin(m_editor->LineLength(start), kMaxLineLength);
  return TextModel::Text(*m_editor->document(), start, start + length);
}

void TRichEditStrings::SetStrings(int index, const QString &text) {
  const int start = m_editor->LineIndex(index);
  if (start < 0 || index < 0)
    return;
  const int end = start + m_editor->LineLength(start);
  if (m_editor->ProtectionRefuses(start, end, prReplaceSel))
    return;
  // Only the line's text is replaced, its end mark stays; the edit block keeps removal and
  // insertion one undo step.
  QTextCursor c = m_editor->CursorFor(start, end);
  c.beginEditBlock();
  c.removeSelectedText();
  TextModel::InsertText(c, text);
  c.endEditBlock();
}

void TRichEditStrings::Insert(int index, const QString &text) {
  if (index < 0)
    return;
  int pos = m_editor->LineIndex(index);
  QString insert = text + TextModel::ParagraphEnd;
  if (pos < 0) {
    // Past the last line: after its end, or in place of it when it is empty.
    pos = m_editor->LineIndex(m_editor->LineCount() - 1);
    const int length = m_editor->LineLength(pos);
    // With lines "a" and "b", Insert(5, "c") starts at "b" (position 2), moves past it to 3 and
    // inserts the paragraph end then "c".
    if (length > 0) {
      pos += length;
      insert = TextModel::ParagraphEnd + text;
    }
  }
  if (m_editor->ProtectionRefuses(pos, pos, prReplaceSel))
    return;
  QTextCursor c = m_editor->CursorFor(pos, pos);
  c.beginEditBlock();
  TextModel::InsertText(c, insert);
  c.endEditBlock();
}

int TRichEditStrings::Add(const QString &text) {
  // The new line's index is the count before insertion.
  const int index = Count();
  Insert(index, text);
  return index;
}

void TRichEditStrings::Delete(int index) {
  const int start = m_editor->LineIndex(index);
  if (start < 0 || index < 0)
    return;
  // Up to the next line's start, so the end mark goes too; the last line has no next line, so only
  // its text is removed.
  int end = m_editor->LineIndex(index + 1);
  if (end < 0)
    end = start + m_editor->LineLength(start);
  // An empty last line has nothing to remove.
  if (end <= start || m_editor->ProtectionRefuses(start, end, prClear))
    return;
  m_editor->CursorFor(start, end).removeSelectedText();
}

QString TRichEditStrings::Text() const {
  const QTextDocument *doc = m_editor->document();
  return ExportText(*doc, 0, doc->characterCount() - 1);
}

void TRichEditStrings::SetText(const QString &text) {
  // The update pair makes the replacement raise one OnChange with the display frozen meanwhile.
  BeginUpdate();
  m_editor->SetText(text);
  EndUpdate();
}

void TRichEditStrings::BeginUpdate() {
  // Only the outermost call freezes the display and marks the editor as updating.
  if (m_updateCount++ == 0) {
    m_editor->FreezeDisplay();
    ++m_editor->m_updating;
  }
}

void TRichEditStrings::EndUpdate() {
  // An EndUpdate without a matching BeginUpdate is ignored.
  if (m_updateCount == 0 || --m_updateCount > 0)
    return;
  --m_editor->m_updating;
  m_editor->UnfreezeDisplay();
  // Repainting at once shows the frozen changes before OnChange handlers run.
  m_editor->viewport()->repaint();
  Q_EMIT m_editor->OnChange();
}
