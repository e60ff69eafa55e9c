/*
 * Lists every theme by caption in Themes() order, so a row number is an index into Themes().
 * Selecting a row shows its description, and saving applies the theme at once if it differs from
 * the current one.
 */
#include "settings/dialog/pages/ThemesPage.h"

#include "settings/Options.h"
#include "app/window/Themes.h"
#include "settings/optionspages/PageControls.h"

#include <QLabel>
#include <QListWidget>

using namespace PageControls;

TThemesPage::TThemesPage(QWidget *parent) : TOptionsPage(parent) {
  lstThemes = Named(new QListWidget, "lstThemes");
  for (const TTheme &theme : Themes())
    lstThemes->addItem(theme.caption);
  lblThemeDescription = Named(new QLabel, "lblThemeDescription");
  lblThemeDescription->setWordWrap(true);
  lblThemeDescription->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  connect(lstThemes, &QListWidget::currentRowChanged, this,
          [this](int row) { lblThemeDescription->setText(ThemeDescription(row)); });
  FillPage(this, {lstThemes, lblThemeDescription});
}

// If ThemeIndex gives a negative index for the stored theme, the first row is selected.
void TThemesPage::Load() { lstThemes->setCurrentRow(qMax(0, ThemeIndex(Options().Theme))); }

void TThemesPage::Save() {
  TOptions &o = Options();
  const int theme = lstThemes->currentRow();
  if (theme >= 0)
    o.Theme = Themes().at(theme).name;
  if (o.Theme != CurrentTheme())
    ApplyTheme(o.Theme);
}
