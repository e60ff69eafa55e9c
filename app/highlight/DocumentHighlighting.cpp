/*
 * Applies a document's lexical highlighter as character formatting. SetHighlighter loads a
 * definition from the Highlighting folder and tokenizes the whole text, while HighlightCaretLine
 * tokenizes only up to the caret's display line. Both feed tokens through TTokenFormatter, which
 * joins adjacent tokens that look alike before HighlightToken merges a weight, italic and colour
 * format into each range. Each pass runs inside ChangeWithinLastUndoStep. The parser is owned by
 * the document form's Highlighter pointer.
 */
#include "app/highlight/DocumentHighlighting.h"

#include "app/documents/DocumentForm.h"
#include "core/Messages.h"
#include "editor/control/RichEditPro.h"
#include "extensions/highlight/LexicalParser.h"
#include "settings/Options.h"

#include <QDir>
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace DocumentHighlighting {

namespace {

// Weight and italic are set either way, so an older token format is overwritten. A colour that is
// not a colour code clears the foreground brush, leaving the automatic text colour.
QTextCharFormat TokenFormat(TColor colour, int style) {
  QTextCharFormat f;
  f.setFontWeight((style & hsBold) ? QFont::Bold : QFont::Normal);
  f.setFontItalic((style & hsItalic) != 0);
  const QColor c = IsColourCode(colour) ? ColourFromCode(colour) : QColor();
  f.setForeground(c.isValid() ? QBrush(c) : QBrush(Qt::NoBrush));
  return f;
}

// Adjacent tokens that look alike are formatted as one range: the result is
// the same and a document of short tokens formats in far fewer steps.
class TTokenFormatter {
public:
  explicit TTokenFormatter(TRichEditPro &editor) : m_editor(editor) {}
  ~TTokenFormatter() { Flush(); }
  // Add(0,3,red,0) and then Add(3,5,red,0) extend the range to [0,5). Add(6,8,red,0) leaves a gap,
  // so [0,5) is flushed first.
  void Add(int start, int end, TColor colour, int style) {
    if (start == m_end && colour == m_colour && style == m_style) {
      m_end = end;
      return;
    }
    Flush();
    m_start = start;
    m_end = end;
    m_colour = colour;
    m_style = style;
  }
  // The destructor calls Flush, so the last pending range is written when the formatter leaves
  // scope, still inside the undo-step lambda.
  void Flush() {
    if (m_end > m_start)
      HighlightToken(m_editor, m_start, m_end, m_colour, m_style);
    m_start = m_end = -1;
  }

private:
  TRichEditPro &m_editor;
  int m_start = -1, m_end = -1;
  TColor m_colour = 0;
  int m_style = 0;
};

TLexicalParser *ParserOf(TDocumentForm &doc) { return doc.Highlighter.get(); }

} // namespace

void HighlightToken(TRichEditPro &editor, int start, int end, TColor colour, int style) {
  if (end <= start)
    return;
  editor.CursorFor(start, end).mergeCharFormat(TokenFormat(colour, style));
}

QString HighlighterName(const TDocumentForm &doc) {
  // Empty both without a highlighter and for one whose path is empty.
  return doc.Highlighter && !doc.Highlighter->Path().isEmpty() ? QFileInfo(doc.Highlighter->Path()).fileName()
                                                               : QString();
}

QString Language(const TDocumentForm &doc) {
  return doc.Highlighter ? doc.Highlighter->Property(QStringLiteral("Language")) : QString();
}

void SetHighlighter(TDocumentForm &doc, const QString &name, const TProgressCaption &progress) {
  if (name.isEmpty()) {
    doc.Highlighter.reset();
    return;
  }
  // An existing parser is reused; its code page and error reporter are set again before each load.
  if (!doc.Highlighter)
    doc.Highlighter = std::make_unique<TLexicalParser>();
  TLexicalParser &parser = *doc.Highlighter;
  parser.SetCodePage(Options().AnsiCodePage);
  parser.ReportError = [](const QString &message) { ShowMessage(message, MsgKind::Error); };
  const QString path = QDir(Folders().Highlighting).filePath(name);
  if (!QFileInfo(path).isFile()) {
    // A missing file: the system's reason, and no highlighting at all.
    parser.LoadDefinition(path);
    doc.Highlighter.reset();
    return;
  }
  parser.LoadDefinition(path);

  TRichEditPro &editor = *doc.Editor();
  if (progress)
    progress(QStringLiteral("Highlighting"));
  // Notifications and the display are held for the whole pass and released in reverse order. The
  // progress caption ends empty.
  editor.SuspendNotifications();
  editor.FreezeDisplay();
  const QString text = editor.Text();
  QElapsedTimer shown;
  shown.start();
  // Progress is shown at most once every 200 ms. qMax keeps a zero length from dividing by zero;
  // position 500 of 2000 shows "Highlighting 25%".
  const auto report = [&](int position, int length) {
    if (!progress || shown.elapsed() < 200)
      return;
    shown.restart();
    progress(QStringLiteral("Highlighting %1%").arg(int(100.0 * position / qMax(1, length))));
  };
  editor.ChangeWithinLastUndoStep([&] {
    TTokenFormatter formatter(editor);
    int state = 0, key = 0;
    parser.Tokenize(
        text, state, 0, [&](int s, int e, TColor c, int st) { formatter.Add(s, e, c, st); }, report, nullptr,
        key);
  });
  editor.UnfreezeDisplay();
  editor.RestoreNotifications();
  if (progress)
    progress(QString());
}

void HighlightCaretLine(TDocumentForm &doc) {
  TLexicalParser *parser = ParserOf(doc);
  if (!parser)
    return;
  TRichEditPro &editor = *doc.Editor();
  // The caret is taken as the end of the selection.
  const int caret = editor.SelStart() + editor.SelLength();
  const int lineStart = editor.LineIndex(editor.LineFromChar(caret));
  // A negative line start means the caret's line was not found, and nothing is re-coloured.
  if (lineStart < 0)
    return;
  const int lineEnd = lineStart + editor.LineLength(lineStart);
  // From the paragraph's start, so that a wrapped line continues what its
  // paragraph began; display lines before the caret's are left as they are.
  const int paragraphStart = qMin(lineStart, editor.document()->findBlock(lineStart).position());
  const QString text = editor.GetTextRange(paragraphStart, lineEnd);
  editor.ChangeWithinLastUndoStep([&] {
    TTokenFormatter formatter(editor);
    int state = 0, key = 0;
    parser->Tokenize(
        text, state, paragraphStart,
        [&](int s, int e, TColor c, int st) {
          // Tokens that begin before the caret's display line are clipped to lineStart. Tokens
          // that lie wholly before it end up with e <= s and are dropped.
          s = qMax(s, lineStart);
          if (e > s)
            formatter.Add(s, e, c, st);
        },
        nullptr, nullptr, key);
  });
}

} // namespace DocumentHighlighting
