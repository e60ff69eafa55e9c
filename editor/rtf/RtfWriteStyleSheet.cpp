/*
 * Builds the written form of the document's style sheet once, then answers style lookups and
 * writes the {\stylesheet} group. The constructor converts each style's character and paragraph
 * formats through the shared font and color tables, so those tables already hold the styles' fonts
 * and colors when the header is written. m_index maps a style number to its slot in m_styles,
 * which keeps the sheet's order. Every lookup also checks whether the entry is a character or a
 * paragraph style, so a number asked for as the wrong kind gives nullptr.
 */
#include "editor/rtf/RtfWriteStyleSheet.h"

#include "editor/rtf/RtfWriteBuffer.h"

#include <QTextDocument>

RtfWriteStyleSheet::RtfWriteStyleSheet(const QTextDocument &doc, int defaultHalfPoints,
                                       RtfWriteFontTable &fonts, RtfWriteColorTable &colors) {
  const RtfStyleSheet sheet = RtfStyleSheetOf(doc);
  for (const RtfStyle &style : sheet) {
    // Negative numbers are skipped, and when two styles share a number only the first is kept.
    if (style.number < 0 || m_index.contains(style.number))
      continue;
    Written w;
    w.style = style;
    w.chars = RtfCharStateOf(style.charFormat, defaultHalfPoints, fonts, colors);
    // Cleared so the stored formatting carries no style reference of its own.
    w.chars.charStyle = -1;
    if (!style.character) {
      w.para = RtfParaStateOf(style.blockFormat);
      // Cleared for the same reason; character styles keep a default paragraph state.
      w.para.style = -1;
    }
    m_index.insert(style.number, m_styles.size());
    m_styles.append(std::move(w));
  }
}

const RtfWriteStyleSheet::Written *RtfWriteStyleSheet::find(int number, bool character) const {
  const auto it = m_index.constFind(number);
  if (it == m_index.constEnd())
    return nullptr;
  const Written &w = m_styles[*it];
  return w.style.character == character ? &w : nullptr;
}

const RtfCharState *RtfWriteStyleSheet::paragraphChars(int number) const {
  const Written *w = find(number, false);
  return w ? &w->chars : nullptr;
}

const RtfCharState *RtfWriteStyleSheet::characterChars(int number) const {
  const Written *w = find(number, true);
  return w ? &w->chars : nullptr;
}

const RtfParaState *RtfWriteStyleSheet::paragraph(int number) const {
  const Written *w = find(number, false);
  return w ? &w->para : nullptr;
}

void RtfWriteStyleSheet::write(RtfWriteBuffer &out, bool basicOnly) const {
  if (m_styles.isEmpty())
    return;
  out.open();
  out.control("\\stylesheet");
  out.newline();
  for (const Written &w : m_styles) {
    if (w.style.character) {
      out.open();
      out.raw("\\*");
      out.control("\\cs", w.style.number);
    } else {
      out.open();
      out.control("\\s", w.style.number);
    }
    if (w.style.additive)
      out.control("\\additive");
    if (w.style.basedOn >= 0)
      out.control("\\sbasedon", w.style.basedOn);
    if (w.style.next >= 0)
      out.control("\\snext", w.style.next);
    if (!w.style.character)
      WriteRtfParaProperties(out, w.para, RtfParaState());
    // Both changes are written against default states, so an entry lists only what differs from
    // the defaults.
    WriteRtfCharChange(out, RtfCharState(), w.chars, basicOnly);
    out.text(w.style.name + u';');
    out.close();
    out.newline();
  }
  out.close();
  out.newline();
}
