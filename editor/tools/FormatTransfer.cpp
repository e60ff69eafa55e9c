/*
 * Copies a character format, and with a bare caret or a paragraph-spanning selection also a
 * paragraph format, then lays it onto another range as one undo step. CopyFormat strips link and
 * picture properties from the copied look through Restyled. PasteFormat widens a caret inside a
 * word to that word, checks protection, then runs ApplyCharacter and ApplyParagraph between a
 * display freeze and an undo group. ApplyCharacter styles consecutive plain fragments with one
 * call and merges each link or picture fragment's own properties into the look; ApplyParagraph
 * keeps each listed paragraph's list object.
 */
#include "editor/tools/FormatTransfer.h"

#include "editor/TextModel.h"
#include "editor/control/RichEditPro.h"
#include "editor/control/WordBreak.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// A selection reaching over a paragraph end (or a break the model reads as one).
bool SpansParagraph(const TRichEditPro &editor, int start, int end) {
  // A selection ending right after a paragraph end, at the first position of the next block,
  // already counts as spanning.
  const QTextDocument &doc = *editor.document();
  return doc.findBlock(start).blockNumber() != doc.findBlock(end).blockNumber();
}

// The copied look with what the run keeps of its own: the link and the picture.
QTextCharFormat Restyled(const QTextCharFormat &run, const QTextCharFormat &look) {
  QTextCharFormat result = look;
  // Each listed property comes from the run if it has one and is cleared otherwise, so the look
  // never brings its own link or image; an empty run, as CopyFormat passes, strips them all.
  for (int id :
       {int(QTextFormat::ObjectType), int(QTextFormat::ObjectIndex), int(QTextFormat::IsAnchor),
        int(QTextFormat::AnchorHref), int(QTextFormat::AnchorName), int(QTextFormat::ImageName),
        int(QTextFormat::ImageWidth), int(QTextFormat::ImageHeight), int(QTextFormat::ImageQuality)}) {
    if (run.hasProperty(id))
      result.setProperty(id, run.property(id));
    else
      result.clearProperty(id);
  }
  return result;
}

bool IsPlainRun(const QTextCharFormat &f) {
  return !f.isAnchor() && !f.isImageFormat() && f.objectType() == QTextFormat::NoObject;
}

void ApplyCharacter(QTextDocument &doc, int start, int end, const QTextCharFormat &look) {
  // Plain runs take the look in one go; links and pictures keep their own parts.
  QTextCursor c(&doc);
  // -1 while no plain stretch is open, else the position where the open one began.
  int plainFrom = -1;
  const auto flush = [&](int to) {
    if (plainFrom >= 0 && to > plainFrom) {
      c.setPosition(plainFrom);
      c.setPosition(to, QTextCursor::KeepAnchor);
      c.setCharFormat(look);
    }
    plainFrom = -1;
  };
  // Fragments are clipped to start and end; one lying wholly outside gives to <= from and is
  // skipped. A plain stretch may carry on across a block boundary.
  for (QTextBlock b = doc.findBlock(start); b.isValid() && b.position() <= end; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const int from = qMax(start, f.position());
      const int to = qMin(end, f.position() + f.length());
      if (to <= from)
        continue;
      const QTextCharFormat run = f.charFormat();
      if (IsPlainRun(run)) {
        if (plainFrom < 0)
          plainFrom = from;
        continue;
      }
      // A link or picture closes the open plain stretch at its own start, so no batch reaches over
      // it.
      flush(from);
      c.setPosition(from);
      c.setPosition(to, QTextCursor::KeepAnchor);
      c.setCharFormat(Restyled(run, look));
    }
  }
  // Closes a stretch still open when the walk ends.
  flush(end);
}

void ApplyParagraph(QTextDocument &doc, int start, int end, const QTextBlockFormat &look) {
  QTextBlockFormat plain = look;
  plain.clearProperty(QTextFormat::ObjectIndex); // list membership stays the paragraph's own
  QTextCursor c(&doc);
  QTextBlock b = doc.findBlock(start);
  const QTextBlock last = doc.findBlock(end);
  while (b.isValid()) {
    // A run of paragraphs outside any list in one go.
    QTextBlock runEnd = b;
    const bool listed = b.blockFormat().hasProperty(QTextFormat::ObjectIndex);
    if (!listed)
      while (runEnd != last && runEnd.next().isValid() &&
             !runEnd.next().blockFormat().hasProperty(QTextFormat::ObjectIndex))
        runEnd = runEnd.next();
    QTextBlockFormat format = plain;
    if (listed)
      format.setProperty(QTextFormat::ObjectIndex, b.blockFormat().property(QTextFormat::ObjectIndex));
    c.setPosition(b.position());
    // Anchoring at the start of runEnd is enough for setBlockFormat to reach runEnd too.
    c.setPosition(runEnd.position(), QTextCursor::KeepAnchor);
    c.setBlockFormat(format);
    if (runEnd == last)
      break;
    b = runEnd.next();
  }
}

} // namespace

namespace FormatTransfer {

TCopiedFormat CopyFormat(const TRichEditPro &editor) {
  TCopiedFormat copied;
  const QTextCursor c = editor.textCursor();
  // The format of the selection's first character, or the typing format at the caret.
  if (c.hasSelection()) {
    // Only the first character counts, so a selection of mixed formats copies that one.
    const QTextCursor first = editor.CursorFor(c.selectionStart(), c.selectionStart() + 1);
    copied.character = first.charFormat();
  } else {
    copied.character = editor.currentCharFormat();
  }
  copied.character = Restyled(QTextCharFormat(), copied.character);
  // Within one paragraph the paragraph format stays unset, so pasting changes characters only.
  if (!c.hasSelection() || SpansParagraph(editor, c.selectionStart(), c.selectionEnd()))
    copied.paragraph = c.blockFormat();
  copied.taken = true;
  return copied;
}

bool PasteFormat(TRichEditPro &editor, const TCopiedFormat &format) {
  if (format.IsEmpty() || editor.isReadOnly())
    return false;
  QTextDocument &doc = *editor.document();
  const QTextCursor caret = editor.textCursor();
  int start = caret.selectionStart();
  int end = caret.selectionEnd();
  const bool selected = start != end;
  // A caret at the start, or next to a delimiter on either side, or where fewer than two
  // characters come back, keeps the range empty, so only the typing format and maybe the paragraph
  // change.
  if (!selected && start > 0) {
    const QString around = editor.GetTextRange(start - 1, start + 1);
    const bool insideWord =
        around.size() == 2 && !WordBreak::IsDelimiter(around.at(0)) && !WordBreak::IsDelimiter(around.at(1));
    if (insideWord) {
      const TCharRange word = editor.GetWordRangeAtCaret();
      start = word.cpMin;
      end = word.cpMax;
      // The word without the blanks that follow it.
      while (end > start && WordBreak::IsDelimiter(TextModel::CharAt(doc, end - 1)))
        --end;
    }
  }
  // Needs a non-empty range that protection allows.
  const bool character = end > start && !editor.ProtectionRefuses(start, end, prSetCharFormat);
  const bool paragraph = format.paragraph && (!selected || SpansParagraph(editor, start, end)) &&
                         !editor.ProtectionRefuses(start, end, prSetParaFormat);
  // The display stays frozen until the typing format is also set, so both show together.
  editor.FreezeDisplay();
  editor.BeginUndoGroup();
  if (character)
    ApplyCharacter(doc, start, end, format.character);
  if (paragraph)
    ApplyParagraph(doc, start, end, *format.paragraph);
  editor.EndUndoGroup();
  // With a selection the typing format is the selection's own, already changed.
  if (!selected && editor.currentCharFormat() != format.character)
    editor.setCurrentCharFormat(format.character);
  editor.UnfreezeDisplay();
  // False when only the typing format changed.
  return character || paragraph;
}

} // namespace FormatTransfer
