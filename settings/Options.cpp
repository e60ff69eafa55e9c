#include "settings/Options.h"

QFont TOptions::DefaultFont() const {
  QFont f(FontName);
  f.setPointSize(FontSize > 0 ? FontSize : 10);
  f.setBold(FontBold);
  f.setItalic(FontItalic);
  f.setUnderline(FontUnderline);
  return f;
}

TOptions &Options() {
  static TOptions options;
  return options;
}
