/*
 * Edits where the syntax highlighter files live and which highlighter each file extension uses.
 * The folder edit drives updateHighlighters, which fills the highlighter combo from the .syn files
 * in that folder. The tree lists extension and highlighter pairs, and addHighlighting adds a pair,
 * replacing any row for the same extension. Load fills the folder before the pairs; Save stores
 * the folder through StoreDataFolder and rebuilds the map from the tree rows.
 */
#include "settings/dialog/pages/SyntaxHighlightingPage.h"

#include "settings/Options.h"
#include "settings/dialog/pages/FoldersPage.h"
#include "settings/optionspages/PageControls.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace PageControls;

TSyntaxHighlightingPage::TSyntaxHighlightingPage(QWidget *parent) : TOptionsPage(parent) {
  edHighlightingFolder = Named(new QLineEdit, "edHighlightingFolder");
  auto *browse = BrowseButton("btnHighlightingFolder");
  connect(browse, &QPushButton::clicked, this,
          [this] { ChooseFolder(this, edHighlightingFolder, QStringLiteral("Highlighting")); });
  lstHighlighting = Named(new QTreeWidget, "lstHighlighting");
  lstHighlighting->setHeaderLabels({QStringLiteral("Extension"), QStringLiteral("Highlighter")});
  lstHighlighting->setRootIsDecorated(false);
  cmbHlExtension = Named(new QComboBox, "cmbHlExtension");
  cmbHlExtension->setEditable(true);
  // These are only suggestions: the combo is editable, and addHighlighting strips a leading dot
  // and lowers the case of whatever is typed.
  for (const char *ext : {"asm", "c", "cpp", "dpr", "h", "hpp", "htm", "html", "inf", "jav", "java", "pas",
                          "php", "pl", "shtm", "shtml", "syn", "xml"})
    cmbHlExtension->addItem(QString::fromLatin1(ext));
  cmbHlExtension->setCurrentText(QString());
  cmbHlExtension->setMinimumWidth(100);
  cmbHighlighter = Named(new QComboBox, "cmbHighlighter");
  cmbHighlighter->setMinimumWidth(140);
  // Every change to the folder text rescans that folder, so the combo lists what the typed path
  // holds.
  connect(edHighlightingFolder, &QLineEdit::textChanged, this, &TSyntaxHighlightingPage::updateHighlighters);
  btnAddHighlighting = Button(QStringLiteral("Add"), "btnAddHighlighting");
  btnRemoveHighlighting = Button(QStringLiteral("Remove"), "btnRemoveHighlighting");
  // Add needs an extension and a chosen highlighter; Remove needs a current row.
  auto updateButtons = [this] {
    btnAddHighlighting->setEnabled(!cmbHlExtension->currentText().trimmed().isEmpty() &&
                                   cmbHighlighter->currentIndex() >= 0);
    btnRemoveHighlighting->setEnabled(lstHighlighting->currentItem() != nullptr);
  };
  connect(cmbHlExtension, &QComboBox::currentTextChanged, this, updateButtons);
  connect(cmbHighlighter, &QComboBox::currentIndexChanged, this, updateButtons);
  connect(lstHighlighting, &QTreeWidget::currentItemChanged, this, updateButtons);
  connect(btnAddHighlighting, &QPushButton::clicked, this, &TSyntaxHighlightingPage::addHighlighting);
  connect(btnRemoveHighlighting, &QPushButton::clicked, this, [this, updateButtons] {
    // Deleting a QTreeWidgetItem also removes it from its tree.
    delete lstHighlighting->currentItem();
    updateButtons();
  });
  updateButtons();
  auto *folderRow = EditRow(Buddy(QStringLiteral("L&ocation of syntax highlighters:"), edHighlightingFolder),
                            edHighlightingFolder, browse);
  FillPage(this, {folderRow, lstHighlighting,
                  Row({Buddy(QStringLiteral("E&xtension:"), cmbHlExtension), cmbHlExtension,
                       Buddy(QStringLiteral("Highlight&er:"), cmbHighlighter), cmbHighlighter,
                       btnAddHighlighting, btnRemoveHighlighting})});
}

void TSyntaxHighlightingPage::Load() {
  const TOptions &o = Options();
  edHighlightingFolder->setText(o.Folders.Highlighting);
  // textChanged already triggers a rescan when the text differs; this explicit call covers a load
  // where the folder text did not change.
  updateHighlighters();
  lstHighlighting->clear();
  // Rows follow the map's iteration order, one row per key.
  for (auto it = o.Highlighting.cbegin(); it != o.Highlighting.cend(); ++it)
    lstHighlighting->addTopLevelItem(new QTreeWidgetItem({it.key(), it.value()}));
}

void TSyntaxHighlightingPage::Save() {
  TOptions &o = Options();
  StoreDataFolder(o.Folders.Highlighting, edHighlightingFolder->text());
  // The map is cleared and refilled from the rows, so a removed row drops its extension from the
  // options.
  o.Highlighting.clear();
  for (int i = 0; i < lstHighlighting->topLevelItemCount(); ++i) {
    const QTreeWidgetItem *item = lstHighlighting->topLevelItem(i);
    o.Highlighting.insert(item->text(0), item->text(1));
  }
}

void TSyntaxHighlightingPage::updateHighlighters() {
  const QString current = cmbHighlighter->currentText();
  cmbHighlighter->clear();
  // A folder that does not exist lists nothing, which leaves the combo empty and Add disabled.
  const QDir folder(edHighlightingFolder->text());
  for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*.syn")}, QDir::Files, QDir::Name))
    cmbHighlighter->addItem(file.fileName()); // the map names files, as the documents load them
  // The previous choice stays selected when the new folder still holds that file; otherwise
  // findText gives -1 and nothing is selected.
  cmbHighlighter->setCurrentIndex(cmbHighlighter->findText(current));
}

void TSyntaxHighlightingPage::addHighlighting() {
  QString ext = cmbHlExtension->currentText().trimmed();
  // ".CPP" and "cpp" both become "cpp", so rows are keyed by the lowercase extension without its
  // dot.
  if (ext.startsWith(QLatin1Char('.')))
    ext.remove(0, 1);
  ext = ext.toLower();
  if (ext.isEmpty() || cmbHighlighter->currentIndex() < 0)
    return;
  // Walks backwards so that removing a row does not shift the rows still to be checked; any row
  // matching regardless of case is replaced, even one loaded in mixed case.
  for (int i = lstHighlighting->topLevelItemCount() - 1; i >= 0; --i)
    if (lstHighlighting->topLevelItem(i)->text(0).toLower() == ext)
      delete lstHighlighting->takeTopLevelItem(i);
  lstHighlighting->addTopLevelItem(new QTreeWidgetItem({ext, cmbHighlighter->currentText()}));
  // Both inputs are cleared after adding, which disables Add again through updateButtons.
  cmbHlExtension->setCurrentText(QString());
  cmbHighlighter->setCurrentIndex(-1);
}
