/*
 * Implements the encoding dialog as one radio button per code from EncodingAnsi to EncodingUtf8.
 * Each button's id in the group is its code, so the checked id is the answer. Double-clicking a
 * button checks it and accepts at once. ChooseEncoding runs the dialog modally unless a
 * replacement chooser is installed, and a rejected dialog gives nothing.
 */
#include "storage/ui/EncodingDialog.h"

#include "storage/encoding/TextEncoding.h"
#include "storage/ui/DialogPlacement.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmFileType::TfrmFileType(const QString &caption, quint8 code, QWidget *parent)
    : QDialog(parent, Qt::Tool), m_group(new QButtonGroup(this)) {
  setWindowTitle(caption);
  auto *box = new QGroupBox(QStringLiteral("Select file encoding"), this);
  auto *items = new QVBoxLayout(box);
  for (quint8 c = EncodingAnsi; c <= EncodingUtf8; ++c) {
    auto *item = new QRadioButton(EncodingName(c), box);
    // The filter lets eventFilter see double-clicks on each button.
    item->installEventFilter(this);
    m_group->addButton(item, c);
    items->addWidget(item);
  }
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(box);
  layout->addWidget(buttons);
  // A code with no button checks ANSI instead, so one button is always checked and Encoding()
  // never casts the -1 that checkedId() returns for no selection.
  SetEncoding(code);
  CentreOnMainWindow(this);
}

quint8 TfrmFileType::Encoding() const { return quint8(m_group->checkedId()); }

void TfrmFileType::SetEncoding(quint8 code) {
  if (QAbstractButton *b = m_group->button(code))
    b->setChecked(true);
  else
    m_group->button(EncodingAnsi)->setChecked(true);
}

bool TfrmFileType::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::MouseButtonDblClick) {
    if (auto *b = qobject_cast<QAbstractButton *>(watched)) {
      b->setChecked(true);
      accept();
      // Returning true consumes the double-click after the dialog has accepted.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

namespace {
TEncodingChooser &chooser() {
  static TEncodingChooser c;
  return c;
}
} // namespace

std::optional<quint8> ChooseEncoding(const QString &caption, quint8 code) {
  // An installed chooser replaces the dialog entirely, and its empty answer also means cancelled.
  if (chooser())
    return chooser()(caption, code);
  TfrmFileType dialog(caption, code);
  if (dialog.exec() != QDialog::Accepted)
    return std::nullopt;
  return dialog.Encoding();
}

TEncodingChooser SetEncodingChooser(TEncodingChooser c) { return std::exchange(chooser(), std::move(c)); }
