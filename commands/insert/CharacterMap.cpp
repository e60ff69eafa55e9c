/*
 * Computes what the character map shows and inserts, without any window: the subsets, each grid
 * cell's character and code, the code and shortcut labels, the HTML equivalents and the special
 * characters. Cells of subset 0 go through Decoded, which turns one byte into a character of the
 * given code page and turns undefined bytes into empty text. Cells of the other subsets count on
 * from the range's first code. The labels are given the code CellCode returns, and a code of -1
 * marks an empty cell and gives empty text.
 */
#include "commands/insert/CharacterMap.h"

#include "core/CodePage.h"

namespace CharacterMap {
namespace {

// Entity names for bytes 160 to 255, indexed by byte - 160. They are used only where the byte
// decodes to the same Unicode character, so byte 169 decoding to U+00A9 gives "&copy;".
constexpr const char *kLatin1Names[96] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml"};

// Decodes one byte in codePage. The result is empty when it is not a single UTF-16 unit or is a
// control or replacement character, and that empty text is what leaves a subset 0 cell blank.
QString Decoded(int byte, const QString &codePage) {
  const char b = char(byte);
  const QString s = DecodeCodePage(QByteArrayView(&b, 1), codePage);
  if (s.size() != 1)
    return {};
  const char16_t u = s.at(0).unicode();
  // Bytes the code page leaves undefined come back as controls or U+FFFD.
  if (u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0xFFFD)
    return {};
  return s;
}

} // namespace

// A subset's index in this table is the number the dialog's combo box and CellCode use. Every
// range ends at or below 0xFFFF, so CellText can hold each code in one char16_t.
std::span<const TSubset> Subsets() {
  static constexpr TSubset subsets[] = {
      {"Windows ANSI (8-bit)", 32, 255},
      {"Basic Latin", 0x0020, 0x007E},
      {"Latin-1 Supplement", 0x00A0, 0x00FF},
      {"Latin Extended-A", 0x0100, 0x017F},
      {"Latin Extended-B", 0x0180, 0x021B},
      {"IPA Extensions", 0x0250, 0x02AF},
      {"Spacing Modifier Letters", 0x02B0, 0x02E9},
      {"Combining Diacritical Marks", 0x0300, 0x0345},
      {"Greek", 0x0374, 0x03CE},
      {"Cyrillic", 0x0400, 0x04F3},
      {"Hebrew", 0x05B0, 0x05F4},
      {"Arabic Basic", 0x060C, 0x0652},
      {"Arabic Extended", 0x0660, 0x06F9},
      {"Thai", 0x0E01, 0x0E5B},
      {"Latin Extended Additional", 0x1E80, 0x1EF9},
      {"General Punctuation", 0x2000, 0x206F},
      {"Super/Subscript", 0x2070, 0x208E},
      {"Currency", 0x20A0, 0x20AC},
      {"Letterlike Symbols", 0x2100, 0x2138},
      {"Number Forms", 0x2153, 0x215F},
      {"Arrows", 0x2190, 0x21EA},
      {"Mathematical Operators", 0x2200, 0x22F1},
      {"Miscellaneous Technical", 0x2302, 0x2323},
      {"Box Drawing", 0x2500, 0x257F},
      {"Block Elements", 0x2580, 0x2595},
      {"Geometric Shapes", 0x25A0, 0x25EE},
      {"Symbols and Dingbats", 0x263A, 0x266F},
      {"Private Use Characters", 0xE801, 0xE83A},
      {"Alphabetic Presentation Forms", 0xFB00, 0xFB4F},
      {"Arabic Presentation Forms-A", 0xFB56, 0xFBFF},
      {"Arabic Presentation Forms-B", 0xFE80, 0xFEFC},
      {"Specials", 0xFFF0, 0xFFFF},
  };
  return subsets;
}

// Subset 0 maps a cell to byte 32 + cell, so the 224 cells cover bytes 32 to 255 exactly. Other
// subsets count from first: in Currency, cell 12 is 0x20AC and cell 13 lies past last and gives
// -1. An out-of-range subset or cell also gives -1.
int CellCode(int subset, int cell, const QString &codePage) {
  if (cell < 0 || cell >= kCells || subset < 0 || subset >= int(Subsets().size()))
    return -1;
  if (subset == 0) {
    const int byte = 32 + cell;
    return Decoded(byte, codePage).isEmpty() ? -1 : byte;
  }
  const TSubset &s = Subsets()[size_t(subset)];
  const char32_t c = s.first + char32_t(cell);
  return c <= s.last ? int(c) : -1;
}

QString CellText(int subset, int cell, const QString &codePage) {
  const int code = CellCode(subset, cell, codePage);
  if (code < 0)
    return {};
  // Subset 0 decodes the byte again, because the character a byte stands for depends on the code
  // page.
  return subset == 0 ? Decoded(code, codePage) : QString(QChar(char16_t(code)));
}

QString SymbolCodeLabel(int subset, int code) {
  if (code < 0)
    return {};
  // The hex width is 2 for a byte and 4 for a Unicode code: byte 65 reads "Symbol code: 65
  // (0x41)", and U+2014 reads "Symbol code: 8212 (0x2014)".
  return QStringLiteral("Symbol code: %1 (0x%2)")
      .arg(code)
      .arg(code, subset == 0 ? 2 : 4, 16, QLatin1Char('0'));
}

QString ShortcutLabel(int subset, int code) {
  if (code < 0)
    return {};
  // A byte gives the Alt+numpad form in four decimal digits, so byte 169 gives "Alt+0169". A
  // Unicode code gives four hex digits before Alt+X, so U+2014 gives "2014, Alt+X".
  if (subset == 0)
    return QStringLiteral("Shortcut key: Alt+%1").arg(code, 4, 10, QLatin1Char('0'));
  return QStringLiteral("Shortcut key: %1, Alt+X").arg(code, 4, 16, QLatin1Char('0'));
}

QString HtmlForByte(int byte, const QString &codePage) {
  // The quote, ampersand, less-than and greater-than bytes become entities whatever the code page.
  switch (byte) {
  case 34: return QStringLiteral("&quot;");
  case 38: return QStringLiteral("&amp;");
  case 60: return QStringLiteral("&lt;");
  case 62: return QStringLiteral("&gt;");
  }
  const QString c = Decoded(byte, codePage);
  // Other ASCII bytes come back as the decoded character, and bytes the code page leaves undefined
  // come back as empty text.
  if (byte < 128 || c.isEmpty())
    return c;
  const char16_t u = c.at(0).unicode();
  if (byte >= 160 && u == byte)
    return QLatin1Char('&') + QLatin1String(kLatin1Names[byte - 160]) + QLatin1Char(';');
  // The dashes and the trademark sign as windows-1252 numbers them.
  if ((byte == 150 && u == 0x2013) || (byte == 151 && u == 0x2014) || (byte == 153 && u == 0x2122))
    return QStringLiteral("&#%1;").arg(byte);
  // The remaining bytes 128 to 159 insert the character itself. Bytes from 160 whose character
  // differs from Latin-1 fall through to "&#N;" with the Unicode code.
  if (byte < 160)
    return c;
  return HtmlForCharacter(u);
}

QString HtmlForCharacter(char32_t c) { return QStringLiteral("&#%1;").arg(quint32(c)); }

std::span<const TSpecialCharacter> SpecialCharacters() {
  // Rows are in the list's order, so the dialog maps a list row straight back to its entry here.
  // The list shows picture, while character is what gets inserted.
  static constexpr TSpecialCharacter rows[] = {
      {"Long Dash", "Ctrl+Alt+-", 0x2014, 0x2014},
      {"Short Dash", "", 0x2013, 0x2013},
      {"Nonbreaking Hyphen", "Ctrl+Shift+-", 0x2011, u'-'},
      {"Optional Hyphen", "Ctrl+-", 0x00AD, 0x00AC},
      {"Nonbreaking Space", "Ctrl+Shift+Space", 0x00A0, 0x00B0},
      {"Copyright", "Ctrl+Alt+C", 0x00A9, 0x00A9},
      {"Registered", "Ctrl+Alt+R", 0x00AE, 0x00AE},
      {"Trademark", "Ctrl+Alt+T", 0x2122, 0x2122},
      {"Section", "", 0x00A7, 0x00A7},
      {"Paragraph", "", 0x00B6, 0x00B6},
      {"Dots", "Ctrl+Alt+.", 0x2026, 0x2026},
      {"Left Quote", "", 0x2018, 0x2018},
      {"Right Quote", "", 0x2019, 0x2019},
      {"Left Double Quote", "", 0x201C, 0x201C},
      {"Right Double Quote", "", 0x201D, 0x201D},
      {"Left French Quote", "", 0x00AB, 0x00AB},
      {"Right French Quote", "", 0x00BB, 0x00BB},
      {"Left Crossover Quote", "", 0x201E, 0x201E},
      {"Right Crossover Quote", "", 0x201C, 0x201C},
  };
  return rows;
}

} // namespace CharacterMap
