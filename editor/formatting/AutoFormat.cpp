/*
 * Reformats a whole document as one undo step. AutoFormatPlain turns it into plain text in the
 * document's default font; AutoFormatRich restyles each paragraph by its kind. The rich model
 * comes from the first left-aligned paragraph outside a list, and its indents, line spacing, face
 * and size go to the other left-aligned and justified paragraphs. Both go through Run, which
 * refuses when protection forbids a paragraph change over the text and gives the selection back
 * afterwards.
 */
#include "editor/formatting/AutoFormat.h"

#include "editor/control/RichEditPro.h"
#include "editor/formatting/MeasureUnit.h"
#include "editor/formatting/ParaAttributes.h"
#include "editor/rtf/RtfFormatProperties.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <optional>

namespace {

struct TModel {
  double leftMargin = 0; // pixels, as block formats keep them
  double textIndent = 0;
  QTextBlockFormat spacing; // the line height with its rule
  QString face;
  double size = 0;
};

std::optional<TModel> FindModel(QTextDocument *doc) {
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
    // List paragraphs and any not left-aligned cannot serve as the model.
    if (b.textList() || ParaAlignmentOf(b.blockFormat()) != paLeftJustify)
      continue;
    const QTextBlockFormat f = b.blockFormat();
    TModel m;
    m.leftMargin = f.leftMargin();
    m.textIndent = f.textIndent();
    // Only the line height and the two RTF spacing properties go in, so merging this format later
    // changes nothing else of a block.
    m.spacing.setLineHeight(f.lineHeight(), f.lineHeightType());
    for (int property : {int(RtfProp::LineSpacingTwips), int(RtfProp::LineSpacingMultiple)})
      if (f.hasProperty(property))
        m.spacing.setProperty(property, f.property(property));
    QTextCursor at(b);
    at.movePosition(QTextCursor::NextCharacter);
    // A cursor after the first character reports that character's format; an empty paragraph uses
    // its block character format instead.
    const QTextCharFormat c = b.length() > 1 ? at.charFormat() : b.charFormat();
    const QStringList families = c.fontFamilies().toStringList();
    m.face = families.isEmpty() ? doc->defaultFont().family() : families.first();
    const double size = c.fontPointSize() > 0 ? c.fontPointSize() : doc->defaultFont().pointSizeF();
    m.size = WholePoints(size);
    return m;
  }
  // Without a model, AutoFormatRich leaves left-aligned and justified paragraphs as they are.
  return std::nullopt;
}

// The size at a position (the document's default where none is set).
double SizeAt(QTextDocument *doc, int position) {
  QTextCursor c(doc);
  c.setPosition(position);
  // A cursor reports the format of the character before it, so moving one on reads the character
  // at position.
  c.movePosition(QTextCursor::NextCharacter);
  const double size = c.charFormat().fontPointSize();
  return size > 0 ? size : doc->defaultFont().pointSizeF();
}

// The pieces of a paragraph that line breaks divide, each [start, end).
QList<std::pair<int, int>> LinesOf(const QTextBlock &b) {
  QList<std::pair<int, int>> lines;
  const QString text = b.text();
  int start = 0;
  // i runs up to text.size() so the last piece is closed; text "ab", separator, "c" at block
  // position 10 gives [10,12) and [13,14).
  for (int i = 0; i <= text.size(); ++i)
    if (i == text.size() || text.at(i) == QChar::LineSeparator) {
      lines.append({b.position() + start, b.position() + i});
      start = i + 1;
    }
  return lines;
}

// Runs a change with the selection noted before and given back after, as one undo step.
template <typename Change> bool Run(TRichEditPro *editor, Change change) {
  // Protection is checked over all text but the final paragraph mark; an empty document clamps the
  // end to 0.
  if (editor->ProtectionRefuses(0, qMax(0, editor->TextLength() - 1), prSetParaFormat))
    return false;
  const TCharRange selection = editor->GetSelection();
  editor->FreezeDisplay();
  editor->BeginUndoGroup();
  change();
  editor->EndUndoGroup();
  // The selection comes back by offsets, which may now fall on different text.
  editor->SetSelection(selection.cpMin, selection.cpMax, false);
  editor->UnfreezeDisplay();
  return true;
}

} // namespace

bool AutoFormatPlain(TRichEditPro *editor) {
  return Run(editor, [editor] {
    QTextDocument *doc = editor->document();
    // The text is taken before the document is emptied and then reinserted at the caret of the
    // emptied, plain-formatted document.
    const QString text = editor->Text();
    QTextCursor all(doc);
    all.select(QTextCursor::Document);
    all.removeSelectedText();
    all.setBlockFormat(QTextBlockFormat());
    QTextCharFormat plain;
    plain.setFont(doc->defaultFont());
    all.setCharFormat(plain);
    editor->setTextCursor(all);
    editor->InsertTextAtCaret(text);
    all.select(QTextCursor::Document);
    // The plain format is applied once more so all reinserted text ends in it, whatever the
    // insertion applied.
    all.setCharFormat(plain);
    // Leftover list membership and indents go with a fresh format.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      // Removing each paragraph from its list before resetting its format drops the list
      // membership.
      if (QTextList *list = b.textList())
        list->remove(b);
      QTextCursor c(b);
      c.setBlockFormat(QTextBlockFormat());
    }
  });
}

bool AutoFormatRich(TRichEditPro *editor) {
  return Run(editor, [editor] {
    QTextDocument *doc = editor->document();
    const std::optional<TModel> model = FindModel(doc);
    QTextCursor edit(doc);
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
      QTextBlockFormat f = b.blockFormat();
      const TParaAlignment alignment = ParaAlignmentOf(f);
      const QList<std::pair<int, int>> lines = LinesOf(b);
      // Character changes go line piece by line piece, skipping empty ones, so the line separators
      // themselves are never selected.
      const auto eachLine = [&](const std::function<void(QTextCursor &, int start)> &change) {
        for (const auto &[start, end] : lines) {
          if (end <= start)
            continue;
          edit.setPosition(start);
          edit.setPosition(end, QTextCursor::KeepAnchor);
          change(edit, start);
        }
      };
      // Right-aligned paragraphs outside lists match no branch and keep their format.
      if (b.textList()) {
        // Left-aligned, the other lines 10 points in from the first, italic.
        const double first = f.leftMargin() + f.textIndent();
        f.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
        f.setLeftMargin(first + PointsToPixels(10));
        f.setTextIndent(-PointsToPixels(10));
        edit.setPosition(b.position());
        edit.setBlockFormat(f);
        QTextCharFormat italic;
        italic.setFontItalic(true);
        eachLine([&](QTextCursor &c, int) { c.mergeCharFormat(italic); });
      } else if (alignment == paLeftJustify || alignment == paJustify) {
        // Without a model these paragraphs stay untouched.
        if (!model)
          continue;
        f.setLeftMargin(model->leftMargin);
        f.setTextIndent(model->textIndent);
        f.merge(model->spacing);
        edit.setPosition(b.position());
        edit.setBlockFormat(f);
        QTextCharFormat face;
        face.setFontFamilies({model->face});
        face.setFontPointSize(model->size);
        eachLine([&](QTextCursor &c, int) { c.mergeCharFormat(face); });
      } else if (alignment == paCenter) {
        f.setLeftMargin(0);
        f.setTextIndent(0);
        edit.setPosition(b.position());
        edit.setBlockFormat(f);
        // With no model, 0 is never at least a real size, so centred lines only turn bold; with a
        // 12 pt model a 12 pt line grows by half to 18.
        const double modelSize = model ? model->size : 0;
        eachLine([&](QTextCursor &c, int start) {
          QTextCharFormat title;
          title.setFontWeight(QFont::Bold);
          const double size = SizeAt(doc, start);
          if (modelSize >= size)
            title.setFontPointSize(WholePoints(size * 1.5));
          c.mergeCharFormat(title);
        });
      }
    }
  });
}
