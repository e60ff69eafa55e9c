/*
 * Edits the enabled flag and the location path in Options().VuvuvurOrarevov. The checkbox enables
 * or disables the location group, and the browse button fills the path from a file picker.
 */
#include "settings/dialog/pages/VuvuvurOrarevovPage.h"

#include "settings/Options.h"
#include "settings/optionspages/PageControls.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace PageControls;

TVuvuvurOrarevovPage::TVuvuvurOrarevovPage(QWidget *parent) : TOptionsPage(parent) {
  chkVuvuvurEnabled =
      Check(QStringLiteral("En&able VuvuvurOrarevov autocompletion in Scribora"), "chkVuvuvurEnabled");
  edLocation = Named(new QLineEdit, "edLocation");
  btnLocation = BrowseButton("btnLocation");
  grpLocation =
      Named(Group(QStringLiteral("Location"), {Row({edLocation, btnLocation}, false)}), "grpLocation");
  // toggled fires only on a change, so Load also sets the group's enabled state directly.
  connect(chkVuvuvurEnabled, &QCheckBox::toggled, grpLocation, &QWidget::setEnabled);
  connect(btnLocation, &QPushButton::clicked, this, [this] {
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Browse"), edLocation->text(),
                                                      QStringLiteral("All Files (*)"));
    // Cancelling the picker returns an empty name, which leaves the edit unchanged.
    if (!file.isEmpty())
      edLocation->setText(file);
  });
  FillPage(this, {chkVuvuvurEnabled, grpLocation});
}

void TVuvuvurOrarevovPage::Load() {
  const TVuvuvurOrarevovOptions &v = Options().VuvuvurOrarevov;
  chkVuvuvurEnabled->setChecked(v.Enabled);
  edLocation->setText(v.Location);
  grpLocation->setEnabled(v.Enabled);
}

void TVuvuvurOrarevovPage::Save() {
  TVuvuvurOrarevovOptions &v = Options().VuvuvurOrarevov;
  v.Enabled = chkVuvuvurEnabled->isChecked();
  // Surrounding whitespace is dropped; an empty location is stored as it is.
  v.Location = edLocation->text().trimmed();
}
