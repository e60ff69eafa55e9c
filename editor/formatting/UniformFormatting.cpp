/*
 * Decides whether a document's look is the same everywhere. It reduces each paragraph and each
 * text fragment to a tuple of the properties that show. The first paragraph and the first fragment
 * set the reference tuples, and the scan stops at the first paragraph or fragment that differs. A
 * document with no child frames and no differences passes; a document with only empty paragraphs
 * passes as long as the paragraph tuples agree.
 */
#include "editor/formatting/UniformFormatting.h"

#include "editor/formatting/TextAttributes.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>

#include <optional>
#include <tuple>

namespace {
// The character properties that show, each resolved against the defaults.
auto charLook(const QTextCharFormat &f, const QFont &base) {
  // Resolving against the document font fills unset properties from the defaults, so unset text
  // and text that states the default size compare equal.
  const QFont font = f.font().resolve(base);
  return std::make_tuple(font.family(), font.pointSizeF(), font.weight(), font.italic(),
                         UnderlineTypeOfFormat(f), font.strikeOut(), font.overline(), font.capitalization(),
                         f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color().rgba() : 0u,
                         f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color().rgba() : 0u,
                         int(f.verticalAlignment()));
}

auto blockLook(const QTextBlock &b) {
  const QTextBlockFormat f = b.blockFormat();
  QList<qreal> tabs;
  for (const QTextOption::Tab &t : f.tabPositions())
    tabs << t.position << qreal(t.type);
  const QTextList *list = b.textList();
  return std::make_tuple(int(f.alignment()), f.leftMargin(), f.rightMargin(), f.textIndent(), f.topMargin(),
                         f.bottomMargin(), f.lineHeight(), f.lineHeightType(), tabs,
                         f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color().rgba() : 0u,
                         list ? int(list->format().style()) : 0, list ? list->format().indent() : 0);
}
} // namespace

bool HasUniformFormatting(const QTextDocument &document) {
  // A table is structure that plain text cannot keep.
  if (!document.rootFrame()->childFrames().isEmpty())
    return false;
  const QFont base = document.defaultFont();
  // decltype gives the tuple types; the optionals stay empty until the first paragraph and
  // fragment are read.
  std::optional<decltype(charLook({}, base))> chars;
  std::optional<decltype(blockLook({}))> paragraphs;
  for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
    const auto para = blockLook(b);
    if (!paragraphs)
      paragraphs = para;
    else if (*paragraphs != para)
      return false;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const auto look = charLook(it.fragment().charFormat(), base);
      if (!chars)
        chars = look;
      else if (*chars != look)
        return false;
    }
  }
  return true;
}
