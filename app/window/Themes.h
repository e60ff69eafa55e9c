#pragma once

#include <QList>
#include <QPalette>
#include <QString>

// A theme of the program: a Qt style with its own palette.
struct TTheme {
  QString caption; // shown in the Themes list
  QString name;    // stored in Options/Theme
  QString style;   // Qt style key
};

const QList<TTheme> &Themes();

// The index in Themes() of the theme stored as name, -1 when unknown.
int ThemeIndex(const QString &name);

// The palette a theme paints with.
QPalette ThemePalette(const QString &name);

// The description shown when the theme at index is selected in the list.
QString ThemeDescription(int index);

// Applies a theme to the whole program; an unknown name applies "Default".
void ApplyTheme(const QString &name);

// Gives the program the widget style of a theme, leaving the palette alone.
void ApplyThemeStyle(const QString &name);

// The theme applied last ("" before the first).
QString CurrentTheme();
