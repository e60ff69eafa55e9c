/*
 * Edits the clipboard capture options in Options().ClipboardManager: the divider text placed
 * between captured clips and five yes/no filters and behaviours. The divider combo is editable,
 * and its presets are templates built from {$DATE}, {$TIME} and {$LINE BREAK} tokens. Whatever
 * text the combo shows is stored as the divider, whether it is a preset or typed by the user.
 */
#include "settings/dialog/pages/ClipboardManagerPage.h"

#include "settings/Options.h"
#include "settings/optionspages/PageControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>

using namespace PageControls;

TClipboardManagerPage::TClipboardManagerPage(QWidget *parent) : TOptionsPage(parent) {
  cmbDivider = Named(new QComboBox, "cmbDivider");
  cmbDivider->setEditable(true);
  // The last two presets are a line of 24 dashes and a line of 12 equals signs, each followed by a
  // line break.
  cmbDivider->addItems(
      {QStringLiteral("{$LINE BREAK}"), QStringLiteral("{$DATE}{$LINE BREAK}"),
       QStringLiteral("{$TIME}{$LINE BREAK}"), QStringLiteral("{$DATE} {$TIME}{$LINE BREAK}"),
       QStringLiteral("Date: {$DATE}{$LINE BREAK}"), QStringLiteral("Time: {$TIME}{$LINE BREAK}"),
       QString(24, QLatin1Char('-')) + QStringLiteral("{$LINE BREAK}"),
       QString(12, QLatin1Char('=')) + QStringLiteral("{$LINE BREAK}")});
  chkIgnoreOwnClips = Check(QStringLiteral("Ignore &clips from Scribora"), "chkIgnoreOwnClips");
  chkIgnoreDupClips = Check(QStringLiteral("Ignore &duplicate clips"), "chkIgnoreDupClips");
  chkIgnoreObjects = Check(QStringLiteral("Ignore &objects and pictures"), "chkIgnoreObjects");
  chkPasteAsPlainText = Check(QStringLiteral("Paste as pl&ain text"), "chkPasteAsPlainText");
  chkBeepOnCapture = Check(QStringLiteral("B&eep on successful capture"), "chkBeepOnCapture");
  auto *divider = new QWidget;
  auto *form = new QFormLayout(divider);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(Buddy(QStringLiteral("Divider between capt&ured clips:"), cmbDivider), cmbDivider);
  QWidget *capture =
      Group(QStringLiteral("Clipboard capture"), {divider, chkIgnoreOwnClips, chkIgnoreDupClips,
                                                  chkIgnoreObjects, chkPasteAsPlainText, chkBeepOnCapture});
  FillPage(this, {capture});
}

void TClipboardManagerPage::Load() {
  const TClipboardOptions &c = Options().ClipboardManager;
  // On an editable combo, setCurrentText shows a stored divider even when it matches no preset.
  cmbDivider->setCurrentText(c.Divider);
  chkIgnoreOwnClips->setChecked(c.IgnoreOwnClips);
  chkIgnoreDupClips->setChecked(c.IgnoreDupClips);
  chkIgnoreObjects->setChecked(c.IgnoreObjects);
  chkPasteAsPlainText->setChecked(c.PasteAsPlainText);
  chkBeepOnCapture->setChecked(c.BeepOnCapture);
}

void TClipboardManagerPage::Save() {
  TClipboardOptions &c = Options().ClipboardManager;
  // currentText returns typed text as well, so a custom divider is saved as entered.
  c.Divider = cmbDivider->currentText();
  c.IgnoreOwnClips = chkIgnoreOwnClips->isChecked();
  c.IgnoreDupClips = chkIgnoreDupClips->isChecked();
  c.IgnoreObjects = chkIgnoreObjects->isChecked();
  c.PasteAsPlainText = chkPasteAsPlainText->isChecked();
  c.BeepOnCapture = chkBeepOnCapture->isChecked();
}
