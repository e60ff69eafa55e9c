#include "editor/rtf/RtfWriteBuffer.h"

#include "editor/rtf/RtfWriteCodePage.h"

#include <algorithm>

namespace {
// Lines are broken after a space past the soft limit, anywhere past the hard one.
constexpr qsizetype kSoftLineLimit = 120;
constexpr qsizetype kHardLineLimit = 250;
const char kHex[] = "0123456789abcdef";
} // namespace

RtfWriteBuffer::RtfWriteBuffer(RtfWriteCodePage &codePage) : m_codePage(codePage) {}

void RtfWriteBuffer::breakLongLine() {
  if (m_out.size() - m_lineStart >= kHardLineLimit)
    newline();
}

void RtfWriteBuffer::newline() {
  m_out.append("\r\n", 2);
  m_lineStart = m_out.size();
  m_afterWord = false;
}

// A control word ends at the first character that is neither a letter, a digit
// nor a minus sign; a space ending it is swallowed by the reader.
void RtfWriteBuffer::delimit(char next) {
  if (m_afterWord && next != '\\' && next != '{' && next != '}')
    m_out.append(' ');
  m_afterWord = false;
}

void RtfWriteBuffer::control(const char *word) {
  breakLongLine();
  m_out.append(word);
  m_afterWord = true;
}

void RtfWriteBuffer::control(const char *word, int value) {
  breakLongLine();
  m_out.append(word);
  m_out.append(QByteArray::number(value));
  m_afterWord = true;
}

void RtfWriteBuffer::open() {
  breakLongLine();
  m_out.append('{');
  m_afterWord = false;
}

void RtfWriteBuffer::close() {
  m_out.append('}');
  m_afterWord = false;
}

void RtfWriteBuffer::openIgnorable(const char *word) {
  open();
  m_out.append("\\*");
  control(word);
}

void RtfWriteBuffer::unicode(char16_t c) {
  m_out.append("\\u");
  m_out.append(QByteArray::number(int(int16_t(c))));
  m_out.append('?');
}

namespace {
// Printable ASCII that RTF takes as it stands.
bool IsPlain(char16_t c) { return c >= 0x20 && c < 0x7F && c != u'\\' && c != u'{' && c != u'}'; }
} // namespace

// A run of plain characters, copied in bulk and broken into lines after a
// space past the soft limit, or anywhere at the hard one.
void RtfWriteBuffer::plain(QStringView s) {
  delimit(char(s.front().unicode()));
  while (!s.isEmpty()) {
    const qsizetype column = m_out.size() - m_lineStart;
    qsizetype take = s.size();
    bool breakLine = false;
    if (column + take > kSoftLineLimit) {
      const qsizetype room = std::max<qsizetype>(kHardLineLimit - column, 1);
      const qsizetype space = s.indexOf(u' ', std::max<qsizetype>(kSoftLineLimit - column, 0));
      if (space >= 0 && space < room) {
        take = space + 1;
        breakLine = true;
      } else if (take > room) {
        take = room;
        breakLine = true;
      }
    }
    const qsizetype at = m_out.size();
    m_out.resize(at + take);
    char *out = m_out.data() + at;
    for (qsizetype i = 0; i < take; ++i)
      out[i] = char(s[i].unicode());
    s = s.sliced(take);
    if (breakLine)
      newline();
  }
}

void RtfWriteBuffer::text(QStringView s) {
  qsizetype i = 0;
  while (i < s.size()) {
    qsizetype end = i;
    while (end < s.size() && IsPlain(s[end].unicode()))
      ++end;
    if (end > i) {
      plain(s.sliced(i, end - i));
      i = end;
      continue;
    }
    const char16_t c = s[i++].unicode();
    if (m_out.size() - m_lineStart >= kHardLineLimit)
      newline();
    switch (c) {
    case u'\\':
    case u'{':
    case u'}':
      m_afterWord = false;
      m_out.append('\\');
      m_out.append(char(c));
      continue;
    case u'\t': control("\\tab"); continue;
    case 0x2028: control("\\line"); continue;
    case 0x00A0:
      m_afterWord = false;
      m_out.append("\\~");
      continue;
    case 0x00AD:
      m_afterWord = false;
      m_out.append("\\-");
      continue;
    case 0x2011:
      m_afterWord = false;
      m_out.append("\\_");
      continue;
    default: break;
    }
    if (c < 0x20 || c == 0x7F)
      continue; // other control characters have no meaning in RTF text
    m_afterWord = false;
    unsigned char bytes[2];
    const int n = (c >= 0xD800 && c < 0xE000) ? 0 : m_codePage.encode(c, bytes);
    if (n == 0) {
      unicode(c);
      continue;
    }
    for (int k = 0; k < n; ++k) {
      const char esc[4] = {'\\', '\'', kHex[bytes[k] >> 4], kHex[bytes[k] & 15]};
      m_out.append(esc, 4);
    }
  }
}

void RtfWriteBuffer::raw(const QByteArray &bytes) {
  m_out.append(bytes);
  m_afterWord = false;
}

void RtfWriteBuffer::hex(const QByteArray &bytes) {
  newline();
  const qsizetype start = m_out.size();
  const qsizetype lines = (bytes.size() + 63) / 64;
  m_out.resize(start + bytes.size() * 2 + lines * 2);
  char *out = m_out.data() + start;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    const auto b = uchar(bytes[i]);
    *out++ = kHex[b >> 4];
    *out++ = kHex[b & 15];
    if (i % 64 == 63 || i + 1 == bytes.size()) {
      *out++ = '\r';
      *out++ = '\n';
    }
  }
  m_lineStart = m_out.size();
}
