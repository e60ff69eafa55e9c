/*
 * Edits a catalog link in a modal dialog: name, location with a browse button, file or folder, the
 * folder's file mask and a default action. The constructor fills the widgets from the given link,
 * Refresh keeps the enabled states of the mask and OK in step with the fields, Browse fills
 * location and name from a file or folder picker, and Result turns the widgets back into a link.
 * Execute writes that result into the caller's link only when OK closes the dialog.
 */
#include "organizers/catalogs/LinkDialog.h"

#include "storage/ui/FileDialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {
// Same order as the action combo's items, so a combo index maps to the stored action word.
const QStringList kActions = {QStringLiteral("open"), QStringLiteral("execute"), QStringLiteral("insert")};
} // namespace

QString BrowseForCatalogFolder(QWidget *parent, const QString &start) {
  // Uses Qt's own folder dialog, not the platform's, opened at the given start path.
  return QFileDialog::getExistingDirectory(parent, QStringLiteral("Directories:"), start,
                                           QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
}

TfrmLink::TfrmLink(const QString &caption, const TCatalogLink &link, QWidget *parent)
    : QDialog(parent), m_action(link.action), m_name(new QLineEdit(link.name)),
      m_location(new QLineEdit(link.location)), m_browse(new QPushButton(QStringLiteral("..."))),
      m_file(new QRadioButton(QStringLiteral("&File"))),
      m_folder(new QRadioButton(QStringLiteral("F&older"))), m_mask(new QComboBox),
      m_actionList(new QComboBox) {
  setWindowTitle(caption);
  setObjectName(QStringLiteral("frmLink"));
  m_name->setObjectName(QStringLiteral("edName"));
  m_location->setObjectName(QStringLiteral("edLocation"));
  m_browse->setObjectName(QStringLiteral("btnBrowse"));
  m_file->setObjectName(QStringLiteral("radFile"));
  m_folder->setObjectName(QStringLiteral("radFolder"));
  m_mask->setObjectName(QStringLiteral("cmbMask"));
  m_actionList->setObjectName(QStringLiteral("cmbAction"));
  m_mask->setEditable(true);
  m_mask->addItems({"*.*", "*.txt", "*.rtf", "*.doc", "*.etf", "*.txt;*.rtf;*.doc;*.etf"});
  // An empty mask shows "*.*", the match-all entry that Result turns back into an empty mask.
  m_mask->setEditText(link.mask.isEmpty() ? QStringLiteral("*.*") : link.mask);
  m_actionList->addItems({QStringLiteral("Open with Scribora"),
                          QStringLiteral("Execute according to associations"),
                          QStringLiteral("Insert into the active document")});
  // An action outside the three gives index -1, so no item is chosen; Result then keeps the
  // original action from m_action.
  m_actionList->setCurrentIndex(int(kActions.indexOf(link.action)));

  auto *form = new QFormLayout;
  form->addRow(QStringLiteral("&Name:"), m_name);
  auto *loc = new QHBoxLayout;
  loc->addWidget(m_location, 1);
  loc->addWidget(m_browse);
  auto *locLabel = new QLabel(QStringLiteral("&Location:"));
  // The buddy lets the "&Location:" shortcut move focus to the location field.
  locLabel->setBuddy(m_location);
  form->addRow(locLabel, loc);
  auto *kind = new QHBoxLayout;
  kind->addWidget(m_file);
  kind->addWidget(m_folder);
  kind->addStretch(1);
  form->addRow(QStringLiteral("Link to"), kind);
  form->addRow(QStringLiteral("File &mask:"), m_mask);
  form->addRow(QStringLiteral("Default &action:"), m_actionList);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  m_ok = buttons->button(QDialogButtonBox::Ok);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  const QFileInfo target(link.location);
  (target.exists() && target.isDir() ? m_folder : m_file)->setChecked(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(m_browse, &QPushButton::clicked, this, &TfrmLink::Browse);
  connect(m_name, &QLineEdit::textChanged, this, &TfrmLink::Refresh);
  connect(m_location, &QLineEdit::textChanged, this, &TfrmLink::Refresh);
  connect(m_folder, &QRadioButton::toggled, this, &TfrmLink::Refresh);
  // Called once here so the enabled states match the filled fields before any signal fires.
  Refresh();
  resize(440, sizeHint().height());
}

void TfrmLink::Refresh() {
  // The mask applies only to folder links, so it is disabled while File is chosen.
  m_mask->setEnabled(m_folder->isChecked());
  // OK needs both a name and a location.
  m_ok->setEnabled(!m_name->text().isEmpty() && !m_location->text().isEmpty());
}

void TfrmLink::Browse() {
  if (m_file->isChecked()) {
    // Only the first chosen file is used, and its file name becomes the link name.
    const TOpenDialogResult r = RunOpenDialog(QStringLiteral("Open"));
    if (r.files.isEmpty())
      return;
    m_location->setText(r.files.first());
    m_name->setText(QFileInfo(r.files.first()).fileName());
  } else {
    const QString folder = BrowseForCatalogFolder(this, m_location->text());
    if (folder.isEmpty())
      return;
    // cleanPath drops a trailing separator so fileName gives the last folder; a root such as "/"
    // has an empty file name, so the whole path becomes the name.
    const QString path = QDir::toNativeSeparators(QDir::cleanPath(folder));
    m_location->setText(path);
    const QString last = QFileInfo(path).fileName();
    m_name->setText(last.isEmpty() ? path : last);
  }
}

TCatalogLink TfrmLink::Result() const {
  TCatalogLink link;
  link.name = m_name->text();
  link.location = m_location->text();
  const QString mask = m_mask->currentText();
  // Example: a folder with mask "*.txt" keeps "*.txt"; a file link, or a folder with "*.*", gets
  // an empty mask.
  link.mask = m_file->isChecked() || mask == QLatin1String("*.*") ? QString() : mask;
  const int i = m_actionList->currentIndex();
  // With no item chosen the index is -1 and the action the dialog started with is kept.
  link.action = i >= 0 && i < kActions.size() ? kActions[i] : m_action;
  return link;
}

bool TfrmLink::Execute(QWidget *parent, const QString &caption, TCatalogLink &link) {
  // The dialog lives on the stack and runs modally; the link is left untouched on Cancel.
  TfrmLink dialog(caption, link, parent);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  link = dialog.Result();
  return true;
}
