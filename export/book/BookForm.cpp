/*
 * An address-book dialog over a TContactList model: the tree view shows and selects contacts,
 * toolbar actions and keys insert, add, remove, edit and import them, and the edit panel writes
 * typed text straight into the first selected contact. The close event and done() both save the
 * list first and keep the dialog open when saving reports an error. Insert joins the selected
 * addresses into m_result and, in OnTop mode, also hands them to InsertText before closing.
 * m_filling tells the panel's own refills apart from typing.
 */
#include "export/book/BookForm.h"

#include "core/Messages.h"
#include "export/book/AddressImport.h"
#include "export/book/ContactList.h"
#include "settings/Options.h"
#include "storage/encoding/TextEncoding.h"
#include "storage/ui/DialogPlacement.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

#include <cmath>

namespace {
// A new contact starts with this address, selected in the field so typing replaces it.
const QString kPlaceholder = QStringLiteral("someone@example.com");
// Files above 64 MiB are refused before anything is read.
const qint64 kMaxImportSize = 64 * 1024 * 1024;
} // namespace

TfrmBook::TfrmBook(TContactList &contacts, TMode mode, QWidget *parent)
    : QDialog(parent), m_contacts(contacts), m_mode(mode) {
  setObjectName(QStringLiteral("frmBook"));
  setWindowTitle(QStringLiteral("Address Book"));
  setSizeGripEnabled(true);
  setMinimumSize(250, 200);
  resize(420, 320);
  if (mode == TMode::OnTop) {
    // A tool window of the main window: above it, never modal.
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
  }

  auto *bar = new QToolBar(this);
  bar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // The hint is split at its first "|": before it the tool tip, after it the status tip; without
  // one the text is the tool tip and the whole hint the status tip. Low priority hides the text
  // beside the icon in this toolbar style.
  auto action = [&](const char *icon, const QString &text, const QString &hint, bool showText) {
    QAction *a = bar->addAction(QIcon::fromTheme(QString::fromLatin1(icon)), text);
    a->setIconText(text); // keeps the "..." of "Import..."
    const int bar = hint.indexOf(u'|');
    a->setToolTip(bar >= 0 ? hint.left(bar) : text);
    a->setStatusTip(bar >= 0 ? hint.mid(bar + 1) : hint);
    a->setPriority(showText ? QAction::NormalPriority : QAction::LowPriority);
    return a;
  };
  actInsert = action("go-next", QStringLiteral("Insert"),
                     QStringLiteral("Insert|Insert the selected addresses"), true);
  actAdd =
      action("list-add", QStringLiteral("Add"), QStringLiteral("Add|Add new contact to the list"), false);
  actRemove = action("list-remove", QStringLiteral("Remove"),
                     QStringLiteral("Remove|Remove the selected e-mail address from the list"), false);
  actEdit = action(
      "document-edit", QStringLiteral("Edit"),
      QStringLiteral("Edit|Click this to change the information for the selected e-mail address"), false);
  actEdit->setCheckable(true);
  actImport = action("document-import", QStringLiteral("Import..."),
                     QStringLiteral("Import|Import addresses from a file"), true);
  actClose = action("window-close", QStringLiteral("Close"), QStringLiteral("Close|Close this window"), true);
  connect(actInsert, &QAction::triggered, this, &TfrmBook::Insert);
  connect(actAdd, &QAction::triggered, this, &TfrmBook::Add);
  connect(actRemove, &QAction::triggered, this, &TfrmBook::Remove);
  // Toggling the action shows or hides the panel; SetEditing itself only sets the check when it
  // differs, which ends the toggled round trip.
  connect(actEdit, &QAction::toggled, this, &TfrmBook::SetEditing);
  connect(actImport, &QAction::triggered, this, &TfrmBook::Import);
  connect(actClose, &QAction::triggered, this, &QDialog::close);

  lstContacts = new QTreeView(this);
  lstContacts->setObjectName(QStringLiteral("lstContacts"));
  lstContacts->setToolTip(QStringLiteral("The list of contacts"));
  lstContacts->setRootIsDecorated(false);
  lstContacts->setUniformRowHeights(true);
  lstContacts->setSelectionBehavior(QAbstractItemView::SelectRows);
  lstContacts->setSelectionMode(QAbstractItemView::ExtendedSelection);
  lstContacts->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstContacts->setModel(&m_contacts);
  lstContacts->header()->setSectionsClickable(true);
  lstContacts->header()->setStretchLastSection(false);
  // Lets eventFilter turn Return, Enter and Delete in the list into Insert and Remove.
  lstContacts->installEventFilter(this);
  connect(lstContacts->selectionModel(), &QItemSelectionModel::selectionChanged, this,
          &TfrmBook::selectionChanged);
  connect(lstContacts, &QTreeView::doubleClicked, this, &TfrmBook::Insert);
  connect(lstContacts->header(), &QHeaderView::sectionClicked, this, &TfrmBook::headerClicked);

  m_separator = new QFrame(this);
  m_separator->setFrameShape(QFrame::HLine);
  m_separator->setFrameShadow(QFrame::Sunken);
  m_panel = new QWidget(this);
  edAddress = new QLineEdit;
  edAddress->setObjectName(QStringLiteral("edAddress"));
  edAddress->setToolTip(QStringLiteral("Type the e-mail address for the selected contact"));
  edDescription = new QLineEdit;
  edDescription->setObjectName(QStringLiteral("edDescription"));
  edDescription->setToolTip(QStringLiteral("Type the contact description"));
  auto *form = new QFormLayout(m_panel);
  form->setContentsMargins(0, 0, 0, 0);
  auto *lblAddress = new QLabel(QStringLiteral("E-mail addr&ess:"));
  lblAddress->setBuddy(edAddress);
  auto *lblDescription = new QLabel(QStringLiteral("&Description:"));
  lblDescription->setBuddy(edDescription);
  form->addRow(lblAddress, edAddress);
  form->addRow(lblDescription, edDescription);
  // While selectionChanged refills the fields m_filling is set, so those setText calls write
  // nothing back; with no selection firstSelected passes -1.
  connect(edAddress, &QLineEdit::textChanged, this, [this](const QString &text) {
    if (!m_filling)
      m_contacts.SetAddress(firstSelected(), text);
  });
  connect(edDescription, &QLineEdit::textChanged, this, [this](const QString &text) {
    if (!m_filling)
      m_contacts.SetDescription(firstSelected(), text);
  });

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(bar);
  layout->addWidget(lstContacts, 1);
  layout->addSpacing(10);
  layout->addWidget(m_separator);
  layout->addWidget(m_panel);
  // The panel starts hidden and the action unchecked.
  SetEditing(false);
  if (m_contacts.rowCount() > 0)
    lstContacts->setCurrentIndex(m_contacts.index(0, 0));
  lstContacts->setFocus();
}

QString TfrmBook::ImportFilters() {
  // The HTML entry repeats its patterns in its name; only the last parenthesised list acts as the
  // filter.
  return QStringLiteral("Text Files (*.txt);;Comma Separated Values (*.csv);;HTML (*.htm, *.html) (*.htm "
                        "*.html);;All Files (*)");
}

void TfrmBook::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // Columns are fitted once the viewport has its shown width.
  CentreOnMainWindow(this);
  fitColumns();
}

void TfrmBook::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  fitColumns();
}

void TfrmBook::fitColumns() {
  const int width = lstContacts->viewport()->width();
  // Example: a 400 px viewport gives 192 and 208 px.
  lstContacts->setColumnWidth(0, int(std::lround(width * 0.48)));
  lstContacts->setColumnWidth(1, int(std::lround(width * 0.52)));
}

void TfrmBook::SetEditing(bool on) {
  if (actEdit->isChecked() != on)
    actEdit->setChecked(on);
  m_panel->setVisible(on);
  m_separator->setVisible(on);
}

QList<int> TfrmBook::selectedRows() const {
  QList<int> rows;
  for (const QModelIndex &i : lstContacts->selectionModel()->selectedRows())
    rows.append(i.row());
  // Sorted ascending, so firstSelected is the topmost selected row whatever order the rows were
  // picked in.
  std::sort(rows.begin(), rows.end());
  return rows;
}

int TfrmBook::firstSelected() const {
  const QList<int> rows = selectedRows();
  return rows.isEmpty() ? -1 : rows.first();
}

void TfrmBook::selectionChanged() {
  const int row = firstSelected();
  m_filling = true;
  edAddress->setText(row >= 0 ? m_contacts.Contacts().at(row).address : QString());
  edDescription->setText(row >= 0 ? m_contacts.Contacts().at(row).description : QString());
  m_filling = false;
}

void TfrmBook::Insert() {
  QStringList addresses;
  for (int row : selectedRows())
    addresses.append(m_contacts.Contacts().at(row).address);
  // Example: two selected rows give "a@x, b@y"; no selection gives an empty string.
  m_result = addresses.join(QStringLiteral(", "));
  if (m_mode == TMode::OnTop && InsertText)
    InsertText(m_result);
  // close() leads to closeEvent, which saves and may keep the dialog open.
  close();
}

void TfrmBook::Add() {
  m_contacts.Append({kPlaceholder, QString()});
  // Selects the new last row alone, so selectionChanged fills the panel with the placeholder
  // before it gets the focus.
  const QModelIndex index = m_contacts.index(m_contacts.rowCount() - 1, 0);
  lstContacts->setCurrentIndex(index);
  lstContacts->selectionModel()->select(index,
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  SetEditing(true);
  edAddress->setFocus();
  edAddress->selectAll();
}

void TfrmBook::Remove() {
  const QList<int> rows = selectedRows();
  if (rows.isEmpty())
    return;
  // Nothing is removed unless the user answers Yes.
  if (ShowMessage(QStringLiteral("Are you sure you want to remove the selected contact(s)?"),
                  MsgKind::Confirmation, MsgButtons::YesNo) != MsgResult::Yes)
    return;
  m_contacts.RemoveRows(rows);
  // Reselecting the current row after removal makes selectionChanged refill the panel with a row
  // that still exists.
  const QModelIndex current = lstContacts->currentIndex();
  if (current.isValid())
    lstContacts->selectionModel()->select(current,
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TfrmBook::headerClicked(int section) {
  const QString question =
      section == 0 ? QStringLiteral("Sort by addresses?") : QStringLiteral("Sort by descriptions?");
  // Sorts only after the user confirms; the section number picks the column.
  if (ShowMessage(question, MsgKind::Confirmation, MsgButtons::YesNo) == MsgResult::Yes)
    m_contacts.Sort(section);
}

void TfrmBook::Import() {
  QFileDialog dialog(this, QStringLiteral("Import Address Book "));
  dialog.setNameFilter(ImportFilters());
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  const QString name = dialog.selectedFiles().first();
  QFile file(name);
  // The size is read from the file name before opening, so an oversized file is never read.
  if (file.size() > kMaxImportSize) {
    ShowMessage(QStringLiteral("%1\r\nThe file is too large to import.").arg(EscapeAmpersands(name)),
                MsgKind::Error);
    return;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    ShowMessage(QStringLiteral("%1\r\n%2").arg(EscapeAmpersands(name), file.errorString()), MsgKind::Error);
    return;
  }
  // peek reads the first four bytes without consuming them, so readAll still hands the decoder the
  // whole file.
  quint8 encoding = DetectTextEncodingBytes(file.peek(4));
  const QString text = DecodePlainText(file.readAll(), encoding, ConfiguredCodePages());
  // Every address found is appended with an empty description; already present addresses are added
  // again.
  for (const QString &address : ScanAddresses(text))
    m_contacts.Append({address, QString()});
}

bool TfrmBook::save() {
  // An empty error string means the save succeeded.
  const QString error = m_contacts.Save(Options().AnsiCodePage);
  if (error.isEmpty())
    return true;
  ShowMessage(error, MsgKind::Error);
  return false;
}

void TfrmBook::closeEvent(QCloseEvent *event) {
  // Ignoring the event keeps the dialog open with the unsaved list.
  if (!save()) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TfrmBook::done(int result) {
  // Esc and the modal ends come here without a close event.
  if (!save())
    return;
  QDialog::done(result);
}

bool TfrmBook::eventFilter(QObject *watched, QEvent *event) {
  // Return or Enter inserts and Delete removes; both keys are consumed so the view never sees
  // them.
  if (watched == lstContacts && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Insert();
      return true;
    }
    if (key == Qt::Key_Delete) {
      Remove();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}
