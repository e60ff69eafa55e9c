/*
 * Provides two text stores for the search run. TStringSearchText copies each requested range into
 * m_copy. TGapSearchText keeps the text in one buffer with a gap at the editing point and hands
 * out views straight into that buffer. In both, a view stays valid only until the next View or
 * Replace. The gap buffer moves its gap to each edit, so nearby replacements copy little, and it
 * records every edit in m_edits.
 */
#include "search/SearchText.h"

#include <algorithm>
#include <cstring>

QStringView TStringSearchText::View(int from, int to) {
  m_copy = m_text.mid(from, to - from);
  return m_copy;
}

void TStringSearchText::Replace(int from, int to, QStringView text) {
  m_text.replace(from, to - from, text.toString());
}

TGapSearchText::TGapSearchText(QStringView text) {
  // For example, 1600 characters get a gap of 164, placed at the front with the text after it.
  const int gap = 64 + int(text.size() / 16);
  m_buffer.resize(size_t(text.size() + gap));
  if (!text.isEmpty())
    std::memcpy(m_buffer.data() + gap, text.utf16(), size_t(text.size()) * sizeof(char16_t));
  m_gapStart = 0;
  m_gapEnd = gap;
}

QString TGapSearchText::Text() const {
  QString out;
  out.reserve(Length());
  out.append(reinterpret_cast<const QChar *>(m_buffer.data()), m_gapStart);
  out.append(reinterpret_cast<const QChar *>(m_buffer.data() + m_gapEnd),
             qsizetype(m_buffer.size()) - m_gapEnd);
  return out;
}

void TGapSearchText::MoveGap(int pos) {
  char16_t *b = m_buffer.data();
  if (pos < m_gapStart) {
    const int count = m_gapStart - pos;
    // Moving left shifts the characters between pos and the gap to its far side; moving right
    // pulls them from after the gap to before it. The gap's width stays the same.
    std::memmove(b + m_gapEnd - count, b + pos, size_t(count) * sizeof(char16_t));
    m_gapStart -= count;
    m_gapEnd -= count;
  } else if (pos > m_gapStart) {
    const int count = pos - m_gapStart;
    std::memmove(b + m_gapStart, b + m_gapEnd, size_t(count) * sizeof(char16_t));
    m_gapStart += count;
    m_gapEnd += count;
  }
}

void TGapSearchText::Reserve(int extra) {
  // One spare slot stays free for the character written into the gap.
  if (m_gapEnd - m_gapStart > extra)
    return;
  const int after = int(m_buffer.size()) - m_gapEnd;
  // For example, 100 characters with 10 to insert grow the buffer by 124.
  const int grow = extra + 64 + Length() / 2;
  std::vector<char16_t> bigger(m_buffer.size() + size_t(grow));
  std::memcpy(bigger.data(), m_buffer.data(), size_t(m_gapStart) * sizeof(char16_t));
  std::memcpy(bigger.data() + bigger.size() - size_t(after), m_buffer.data() + m_gapEnd,
              size_t(after) * sizeof(char16_t));
  m_gapEnd = int(bigger.size()) - after;
  m_buffer.swap(bigger);
}

QStringView TGapSearchText::View(int from, int to) {
  const QChar *b = reinterpret_cast<const QChar *>(m_buffer.data());
  if (to <= m_gapStart)
    return QStringView(b + from, to - from);
  if (from >= m_gapStart)
    return QStringView(b + m_gapEnd + (from - m_gapStart), to - from);
  // The gap always keeps a free slot at each end for one character.
  if (from == m_gapStart - 1 && m_gapEnd - m_gapStart >= 1) {
    // With the gap at [10, 74), View(9, 20) copies character 9 into slot 73 and returns 11
    // characters from there, reaching logical position 19.
    m_buffer[size_t(m_gapEnd - 1)] = m_buffer[size_t(m_gapStart - 1)];
    return QStringView(b + m_gapEnd - 1, to - from);
  }
  if (to == m_gapStart + 1 && m_gapEnd - m_gapStart >= 1) {
    m_buffer[size_t(m_gapStart)] = m_buffer[size_t(m_gapEnd)];
    return QStringView(b + from, to - from);
  }
  // Otherwise the gap moves to whichever end of the range is nearer, leaving the range wholly on
  // one side, so the repeated call returns at once.
  MoveGap(m_gapStart - from < to - m_gapStart ? from : to);
  return View(from, to);
}

void TGapSearchText::Replace(int from, int to, QStringView text) {
  m_edits.push_back({from, to, text.toString()});
  // Once the gap starts at to, lowering its start to from drops [from, to) into it. Reserve then
  // widens the gap in place, and the new text fills its front.
  MoveGap(to);
  m_gapStart = from;
  Reserve(int(text.size()));
  if (!text.isEmpty())
    std::memcpy(m_buffer.data() + m_gapStart, text.utf16(), size_t(text.size()) * sizeof(char16_t));
  m_gapStart += int(text.size());
}
