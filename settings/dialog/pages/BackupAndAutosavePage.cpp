/*
 * Edits the backup mode, backup folder and autosave interval. The backup mode is kept as one
 * number: 0 means no backup, and 1 to 4 mean the radio button at index 0 to 3. updateEnabling
 * keeps the radio buttons and the folder controls in step with the backup checkbox. The autosave
 * checkbox and spin box steer each other as on the Advanced page, with 0 minutes meaning autosave
 * is off.
 */
#include "settings/dialog/pages/BackupAndAutosavePage.h"

#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/optionspages/PageControls.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace PageControls;

TBackupAndAutosavePage::TBackupAndAutosavePage(QWidget *parent) : TOptionsPage(parent) {
  chkBackup = Check(QStringLiteral("&Backup files before saving changes"), "chkBackup");
  // The array order defines the stored codes, so FILE.BAK is 1 and the folder option is 4.
  const QString captions[4] = {QStringLiteral("FILE.BA&K"), QStringLiteral("FILE.BAK.&EXT"),
                               QStringLiteral("FILE.EXT.BA&K"), QStringLiteral("FILE.EXT in the &folder:")};
  auto *group = new QGroupBox(QStringLiteral("Backup FILE.EXT as"));
  auto *layout = new QVBoxLayout(group);
  for (int i = 0; i < 4; ++i) {
    radBackup[i] = new QRadioButton(captions[i]);
    radBackup[i]->setObjectName(QStringLiteral("radBackup%1").arg(i));
    connect(radBackup[i], &QRadioButton::toggled, this, &TBackupAndAutosavePage::updateEnabling);
    // The fourth button goes into the row with the folder edit instead of straight into the
    // layout.
    if (i < 3)
      layout->addWidget(radBackup[i]);
  }
  edBackupFolder = Named(new QLineEdit, "edBackupFolder");
  btnBackupFolder = BrowseButton("btnBackupFolder");
  connect(btnBackupFolder, &QPushButton::clicked, this, [this] {
    ChooseFolder(this, edBackupFolder, QStringLiteral("Select the folder for saving backups:"));
  });
  layout->addWidget(EditRow(radBackup[3], edBackupFolder, btnBackupFolder));
  Exclusive(this, {radBackup[0], radBackup[1], radBackup[2], radBackup[3]});
  connect(chkBackup, &QCheckBox::toggled, this, &TBackupAndAutosavePage::updateEnabling);

  chkAutoSave = Check(QStringLiteral("Automatically &save every"), "chkAutoSave");
  spnAutoSave = Named(new QSpinBox, "spnAutoSave");
  spnAutoSave->setRange(0, 1000);
  // Unchecking zeroes the interval, and checking with 0 restores 3 minutes; clicked ignores
  // changes made in code.
  connect(chkAutoSave, &QCheckBox::clicked, this, [this](bool on) {
    if (!on)
      spnAutoSave->setValue(0);
    else if (spnAutoSave->value() == 0)
      spnAutoSave->setValue(3);
  });
  connect(spnAutoSave, &QSpinBox::valueChanged, this, [this](int v) {
    if (v > 0)
      chkAutoSave->setChecked(true);
  });
  FillPage(this, {chkBackup, group, Row({chkAutoSave, spnAutoSave, new QLabel(QStringLiteral("minutes"))})});
}

void TBackupAndAutosavePage::Load() {
  const TOptions &o = Options();
  chkBackup->setChecked(o.Backup != 0);
  // Backup 2 selects radBackup[1], and values above 4 select the folder option. Backup 0 leaves
  // the box off with the first button selected, so that turning backup on already has a choice.
  radBackup[o.Backup > 0 ? qBound(0, o.Backup - 1, 3) : 0]->setChecked(true);
  edBackupFolder->setText(o.BackupFolder);
  // Called directly, since setChecked emits no toggled signal when the state is unchanged and the
  // enabling would be left stale.
  updateEnabling();
  spnAutoSave->setValue(o.AutoSaveInterval);
  chkAutoSave->setChecked(o.AutoSaveInterval > 0);
}

void TBackupAndAutosavePage::Save() {
  TOptions &o = Options();
  // If the box is checked but no button is, Backup stays 0.
  o.Backup = 0;
  if (chkBackup->isChecked())
    for (int i = 0; i < 4; ++i)
      if (radBackup[i]->isChecked())
        o.Backup = i + 1;
  o.BackupFolder = WithTrailingSeparator(edBackupFolder->text().trimmed());
  o.AutoSaveInterval = chkAutoSave->isChecked() ? spnAutoSave->value() : 0;
}

void TBackupAndAutosavePage::updateEnabling() {
  const bool on = chkBackup->isChecked();
  for (QRadioButton *r : radBackup)
    r->setEnabled(on);
  // The folder edit and browse button are live only when backup is on and the folder option is
  // chosen.
  edBackupFolder->setEnabled(on && radBackup[3]->isChecked());
  btnBackupFolder->setEnabled(on && radBackup[3]->isChecked());
}
