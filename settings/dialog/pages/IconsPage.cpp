/*
 * Shows seven radio buttons, one for each document icon name, and reads and writes the chosen
 * index through the shell integration. Save reads the current state, changes only Icon and applies
 * the result only when it differs, so changes made by the Integration page are kept.
 */
#include "settings/dialog/pages/IconsPage.h"

#include "settings/dialog/ShellIntegration.h"
#include "settings/optionspages/PageControls.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QRadioButton>

using namespace PageControls;

TIconsPage::TIconsPage(QWidget *parent) : TOptionsPage(parent) {
  auto *group = new QGroupBox(QStringLiteral("Icon of Scribora documents"));
  auto *layout = new QHBoxLayout(group);
  for (int i = 0; i < 7; ++i) {
    radIcon[i] = new QRadioButton;
    radIcon[i]->setObjectName(QStringLiteral("radIcon%1").arg(i));
    // DocumentIconNames must hold at least seven names. When the theme lacks an icon, the button
    // shows its 1-based number instead.
    const QIcon icon = QIcon::fromTheme(DocumentIconNames().at(i));
    if (icon.isNull())
      radIcon[i]->setText(QString::number(i + 1));
    radIcon[i]->setIcon(icon);
    radIcon[i]->setIconSize(QSize(32, 32));
    radIcon[i]->setToolTip(DocumentIconNames().at(i));
    layout->addWidget(radIcon[i]);
  }
  FillPage(this, {group});
}

// A stored icon outside 0 to 6 is clamped, so 9 checks the last button.
void TIconsPage::Load() { radIcon[qBound(0, ReadShellIntegration().Icon, 6)]->setChecked(true); }

void TIconsPage::Save() {
  // The Integration page changes the same desktop entry: only the icon is this page's.
  const TShellIntegration before = ReadShellIntegration();
  TShellIntegration after = before;
  for (int i = 0; i < 7; ++i)
    if (radIcon[i]->isChecked())
      after.Icon = i;
  if (after != before)
    ApplyShellIntegration(before, after);
}
