#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QSettings;

enum TMeasureUnit { muMillimeters = 0, muInches = 1 };
enum TPageNumbering {
  pnArabicNumbers = 0,
  pnLowercaseLetters,
  pnUppercaseLetters,
  pnLowercaseRoman,
  pnUppercaseRoman
};
// Sides of the text area that get a border line.
enum TPageBorder { pbTop = 1, pbBottom = 2, pbLeft = 4, pbRight = 8 };

// The page every printed, previewed or exported page follows. Lengths are
// twips (1/1440 inch) measured from the paper's edges.
struct TPageModel {
  int MeasureUnit = muMillimeters;
  double MarginTop = 1440, MarginBottom = 1440, MarginLeft = 1440, MarginRight = 1440;
  QString Header, HeaderFormat;
  QFont HeaderFont = DefaultFont();
  QColor HeaderColor = Qt::black;
  QString Footer, FooterFormat;
  QFont FooterFont = DefaultFont();
  QColor FooterColor = Qt::black;
  int PageBorders = 0;
  bool ShowProgress = true;
  int Orientation = 0; // 0 portrait, 1 landscape
  int PageSize = 0;    // the paper's Windows code, 0: the printer's own
  double BorderOffset = 114;
  int CompactMode = 1;
  bool ShowPrintableArea = false;
  int PageNumberOffset = 0;
  bool FirstPageHeader = true, FirstPageFooter = true;
  QString DateFormat = QStringLiteral("ddddd");
  QString TimeFormat = QStringLiteral("tt");
  int PageNumberFormat = pnArabicNumbers;

  static QFont DefaultFont();
};

// The largest margin, offset and string the model accepts; anything beyond
// reads as the default.
inline constexpr double kMaxMarginTwips = 1440.0 * 100;
inline constexpr int kMaxPageNumberOffset = 1000000;
inline constexpr int kMaxFieldText = 4096;

// The key Print of the settings store, typed encoding, in its stored order.
// Values that cannot be right (negative, not finite, beyond the limits
// above, unknown codes) read as their defaults.
void LoadPageModel(TPageModel &model, const QSettings &s);
void SavePageModel(const TPageModel &model, QSettings &s);

// Twips to the display unit and back.
double TwipsToUnit(double twips, int unit);
double UnitToTwips(double value, int unit);
