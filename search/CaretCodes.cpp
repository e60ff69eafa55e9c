/*
 * Holds the caret-code table behind the special-symbol menus, and expands the codes in a find or
 * replace text into the characters they stand for. Expand scans the text once, maps each code
 * through CodeChar and reads the clipboard only on demand.
 */
#include "search/CaretCodes.h"

namespace CaretCodes {

const QList<TCode> &Codes() {
  static const QList<TCode> codes = {
      {"^p", "Paragraph End Mark"}, {"^l", "Line Break"},         {"^m", "Page Break"}, {"^t", "Tab"},
      {"^s", "Nonbreaking Space"},  {"^-", "Optional Hyphen"},    {"^+", "Long Dash"},  {"^=", "Short Dash"},
      {"^^", "Lid Symbol"},         {"^c", "Clipboard Contents"},
  };
  return codes;
}

namespace {

// The characters the codes stand for, as Unicode: the editor's model keeps
// 13, 11 and 12 for its breaks; the others are the Windows-1252 characters.
QChar CodeChar(QChar c) {
  switch (c.unicode()) {
  case 'p': return QChar(13);
  case 'l': return QChar(11);
  case 'm': return QChar(12);
  case 't': return QChar(9);
  case 's': return QChar(0x00A0);
  case '-': return QChar(0x00AD);
  case '+': return QChar(0x2014);
  case '=': return QChar(0x2013);
  case '^': return QChar('^');
  default: return QChar(0);
  }
}

} // namespace

QString Expand(const QString &text, const std::function<QString()> &clipboard) {
  if (!text.contains(QLatin1Char('^')))
    return text;
  QString out;
  out.reserve(text.size());
  bool haveClip = false;
  QString clip;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('^') || i + 1 >= text.size()) {
      out += c;
      continue;
    }
    const QChar next = text[i + 1];
    // The clipboard text is cached after the first read. With the clipboard holding "xy", "a^cb^c"
    // becomes "axybxy".
    if (next == QLatin1Char('c')) {
      if (!haveClip) {
        clip = clipboard ? clipboard() : QString();
        haveClip = true;
      }
      out += clip;
      ++i;
    } else if (const QChar code = CodeChar(next); !code.isNull()) {
      out += code;
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

} // namespace CaretCodes
