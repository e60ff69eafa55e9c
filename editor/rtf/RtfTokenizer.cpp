/*
 * Splits RTF bytes into a flat stream of tokens, one per next() call, keeping only a byte position
 * into the caller's data. next() reports braces and text runs itself; readControl handles control
 * words with clamped parameters, control symbols, \'hh bytes and \bin payloads. skipGroup jumps
 * past a whole group by counting braces. Tokens point into the QByteArray given to the
 * constructor, so that array must outlive the tokenizer and its tokens.
 */
#include "editor/rtf/RtfTokenizer.h"

#include <limits>

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A text run stops at anything that starts another token or is dropped, so it never contains a
// line end or a NUL.
bool EndsText(char c) { return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n' || c == '\0'; }

} // namespace

int RtfHexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

RtfTokenizer::RtfTokenizer(const QByteArray &data) : m_data(data.constData()), m_size(data.size()) {}

RtfTokenizer::Token RtfTokenizer::next() {
  Token t;
  while (m_pos < m_size) {
    const qsizetype start = m_pos;
    const char c = m_data[m_pos];
    switch (c) {
    case '{':
      ++m_pos;
      t.type = Type::GroupStart;
      t.offset = start;
      return t;
    case '}':
      ++m_pos;
      t.type = Type::GroupEnd;
      t.offset = start;
      return t;
    case '\\': return readControl(start);
    case '\r':
    case '\n':
    case '\0':
      ++m_pos; // line ends and NULs carry no content in RTF
      continue;
    default: {
      qsizetype end = m_pos + 1;
      while (end < m_size && !EndsText(m_data[end]))
        ++end;
      m_pos = end;
      t.type = Type::Text;
      t.offset = start;
      t.word = std::string_view(m_data + start, size_t(end - start));
      return t;
    }
    }
  }
  // When the input runs out, the token stays of type End, with its offset at the size.
  t.offset = m_size;
  return t;
}

RtfTokenizer::Token RtfTokenizer::readControl(qsizetype start) {
  Token t;
  t.offset = start;
  m_pos = start + 1;
  if (m_pos >= m_size) {
    t.type = Type::End;
    return t;
  }
  const char c = m_data[m_pos];
  // A control symbol is one non-letter character. \' takes up to two hex digits: \'e9 gives byte
  // 233, and \'e followed by a non-hex character gives 14.
  if (!IsLetter(c)) {
    ++m_pos;
    if (c == '\'') {
      int value = 0;
      int digits = 0;
      while (digits < 2 && m_pos < m_size) {
        const int h = RtfHexValue(m_data[m_pos]);
        if (h < 0)
          break;
        value = value * 16 + h;
        ++digits;
        ++m_pos;
      }
      if (digits == 0) {
        t.type = Type::ControlSymbol; // a stray \' carries nothing; the reader ignores it
        t.symbol = '\'';
        return t;
      }
      t.type = Type::HexByte;
      t.byte = static_cast<unsigned char>(value);
      return t;
    }
    t.type = Type::ControlSymbol;
    // An escaped carriage return is reported as '\n', the same symbol as an escaped line feed.
    t.symbol = c == '\r' ? '\n' : c;
    return t;
  }
  qsizetype end = m_pos;
  while (end < m_size && IsLetter(m_data[end]))
    ++end;
  t.type = Type::ControlWord;
  t.word = std::string_view(m_data + m_pos, size_t(end - m_pos));
  m_pos = end;
  bool negative = false;
  // A minus counts only when a digit follows, so in "\li-x" the "-x" is left to become text.
  if (m_pos + 1 < m_size && m_data[m_pos] == '-' && IsDigit(m_data[m_pos + 1])) {
    negative = true;
    ++m_pos;
  }
  if (m_pos < m_size && IsDigit(m_data[m_pos])) {
    qint64 value = 0;
    while (m_pos < m_size && IsDigit(m_data[m_pos])) {
      // Digits past the int range are still consumed, but once the value exceeds INT_MAX it stops
      // growing. That keeps the qint64 far from overflow, and \fs99999999999 becomes INT_MAX.
      if (value <= std::numeric_limits<int>::max())
        value = value * 10 + (m_data[m_pos] - '0');
      ++m_pos;
    }
    if (negative)
      value = -value;
    // After negation, a long negative number clamps to INT_MIN in the same way.
    if (value > std::numeric_limits<int>::max())
      value = std::numeric_limits<int>::max();
    if (value < std::numeric_limits<int>::min())
      value = std::numeric_limits<int>::min();
    t.param = int(value);
    t.hasParam = true;
  }
  // One space after a control word is its delimiter and belongs to the word, not to the text.
  if (m_pos < m_size && m_data[m_pos] == ' ')
    ++m_pos;
  if (t.word == "bin") {
    // The length is only a claim: never reach past the data present.
    const qsizetype claimed = t.hasParam && t.param > 0 ? t.param : 0;
    const qsizetype length = qMin(claimed, m_size - m_pos);
    t.type = Type::Binary;
    t.word = std::string_view(m_data + m_pos, size_t(length));
    m_pos += length;
  }
  return t;
}

void RtfTokenizer::skipGroup() {
  // Depth starts at 1 because next() has already consumed the group's opening brace.
  int depth = 1;
  while (m_pos < m_size) {
    const char c = m_data[m_pos];
    if (c == '{') {
      ++depth;
      ++m_pos;
    } else if (c == '}') {
      ++m_pos;
      if (--depth == 0)
        return;
    } else if (c == '\\') {
      // The fifth byte must exist and not be a letter, so a longer word such as \binx is not taken
      // for \bin.
      if (m_pos + 4 < m_size && m_data[m_pos + 1] == 'b' && m_data[m_pos + 2] == 'i' &&
          m_data[m_pos + 3] == 'n' && !IsLetter(m_data[m_pos + 4])) {
        readControl(m_pos); // jumps over the binary bytes
      } else {
        m_pos += 2; // an escaped brace or backslash must not count
      }
    } else {
      ++m_pos;
    }
  }
  // A two-byte step from a backslash at the last byte can pass the size, so the position is pulled
  // back to it.
  m_pos = qMin(m_pos, m_size);
}
