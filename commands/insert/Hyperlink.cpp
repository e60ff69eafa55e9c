/*
 * Finds, inserts and removes hyperlinks in the editor. LinkAt turns the range LinkRangeAt reports
 * into a THyperlink. It marks the link stored when the text carries an anchor with a target;
 * otherwise it takes the visible text as the URL. HyperlinkAtCaret chooses which position to ask
 * about. RemoveHyperlink acts only on stored links and strips their target, colour and underline
 * in one undo step.
 */
#include "commands/insert/Hyperlink.h"

#include "editor/control/RichEditPro.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <tuple>

namespace {

std::optional<THyperlink> LinkAt(const TRichEditPro &editor, int pos) {
  const TCharRange range = editor.LinkRangeAt(pos);
  // A negative start or an empty range means there is no link at pos.
  if (range.cpMin < 0 || range.cpMax <= range.cpMin)
    return std::nullopt;
  const QTextDocument &doc = *editor.document();
  QTextCursor c(const_cast<QTextDocument *>(&doc));
  c.setPosition(range.cpMin);
  c.setPosition(range.cpMax, QTextCursor::KeepAnchor);
  THyperlink link;
  link.start = range.cpMin;
  link.end = range.cpMax;
  link.display = c.selectedText();
  QTextCursor inside(const_cast<QTextDocument *>(&doc));
  // A cursor reports the format of the character before it, so position cpMin + 1 reads the link's
  // first character.
  inside.setPosition(range.cpMin + 1);
  const QTextCharFormat format = inside.charFormat();
  link.stored = format.isAnchor() && !format.anchorHref().isEmpty();
  // A link without an anchor target uses its visible text as the URL.
  link.url = link.stored ? format.anchorHref() : link.display;
  return link;
}

} // namespace

std::optional<THyperlink> HyperlinkAtCaret(const TRichEditPro &editor) {
  const QTextCursor c = editor.textCursor();
  // With a selection, only the link at the selection's start counts.
  if (c.hasSelection())
    return LinkAt(editor, c.selectionStart());
  // The caret takes the attributes of the character before it.
  if (c.position() > 0)
    if (std::optional<THyperlink> link = LinkAt(editor, c.position() - 1))
      return link;
  return LinkAt(editor, c.position());
}

void InsertHyperlink(TRichEditPro &editor, const QString &display, const QString &url) {
  // When the display text equals the URL it goes in as plain text; otherwise as RTF carrying both.
  if (display == url)
    editor.InsertTextAtCaret(url);
  else
    editor.InsertRtf(HyperlinkRtf(display, url));
}

void RemoveHyperlink(TRichEditPro &editor, const THyperlink &link) {
  if (!link.stored)
    return; // detected text is no link of its own: nothing to remove
  QTextDocument *doc = editor.document();
  // The formats of the link's pieces without the target and the link's
  // colour and underline; applied after the walk, which they would disturb.
  QList<std::tuple<int, int, QTextCharFormat>> pieces;
  // The walk covers blocks from the one holding start until a block begins at or past end. Each
  // fragment is clipped to the link, so a fragment from 5 to 15 under a link from 10 to 20 gives
  // the piece 10 to 15.
  for (QTextBlock b = doc->findBlock(link.start); b.isValid() && b.position() < link.end; b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const int a = qMax(link.start, f.position());
      const int z = qMin(link.end, f.position() + f.length());
      if (a >= z)
        continue;
      QTextCharFormat format = f.charFormat();
      for (int property :
           {int(QTextFormat::AnchorHref), int(QTextFormat::IsAnchor), int(QTextFormat::ForegroundBrush),
            int(QTextFormat::TextUnderlineStyle), int(QTextFormat::FontUnderline)})
        format.clearProperty(property);
      pieces.append({a, z, format});
    }
  QTextCursor c(doc);
  // One edit block makes the whole removal a single undo step.
  c.beginEditBlock();
  for (const auto &[a, z, format] : pieces) {
    c.setPosition(a);
    c.setPosition(z, QTextCursor::KeepAnchor);
    c.setCharFormat(format);
  }
  c.endEditBlock();
}
