#pragma once

#include <QByteArray>
#include <QStringView>

class RtfWriteCodePage;

// The RTF output: control words with the delimiters they need, escaped text in
// the document's code page, and line breaks so that long runs of text stay
// readable in a text editor (RTF readers ignore them).
class RtfWriteBuffer {
public:
  explicit RtfWriteBuffer(RtfWriteCodePage &codePage);

  // word includes the backslash: control("\\b"), control("\\fs", 24).
  void control(const char *word);
  void control(const char *word, int value);
  void open();
  void close();
  // "{\*\word" for destinations other readers may skip.
  void openIgnorable(const char *word);
  void text(QStringView s);
  // Bytes copied unchanged (an opaque group kept from the source).
  void raw(const QByteArray &bytes);
  // Binary data as hexadecimal digits in lines of 128.
  void hex(const QByteArray &bytes);
  // Ends the current output line.
  void newline();

  void reserve(qsizetype bytes) { m_out.reserve(bytes); }
  QByteArray &bytes() { return m_out; }
  qsizetype size() const { return m_out.size(); }

private:
  void breakLongLine();
  void delimit(char next);
  void unicode(char16_t c);
  void plain(QStringView s);

  RtfWriteCodePage &m_codePage;
  QByteArray m_out;
  qsizetype m_lineStart = 0;
  bool m_afterWord = false; // a control word was written and may need its delimiter
};
