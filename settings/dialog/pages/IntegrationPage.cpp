/*
 * Edits the file extensions that open with Scribora and the open-with entry. The combo offers
 * common extensions; addExtension normalises the typed text and adds it at most once, and Remove
 * deletes the current row. updateButtons keeps both buttons in step with the combo text and the
 * selection. Load fills the list from the shell integration, and Save rebuilds only the extensions
 * and the open-with flag on top of the current state, applying the result only when it differs.
 */
#include "settings/dialog/pages/IntegrationPage.h"

#include "settings/dialog/ShellIntegration.h"
#include "settings/optionspages/PageControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace PageControls;

TIntegrationPage::TIntegrationPage(QWidget *parent) : TOptionsPage(parent) {
  cmbExtension = Named(new QComboBox, "cmbExtension");
  cmbExtension->setEditable(true);
  cmbExtension->addItems({QStringLiteral(".etf"), QStringLiteral(".rtf"), QStringLiteral(".txt"),
                          QStringLiteral(".ini"), QStringLiteral(".log"), QStringLiteral(".htm"),
                          QStringLiteral(".html"), QStringLiteral(".doc")});
  // Starts empty, so Add stays disabled until something is typed or picked.
  cmbExtension->setCurrentText(QString());
  cmbExtension->setMinimumWidth(120);
  btnAddExtension = Button(QStringLiteral("&Add"), "btnAddExtension");
  btnRemoveExtension = Button(QStringLiteral("&Remove"), "btnRemoveExtension");
  lstExtensions = Named(new QListWidget, "lstExtensions");
  chkOpenWith =
      Check(QStringLiteral("Add \"Open with Scribora\" to the file manager's context &menu"), "chkOpenWith");
  chkNotepad = Check(QStringLiteral("Replace N&otepad with Scribora (for Windows 9x/Me/NT)"), "chkNotepad");
  chkNotepad->setVisible(false); // there is no Notepad to replace here
  // Add needs non-blank text and Remove needs a current row; the lambda runs after every change
  // that can alter either condition.
  auto updateButtons = [this] {
    btnAddExtension->setEnabled(!cmbExtension->currentText().trimmed().isEmpty());
    btnRemoveExtension->setEnabled(lstExtensions->currentRow() >= 0);
  };
  connect(cmbExtension, &QComboBox::currentTextChanged, this, updateButtons);
  connect(lstExtensions, &QListWidget::currentRowChanged, this, updateButtons);
  connect(btnAddExtension, &QPushButton::clicked, this, &TIntegrationPage::addExtension);
  connect(btnRemoveExtension, &QPushButton::clicked, this, [this, updateButtons] {
    // takeItem removes the row and hands its ownership to the caller, so the item is deleted here.
    delete lstExtensions->takeItem(lstExtensions->currentRow());
    updateButtons();
  });
  // Called once so that the buttons start in the right state before any signal fires.
  updateButtons();
  auto *label = new QLabel(QStringLiteral("Open these file types with Scribora:"));
  FillPage(this, {label, Row({cmbExtension, btnAddExtension, btnRemoveExtension}), lstExtensions, chkOpenWith,
                  chkNotepad});
}

void TIntegrationPage::Load() {
  const TShellIntegration shell = ReadShellIntegration();
  lstExtensions->clear();
  lstExtensions->addItems(shell.Extensions);
  chkOpenWith->setChecked(shell.OpenWith);
}

void TIntegrationPage::Save() {
  // The Icons page changes the same desktop entry: each page changes only its
  // own part of what is there now.
  const TShellIntegration before = ReadShellIntegration();
  TShellIntegration after = before;
  // The list replaces the stored extensions entirely, in list order.
  after.Extensions.clear();
  for (int i = 0; i < lstExtensions->count(); ++i)
    after.Extensions << lstExtensions->item(i)->text();
  after.OpenWith = chkOpenWith->isChecked();
  // Applied only when this page's values differ from the state read just above.
  if (after != before)
    ApplyShellIntegration(before, after);
}

void TIntegrationPage::addExtension() {
  // The normalised form is what gets listed and compared; an empty result rejects the text.
  const QString ext = NormaliseAssociationExtension(cmbExtension->currentText());
  if (ext.isEmpty())
    return;
  // Exact, case-sensitive match: an extension that is already listed is not added again.
  if (lstExtensions->findItems(ext, Qt::MatchFixedString | Qt::MatchCaseSensitive).isEmpty())
    lstExtensions->addItem(ext);
}
