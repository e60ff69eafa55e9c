/*
 * Builds the speller's option bits and moves the default font to and from QFont; the global record
 * is created on first use.
 */
#include "settings/Options.h"

int TSpellingOptions::OptionBits() const {
  return (SuggestFromUserDict ? 1 : 0) | (IgnoreAllCaps ? 2 : 0) | (IgnoreMixedDigits ? 4 : 0) |
         (IgnoreRomanNumerals ? 8 : 0);
}

QFont TOptions::DefaultFont() const {
  QFont f(FontName);
  f.setPointSize(FontSize > 0 ? FontSize : 10);
  f.setBold(FontBold);
  f.setItalic(FontItalic);
  f.setUnderline(FontUnderline);
  return f;
}

void TOptions::SetDefaultFont(const QFont &font) {
  FontName = font.family();
  // A font sized in pixels reports -1, so the stored size is kept.
  if (font.pointSize() > 0)
    FontSize = font.pointSize();
  FontBold = font.bold();
  FontItalic = font.italic();
  FontUnderline = font.underline();
}

TOptions &Options() {
  static TOptions options;
  return options;
}

TFolders &Folders() { return Options().Folders; }
