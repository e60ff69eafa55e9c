/*
 * Rewrites a span of a document run by run while keeping each run's character format. Each
 * non-image fragment piece is converted to model text and passed to the caller's rewrite with its
 * position. If the text changed, it is trimmed to the part that differs. The collected edits are
 * then applied back to front inside one edit block.
 */
#include "editor/TextRewrite.h"

#include "editor/TextModel.h"

#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// One pending replacement: the document range [from, to), its new text in document form, and the
// format of the run it came from.
struct TRunEdit {
  int from;
  int to;
  QString text;
  QTextCharFormat format;
};

QString ToModel(QString text) {
  text.replace(QChar::LineSeparator, TextModel::LineBreak);
  return text;
}

QString FromModel(QString text) {
  text.replace(TextModel::LineBreak, QChar::LineSeparator);
  return text;
}

} // namespace

int RewriteInPlace(QTextDocument &doc, int start, int end, const TRunRewrite &rewrite) {
  start = qBound(0, start, doc.characterCount() - 1);
  end = qBound(start, end, doc.characterCount() - 1);
  QList<TRunEdit> edits;
  for (QTextBlock b = doc.findBlock(start); b.isValid() && b.position() < end; b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const int fs = qMax(start, f.position());
      const int fe = qMin(end, f.position() + f.length());
      if (fs >= fe || f.charFormat().isImageFormat())
        continue;
      const QString old = ToModel(f.text().mid(fs - f.position(), fe - fs));
      const QString now = rewrite(old, fs);
      if (now == old)
        continue;
      // Only the part between the common ends is replaced, so the caret and
      // marks around unchanged text stay where they are.
      qsizetype head = 0;
      const qsizetype shortest = qMin(old.size(), now.size());
      while (head < shortest && old.at(head) == now.at(head))
        ++head;
      qsizetype tail = 0;
      // The tail search stops where the head match ends, so the two never overlap. For example,
      // old abc and new abXc give head 2 and tail 1, which replaces the empty range at offset 2
      // with X.
      while (tail < shortest - head && old.at(old.size() - 1 - tail) == now.at(now.size() - 1 - tail))
        ++tail;
      // Never cut between the halves of a surrogate pair.
      if (head > 0 && old.at(head - 1).isHighSurrogate())
        --head;
      if (tail > 0 && old.at(old.size() - tail).isLowSurrogate())
        --tail;
      edits.append({fs + int(head), fe - int(tail), FromModel(now.mid(head, now.size() - head - tail)),
                    f.charFormat()});
    }
  }
  if (edits.isEmpty())
    return end;
  QTextCursor c(&doc);
  int delta = 0;
  c.beginEditBlock();
  // Applying edits from the last one backwards keeps the stored positions of the earlier edits
  // valid.
  for (auto it = edits.crbegin(); it != edits.crend(); ++it) {
    c.setPosition(it->from);
    c.setPosition(it->to, QTextCursor::KeepAnchor);
    c.insertText(it->text, it->format);
    delta += int(it->text.size()) - (it->to - it->from);
  }
  c.endEditBlock();
  // The clamped end is shifted by the net change in length; it is returned unshifted when nothing
  // was rewritten.
  return end + delta;
}
