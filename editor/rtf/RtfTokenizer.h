#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <string_view>

// Splits RTF bytes into tokens without any recursion: groups are reported as
// start/end tokens and nesting is left to the caller's own stack.
class RtfTokenizer {
public:
  enum class Type { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text, Binary };

  struct Token {
    Type type = Type::End;
    qsizetype offset = 0;  // where the token starts in the input
    std::string_view word; // ControlWord: its name; Text and Binary: the bytes
    int param = 0;         // ControlWord parameter, clamped to int
    bool hasParam = false;
    char symbol = 0;        // ControlSymbol: the character after the backslash
    unsigned char byte = 0; // HexByte: the value of \'hh
  };

  explicit RtfTokenizer(const QByteArray &data);

  Token next();

  // Consumes the rest of the group whose "{" was the last group start read,
  // up to and including its "}" (or the end of the input).
  void skipGroup();

  qsizetype position() const { return m_pos; }
  qsizetype size() const { return m_size; }

private:
  const char *m_data;
  qsizetype m_size;
  qsizetype m_pos = 0;

  Token readControl(qsizetype start);
};

// The value of one hexadecimal digit, or -1.
int RtfHexValue(char c);
