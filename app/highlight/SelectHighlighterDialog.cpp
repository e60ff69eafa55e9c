/*
 * Builds the Select Highlighter dialog and keeps the options' map from file extensions to
 * highlighters. The list always has "(None)" in row 0, followed by the folder's *.syn files in
 * name order. Chosen reads the selection by row, and Associate reads the check box, which only
 * counts while enabled.
 */
#include "app/highlight/SelectHighlighterDialog.h"

#include "settings/Options.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Always row 0; Chosen tests the row, not this text.
const QString kNone = QStringLiteral("(None)");
}

TfrmSelectHighlighter::TfrmSelectHighlighter(QWidget *parent, const QString &folder, const QString &current,
                                             const QString &extension)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmSelectHighlighter"));
  setWindowTitle(QStringLiteral("Select Highlighter"));
  lstHighlighters = new QListWidget(this);
  lstHighlighters->setObjectName(QStringLiteral("lstHighlighters"));
  auto *label = new QLabel(QStringLiteral("Av&ailable syntax highlighters:"), this);
  label->setBuddy(lstHighlighters);
  lstHighlighters->addItem(kNone);
  // Plain files only, sorted by name; a missing folder leaves just "(None)".
  for (const QFileInfo &file : QDir(folder).entryInfoList({QStringLiteral("*.syn")}, QDir::Files, QDir::Name))
    lstHighlighters->addItem(file.fileName());
  // MatchFixedString ignores letter case unless told otherwise, so "C.SYN" finds "c.syn"; an empty
  // or unknown name selects "(None)".
  const auto found = current.isEmpty() ? QList<QListWidgetItem *>()
                                       : lstHighlighters->findItems(current, Qt::MatchFixedString);
  lstHighlighters->setCurrentItem(found.isEmpty() ? lstHighlighters->item(0) : found.first());

  chkAssociate =
      new QCheckBox(QStringLiteral("Associate with current file extension (*.%1)").arg(extension), this);
  chkAssociate->setObjectName(QStringLiteral("chkAssociate"));
  // Associate also checks this, so a box that is checked but disabled never counts.
  chkAssociate->setEnabled(!extension.isEmpty());
  chkAssociate->setChecked(false);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Double-clicking a row accepts with that row current.
  connect(lstHighlighters, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(lstHighlighters);
  layout->addWidget(chkAssociate);
  layout->addWidget(buttons);
  lstHighlighters->setFocus();
}

QString TfrmSelectHighlighter::Chosen() const {
  const QListWidgetItem *item = lstHighlighters->currentItem();
  // Empty for row 0 and also when nothing is current.
  return !item || lstHighlighters->row(item) == 0 ? QString() : item->text();
}

bool TfrmSelectHighlighter::Associate() const {
  return chkAssociate->isEnabled() && chkAssociate->isChecked();
}

void AssociateHighlighter(const QString &extension, const QString &highlighter) {
  if (extension.isEmpty())
    return;
  auto &map = Options().Highlighting;
  // QMap::erase returns the next entry, so removing "TXT" and "txt" for "txt" does not skip an
  // entry; kept entries are stepped past with std::next.
  for (auto it = map.begin(); it != map.end();)
    it = it.key().compare(extension, Qt::CaseInsensitive) == 0 ? map.erase(it) : std::next(it);
  // An empty highlighter only removes entries, so associating "(None)" clears the extension.
  if (!highlighter.isEmpty())
    map.insert(extension, highlighter);
}
