/*
 * Loads and saves a TPageModel under the Print key of a settings store, and converts margins
 * between twips and the display unit. Loading goes through small helpers that each fall back to a
 * default when a stored value is out of its allowed range, so a damaged or hand-edited store still
 * gives a usable model. Fonts and their colours sit in the HeaderFont and FooterFont sub-keys. The
 * border bitmask is split into four booleans on save and rebuilt from them on load.
 */
#include "printing/model/PageModel.h"

#include "core/ColourCode.h"
#include "settings/SettingsStore.h"

#include <cmath>

namespace {
const QString kKey = QStringLiteral("Print");

// Reads one margin in twips. A value that is not finite, is negative or exceeds kMaxMarginTwips
// (100 inches) is dropped for 1440 twips, one inch; for example, a stored -5 reads as 1440.
double margin(const QSettings &s, const QString &name) {
  const double v = ReadTypedDouble(s, kKey, name, 1440);
  return std::isfinite(v) && v >= 0 && v <= kMaxMarginTwips ? v : 1440;
}

// A string longer than kMaxFieldText (4096 characters) is replaced whole by def, not truncated.
QString text(const QSettings &s, const QString &name, const QString &def) {
  const QString v = ReadString(s, kKey, name, def);
  return v.size() <= kMaxFieldText ? v : def;
}

// The range is inclusive, and an out-of-range value gives def rather than being clamped: a stored
// Orientation of 2 reads as 0, not 1.
int intIn(const QSettings &s, const QString &name, int def, int low, int high) {
  const int v = ReadTypedInt(s, kKey, name, def);
  return v >= low && v <= high ? v : def;
}

// Starts from DefaultFont, so a font attribute not read here keeps its default. An empty name, or
// one over 256 characters, keeps the default family. A size outside 1..1638 becomes 12, and an
// unrecognised colour code becomes black.
void loadFont(QFont &font, QColor &color, const QSettings &s, const QString &sub) {
  const QString key = kKey + QLatin1Char('/') + sub;
  const QString name = ReadString(s, key, QStringLiteral("Name"), QStringLiteral("Times New Roman"));
  font = TPageModel::DefaultFont();
  if (!name.isEmpty() && name.size() <= 256)
    font.setFamily(name);
  const int size = ReadTypedInt(s, key, QStringLiteral("Size"), 12);
  font.setPointSize(size >= 1 && size <= 1638 ? size : 12);
  font.setBold(ReadTypedBool(s, key, QStringLiteral("Bold"), false));
  font.setItalic(ReadTypedBool(s, key, QStringLiteral("Italic"), false));
  font.setUnderline(ReadTypedBool(s, key, QStringLiteral("Underline"), false));
  font.setStrikeOut(ReadTypedBool(s, key, QStringLiteral("StrikeOut"), false));
  const int code = ReadTypedInt(s, key, QStringLiteral("Color"), 0);
  color = IsColourCode(code) ? ColourFromCode(code) : QColor(Qt::black);
}

// QFont::pointSize() is -1 when a font's size was set in pixels, so qMax writes at least 1. Load
// then reads that back as a 1-point font.
void saveFont(const QFont &font, const QColor &color, QSettings &s, const QString &sub) {
  const QString key = kKey + QLatin1Char('/') + sub;
  WriteString(s, key, QStringLiteral("Name"), font.family());
  WriteTypedInt(s, key, QStringLiteral("Size"), qMax(1, font.pointSize()));
  WriteTypedInt(s, key, QStringLiteral("Color"), CodeFromColour(color));
  WriteTypedBool(s, key, QStringLiteral("Bold"), font.bold());
  WriteTypedBool(s, key, QStringLiteral("Italic"), font.italic());
  WriteTypedBool(s, key, QStringLiteral("Underline"), font.underline());
  WriteTypedBool(s, key, QStringLiteral("StrikeOut"), font.strikeOut());
}
} // namespace

// Shared by both font fields of TPageModel and used as the base that loadFont builds on.
QFont TPageModel::DefaultFont() {
  QFont f(QStringLiteral("Times New Roman"));
  f.setPointSize(12);
  return f;
}

void LoadPageModel(TPageModel &m, const QSettings &s) {
  m.MarginLeft = margin(s, QStringLiteral("MarginLeft"));
  m.MarginTop = margin(s, QStringLiteral("MarginTop"));
  m.MarginBottom = margin(s, QStringLiteral("MarginBottom"));
  m.MarginRight = margin(s, QStringLiteral("MarginRight"));
  m.MeasureUnit = intIn(s, QStringLiteral("MeasureUnit"), 0, 0, 1);
  m.Orientation = intIn(s, QStringLiteral("Orientation"), 0, 0, 1);
  m.PageSize = intIn(s, QStringLiteral("PageSize"), 0, 0, 0xFFFF);
  m.Header = text(s, QStringLiteral("Header"), {});
  m.Footer = text(s, QStringLiteral("Footer"), {});
  m.HeaderFormat = text(s, QStringLiteral("HeaderFormat"), {});
  m.FooterFormat = text(s, QStringLiteral("FooterFormat"), {});
  m.FirstPageHeader = ReadTypedBool(s, kKey, QStringLiteral("FirstPageHeader"), true);
  m.FirstPageFooter = ReadTypedBool(s, kKey, QStringLiteral("FirstPageFooter"), true);
  loadFont(m.HeaderFont, m.HeaderColor, s, QStringLiteral("HeaderFont"));
  loadFont(m.FooterFont, m.FooterColor, s, QStringLiteral("FooterFont"));
  // Each stored side maps to its TPageBorder bit; for example, BorderLeft and BorderTop true give
  // 4 | 1 = 5.
  m.PageBorders = (ReadTypedBool(s, kKey, QStringLiteral("BorderLeft"), false) ? pbLeft : 0) |
                  (ReadTypedBool(s, kKey, QStringLiteral("BorderTop"), false) ? pbTop : 0) |
                  (ReadTypedBool(s, kKey, QStringLiteral("BorderRight"), false) ? pbRight : 0) |
                  (ReadTypedBool(s, kKey, QStringLiteral("BorderBottom"), false) ? pbBottom : 0);
  // The offset must lie within ±kMaxPageNumberOffset; anything else reads as 0.
  m.PageNumberOffset =
      intIn(s, QStringLiteral("PageNumberOffset"), 0, -kMaxPageNumberOffset, kMaxPageNumberOffset);
  m.DateFormat = text(s, QStringLiteral("DateFormat"), QStringLiteral("ddddd"));
  m.TimeFormat = text(s, QStringLiteral("TimeFormat"), QStringLiteral("tt"));
  // Only the five TPageNumbering values, 0 to pnUppercaseRoman, are accepted.
  m.PageNumberFormat = intIn(s, QStringLiteral("PageNumberFormat"), 0, 0, pnUppercaseRoman);
  m.ShowPrintableArea = ReadTypedBool(s, kKey, QStringLiteral("ShowPrintableArea"), false);
}

// Writes the same names that LoadPageModel reads.
void SavePageModel(const TPageModel &m, QSettings &s) {
  WriteTypedDouble(s, kKey, QStringLiteral("MarginLeft"), m.MarginLeft);
  WriteTypedDouble(s, kKey, QStringLiteral("MarginTop"), m.MarginTop);
  WriteTypedDouble(s, kKey, QStringLiteral("MarginBottom"), m.MarginBottom);
  WriteTypedDouble(s, kKey, QStringLiteral("MarginRight"), m.MarginRight);
  WriteTypedInt(s, kKey, QStringLiteral("MeasureUnit"), m.MeasureUnit);
  // Masking clears the sign bit: -1 is written as 2147483647, which the 0..1 check in
  // LoadPageModel then reads back as 0.
  WriteTypedInt(s, kKey, QStringLiteral("Orientation"), m.Orientation & 0x7FFFFFFF);
  // A PageSize of 0 is skipped, so the key keeps whatever it held before.
  if (m.PageSize != 0)
    WriteTypedInt(s, kKey, QStringLiteral("PageSize"), m.PageSize);
  WriteString(s, kKey, QStringLiteral("Header"), m.Header);
  WriteString(s, kKey, QStringLiteral("Footer"), m.Footer);
  WriteString(s, kKey, QStringLiteral("HeaderFormat"), m.HeaderFormat);
  WriteString(s, kKey, QStringLiteral("FooterFormat"), m.FooterFormat);
  WriteTypedBool(s, kKey, QStringLiteral("FirstPageHeader"), m.FirstPageHeader);
  WriteTypedBool(s, kKey, QStringLiteral("FirstPageFooter"), m.FirstPageFooter);
  saveFont(m.HeaderFont, m.HeaderColor, s, QStringLiteral("HeaderFont"));
  saveFont(m.FooterFont, m.FooterColor, s, QStringLiteral("FooterFont"));
  // The masked int converts to bool, so any set bit is stored as true.
  WriteTypedBool(s, kKey, QStringLiteral("BorderLeft"), m.PageBorders & pbLeft);
  WriteTypedBool(s, kKey, QStringLiteral("BorderTop"), m.PageBorders & pbTop);
  WriteTypedBool(s, kKey, QStringLiteral("BorderRight"), m.PageBorders & pbRight);
  WriteTypedBool(s, kKey, QStringLiteral("BorderBottom"), m.PageBorders & pbBottom);
  WriteTypedInt(s, kKey, QStringLiteral("PageNumberOffset"), m.PageNumberOffset);
  WriteString(s, kKey, QStringLiteral("DateFormat"), m.DateFormat);
  WriteString(s, kKey, QStringLiteral("TimeFormat"), m.TimeFormat);
  WriteTypedInt(s, kKey, QStringLiteral("PageNumberFormat"), m.PageNumberFormat);
  WriteTypedBool(s, kKey, QStringLiteral("ShowPrintableArea"), m.ShowPrintableArea);
}

// There are 1440 twips per inch and 25.4 mm per inch; 1440 twips gives 1 inch or 25.4 mm. Any unit
// other than muInches is treated as millimetres.
double TwipsToUnit(double twips, int unit) {
  return unit == muInches ? twips / 1440.0 : twips / 1440.0 * 25.4;
}

// The inverse of TwipsToUnit; 10 mm gives 10 / 25.4 × 1440 ≈ 566.93 twips.
double UnitToTwips(double value, int unit) {
  return unit == muInches ? value * 1440.0 : value / 25.4 * 1440.0;
}
