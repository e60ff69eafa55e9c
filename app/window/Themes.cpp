/*
 * Keeps the fixed list of themes and turns a theme name into an application style and palette.
 * ThemeIndex maps a name to its position in the list, and ThemePalette and ThemeDescription choose
 * their cases by that position, so the order of the list must match those switches. ApplyTheme
 * records the chosen name for CurrentTheme, then sets the style through ApplyThemeStyle and then
 * the palette. Without a QApplication it only records the name.
 */
#include "app/window/Themes.h"

#include "app/window/WidgetStyle.h"
#include "core/Messages.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

const QList<TTheme> &Themes() {
  // ThemeIndex matches the name field and ThemeDescription shows the caption field. The style
  // field is the QStyleFactory key that ApplyThemeStyle uses.
  static const QList<TTheme> themes = {
      {QStringLiteral("Standard"), QStringLiteral("Default"), QStringLiteral("Fusion")},
      {QStringLiteral("Paper"), QStringLiteral("Nexos5"), QStringLiteral("Fusion")},
      {QStringLiteral("Office XP"), QStringLiteral("OfficeXP"), QStringLiteral("Windows")},
      {QStringLiteral("Office 2003"), QStringLiteral("Office2003"), QStringLiteral("Fusion")},
      {QStringLiteral("Ruthenium"), QStringLiteral("Aluminum"), QStringLiteral("Fusion")},
      {QStringLiteral("Snow"), QStringLiteral("Dream"), QStringLiteral("Windows")},
      {QStringLiteral("Twilight"), QStringLiteral("Eos"), QStringLiteral("Fusion")},
      {QStringLiteral("Crystal"), QStringLiteral("Athen"), QStringLiteral("Fusion")},
  };
  return themes;
}

int ThemeIndex(const QString &name) {
  const QList<TTheme> &themes = Themes();
  for (int i = 0; i < themes.size(); ++i)
    if (themes[i].name == name)
      return i;
  // Matching is exact and case-sensitive. An unknown name gives -1, which ThemePalette and
  // ApplyTheme both treat like the first theme.
  return -1;
}

// A palette from a window colour, a base (editing) colour, their texts and an accent.
static QPalette MakePalette(QColor window, QColor windowText, QColor base, QColor text, QColor button,
                            QColor highlight) {
  QPalette p;
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, windowText);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, base.darker(106));
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, button);
  p.setColor(QPalette::ButtonText, windowText);
  p.setColor(QPalette::Highlight, highlight);
  // Selection text follows the accent's HSL lightness. Accent F7C05A has (247 + 90) / 2 = 168,
  // which is over 140, so its text is black; accent A07A3C has (160 + 60) / 2 = 110, so its text
  // is white.
  p.setColor(QPalette::HighlightedText, highlight.lightness() > 140 ? Qt::black : Qt::white);
  p.setColor(QPalette::ToolTipBase, base);
  p.setColor(QPalette::ToolTipText, text);
  // Placeholder text is derived from the window text: light text, as in the dark palette, is
  // darkened, and dark text is lightened.
  p.setColor(QPalette::PlaceholderText,
             windowText.lightness() > 128 ? windowText.darker(150) : windowText.lighter(250));
  p.setColor(QPalette::Link, highlight);
  p.setColor(QPalette::Light, button.lighter(150));
  p.setColor(QPalette::Midlight, button.lighter(125));
  p.setColor(QPalette::Mid, button.darker(130));
  p.setColor(QPalette::Dark, button.darker(170));
  p.setColor(QPalette::Shadow, Qt::black);
  // Disabled texts take the Mid shade, button.darker(130), so they stand out less than enabled
  // text.
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, p.color(QPalette::Mid));
  return p;
}

QPalette ThemePalette(const QString &name) {
  // Cases are positions in Themes(). Index 0 and an unknown name both fall through to the default
  // case.
  switch (ThemeIndex(name)) {
  case 1: // Paper: warm, light paper tones
    return MakePalette(QColor(0xEF, 0xE8, 0xD8), QColor(0x3B, 0x30, 0x22), QColor(0xFF, 0xFC, 0xF2),
                       QColor(0x2A, 0x22, 0x18), QColor(0xE6, 0xDC, 0xC6), QColor(0xA0, 0x7A, 0x3C));
  case 2: // Office XP: grey bars with a steel-blue selection
    return MakePalette(QColor(0xEC, 0xE9, 0xE2), Qt::black, Qt::white, Qt::black, QColor(0xDB, 0xD8, 0xD1),
                       QColor(0x31, 0x6A, 0xC5));
  case 3: // Office 2003: light blue bars
    return MakePalette(QColor(0xC3, 0xDA, 0xF9), QColor(0x10, 0x24, 0x4A), Qt::white, Qt::black,
                       QColor(0x9E, 0xBE, 0xF5), QColor(0xF7, 0xC0, 0x5A));
  case 4: // Ruthenium: brushed metal
    return MakePalette(QColor(0xB8, 0xBC, 0xC2), QColor(0x1E, 0x22, 0x28), QColor(0xF2, 0xF3, 0xF5),
                       QColor(0x1E, 0x22, 0x28), QColor(0xA6, 0xAB, 0xB3), QColor(0x4E, 0x5A, 0x6A));
  case 5: // Snow: white with a cool accent
    return MakePalette(QColor(0xFA, 0xFC, 0xFF), QColor(0x22, 0x33, 0x44), Qt::white,
                       QColor(0x22, 0x33, 0x44), QColor(0xEE, 0xF3, 0xFA), QColor(0x7F, 0xB2, 0xE5));
  case 6: // Twilight: dark
    return MakePalette(QColor(0x2B, 0x2D, 0x3A), QColor(0xE0, 0xE2, 0xEE), QColor(0x1E, 0x1F, 0x29),
                       QColor(0xE8, 0xE8, 0xF0), QColor(0x3A, 0x3D, 0x4E), QColor(0x8A, 0x6C, 0xD8));
  case 7: // Crystal: clear cyan glass
    return MakePalette(QColor(0xDD, 0xF3, 0xF6), QColor(0x0B, 0x3B, 0x48), Qt::white,
                       QColor(0x0B, 0x2A, 0x33), QColor(0xB8, 0xE6, 0xEE), QColor(0x1A, 0x9C, 0xB0));
  default: {
    // A Fusion style is made only to read its standard palette and is deleted at once. If it
    // cannot be made, a default QPalette is used instead.
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    const QPalette p = fusion ? fusion->standardPalette() : QPalette();
    delete fusion;
    return p;
  }
  }
}

QString ThemeDescription(int index) {
  const QList<TTheme> &themes = Themes();
  QString text;
  switch (index) {
  case 0:
    text =
        QStringLiteral("The Standard theme replicates the appearance and behavior of toolbars and menus in "
                       "Microsoft Office 2000.\r\nIn addition, it has built-in support for Windows XP visual "
                       "styles.");
    break;
  case 2:
    text = QStringLiteral("The Office XP theme is an attempt to recreate the toolbar and menu appearance "
                          "introduced in Microsoft Office XP.");
    break;
  case 3:
    text = QStringLiteral("The Office 2003 theme is an attempt to recreate the toolbar and menu appearance "
                          "introduced in Microsoft Office 2003.");
    break;
  // Index 1 and indexes 4 to 7 put their caption into a shared sentence. An index outside the list
  // gets an empty caption.
  default:
    text = QStringLiteral("The %1 theme is an original Scribora theme.")
               .arg(index >= 0 && index < themes.size() ? themes[index].caption : QString());
  }
  text += QStringLiteral("\r\n\r\nClick Apply to test the selected theme.");
  // Any occurrences of kLineBreak in the text become plain newlines.
  return text.replace(QLatin1String(kLineBreak), QLatin1String("\n"));
}

// A function-local static holds the applied name in one place; it stays empty until ApplyTheme
// first runs.
static QString &AppliedTheme() {
  static QString applied;
  return applied;
}

QString CurrentTheme() { return AppliedTheme(); }

void ApplyTheme(const QString &name) {
  const int index = ThemeIndex(name);
  const TTheme &theme = Themes().at(index < 0 ? 0 : index);
  // The name is recorded before the QApplication check, so CurrentTheme reports the theme even
  // when no widgets are styled.
  AppliedTheme() = theme.name;
  if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
    return;
  ApplyThemeStyle(theme.name);
  const QPalette palette = ThemePalette(theme.name);
  // setPalette sends a palette change to every widget, so a palette equal to the current one is
  // not set again.
  if (palette != QApplication::palette())
    QApplication::setPalette(palette);
}

void ApplyThemeStyle(const QString &name) {
  const int index = ThemeIndex(name);
  const QString key = Themes().at(index < 0 ? 0 : index).style;
  if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
    return;
  // Setting a style polishes every widget again: skip it when the style is already in use.
  const QStyle *current = QApplication::style();
  // Only a current TWidgetStyle is compared by key; any other current style is always replaced.
  if (qobject_cast<const TWidgetStyle *>(current) &&
      WidgetStyleKey(current).compare(key, Qt::CaseInsensitive) == 0)
    return;
  // An unknown key makes create return null, and the current style then stays.
  // QApplication::setStyle takes ownership of the new style.
  if (QStyle *base = QStyleFactory::create(key))
    QApplication::setStyle(new TWidgetStyle(base));
}
