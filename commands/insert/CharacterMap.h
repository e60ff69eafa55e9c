#pragma once

#include <QString>
#include <span>

// What the character map shows and inserts, without its window.
namespace CharacterMap {

inline constexpr int kColumns = 28;
inline constexpr int kRows = 8;
inline constexpr int kCells = kColumns * kRows;

struct TSubset {
  const char *name;
  char32_t first, last;
};
// Subset 0 is the 8-bit code page (bytes 32 to 255); the others are Unicode ranges.
std::span<const TSubset> Subsets();

// The character of a cell (row × 28 + column): in subset 0 the byte 32 +
// cell decoded in the code page, empty where the code page defines no
// character; elsewhere the subset's character, empty past its end.
QString CellText(int subset, int cell, const QString &codePage);
// The code the labels show: the byte in subset 0, the character's code
// elsewhere; -1 for an empty cell.
int CellCode(int subset, int cell, const QString &codePage);

// "Symbol code: …" and "Shortcut key: …" for a cell; empty for an empty cell.
QString SymbolCodeLabel(int subset, int code);
QString ShortcutLabel(int subset, int code);

// What "Use HTML equivalents" inserts for a byte of the code page: the
// character's named entity where the byte is the same ISO 8859-1 character,
// the windows-1252 numbers of the dashes and the trademark sign, "&#N;" with
// the character's own code for other characters past ASCII.
QString HtmlForByte(int byte, const QString &codePage);
// For a Unicode character: "&#N;".
QString HtmlForCharacter(char32_t c);

struct TSpecialCharacter {
  const char *description;
  const char *hotKey;
  char16_t character;
  char16_t picture; // what the list shows
};
std::span<const TSpecialCharacter> SpecialCharacters();

} // namespace CharacterMap
