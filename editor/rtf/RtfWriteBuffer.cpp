#include "editor/rtf/RtfWriteBuffer.h"

#include "editor/rtf/RtfWriteCodePage.h"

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

void RtfWriteBuffer::text(QStringView s) {
  for (const QChar qc : s) {
    const char16_t c = qc.unicode();
    const qsizetype column = m_out.size() - m_lineStart;
    if (column >= kHardLineLimit)
      newline();
    if (c >= 0x20 && c < 0x7F) {
      const char ch = char(c);
      if (ch == '\\' || ch == '{' || ch == '}') {
        m_afterWord = false;
        m_out.append('\\');
        m_out.append(ch);
        continue;
      }
      delimit(ch);
      m_out.append(ch);
      if (ch == ' ' && column >= kSoftLineLimit)
        newline();
      continue;
    }
    switch (c) {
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
    if (c < 0x20)
      continue; // other control characters have no meaning in RTF text
    m_afterWord = false;
    unsigned char bytes[2];
    const int n = (c >= 0xD800 && c < 0xE000) ? 0 : m_codePage.encode(c, bytes);
    if (n == 0) {
      unicode(c);
      continue;
    }
    for (int i = 0; i < n; ++i) {
      const char esc[4] = {'\\', '\'', kHex[bytes[i] >> 4], kHex[bytes[i] & 15]};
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
