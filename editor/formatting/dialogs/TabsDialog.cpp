/*
 * Builds and runs the Tabs dialog. The constructor copies the editor's current tab stops into the
 * list: each item's text is the position in the chosen unit, and its Qt::UserRole data is the
 * TabCode of the stop's alignment and leader. Set, Clear and Clear All only edit that list, and
 * clicking an entry copies it back into the position box and the radio buttons. Nothing reaches
 * the editor until accept. It parses and sorts the list, writes the stops in one undo group, and
 * then sets the default width.
 */
#include "editor/formatting/dialogs/TabsDialog.h"

#include "editor/control/RichEditPro.h"
#include "editor/formatting/FormatLimits.h"
#include "editor/formatting/MeasureUnit.h"
#include "editor/formatting/ParaAttributes.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

// Group ids are the captions' indexes, so checkedId() is already the alignment or leader number
// that TabCode expects. The first button starts checked, so the exclusive group never reports -1.
QGroupBox *Radios(const QString &title, const QStringList &captions, QButtonGroup *group, QWidget *parent) {
  auto *box = new QGroupBox(title, parent);
  auto *layout = new QVBoxLayout(box);
  for (int i = 0; i < captions.size(); ++i) {
    auto *radio = new QRadioButton(captions[i], box);
    group->addButton(radio, i);
    layout->addWidget(radio);
  }
  group->button(0)->setChecked(true);
  return box;
}

} // namespace

TfrmTabs::TfrmTabs(TRichEditPro *editor, int unit, QWidget *parent)
    : QDialog(parent), m_editor(editor), m_unit(unit) {
  setObjectName(QStringLiteral("frmTabs"));
  setWindowTitle(QStringLiteral("Tabs"));
  edPosition = new QLineEdit(this);
  edPosition->setObjectName(QStringLiteral("edPosition"));
  lstTabs = new QListWidget(this);
  lstTabs->setObjectName(QStringLiteral("lstTabs"));
  // This sorts by item text, so "10.00" lists above "2.00". accept sorts numerically and does not
  // rely on this order.
  lstTabs->setSortingEnabled(true);
  edDefault = new QDoubleSpinBox(this);
  edDefault->setObjectName(QStringLiteral("edDefault"));
  edDefault->setRange(0.01, 100);
  edDefault->setSingleStep(0.1);
  edDefault->setDecimals(2);
  edDefault->setSuffix(UnitSuffix(unit));
  grpAlignment = new QButtonGroup(this);
  grpLeader = new QButtonGroup(this);
  auto *alignment = Radios(QStringLiteral("Alignment"),
                           {QStringLiteral("&Left"), QStringLiteral("&Center"), QStringLiteral("&Right"),
                            QStringLiteral("&Decimal")},
                           grpAlignment, this);
  auto *leader = Radios(QStringLiteral("Leader"),
                        {QStringLiteral("&1 (none)"), QStringLiteral("&2 ......."),
                         QStringLiteral("&3 -------"), QStringLiteral("&4 ____")},
                        grpLeader, this);
  btnSet = new QPushButton(QStringLiteral("&Set"), this);
  btnClear = new QPushButton(QStringLiteral("Cl&ear"), this);
  btnClearAll = new QPushButton(QStringLiteral("Clear &All"), this);
  // With auto-default off, focusing one of these buttons does not make it the button that Enter
  // presses.
  btnSet->setAutoDefault(false);
  btnClear->setAutoDefault(false);
  btnClearAll->setAutoDefault(false);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TfrmTabs::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TfrmTabs::reject);

  auto *positionLabel = new QLabel(QStringLiteral("Tab stop position:"), this);
  positionLabel->setBuddy(edPosition);
  auto *defaultLabel = new QLabel(QStringLiteral("Default tab stop positions:"), this);
  defaultLabel->setBuddy(edDefault);
  auto *grid = new QGridLayout(this);
  grid->addWidget(positionLabel, 0, 0);
  grid->addWidget(edPosition, 1, 0);
  grid->addWidget(lstTabs, 2, 0, 3, 1);
  grid->addWidget(defaultLabel, 0, 1);
  grid->addWidget(edDefault, 1, 1);
  grid->addWidget(alignment, 2, 1);
  grid->addWidget(leader, 3, 1);
  auto *row = new QHBoxLayout;
  row->addWidget(btnSet);
  row->addWidget(btnClear);
  row->addWidget(btnClearAll);
  grid->addLayout(row, 5, 0, 1, 2);
  grid->addWidget(buttons, 6, 0, 1, 2);

  TRxParaAttributes &p = editor->Paragraph();
  for (int i = 0; i < p.TabCount(); ++i) {
    // "%.2f" writes a dot whatever the locale, and the C-locale parse in accept reads it back.
    auto *item = new QListWidgetItem(QString::asprintf("%.2f", PointsToUnit(p.Tab(i), unit)));
    item->setData(Qt::UserRole, TabCode(p.TabAlignment(i), p.TabLeader(i)));
    lstTabs->addItem(item);
  }
  edDefault->setValue(PointsToUnit(editor->DefaultTabStop(), unit));

  // Set and Clear are enabled only while the position box holds text. This runs once now and again
  // on every edit.
  const auto follow = [this] {
    const bool any = !edPosition->text().isEmpty();
    btnSet->setEnabled(any);
    btnClear->setEnabled(any);
  };
  follow();
  connect(edPosition, &QLineEdit::textChanged, this, follow);
  connect(btnSet, &QPushButton::clicked, this, &TfrmTabs::Set);
  connect(btnClear, &QPushButton::clicked, this, &TfrmTabs::Clear);
  connect(btnClearAll, &QPushButton::clicked, this, &TfrmTabs::ClearAll);
  connect(lstTabs, &QListWidget::itemClicked, this, &TfrmTabs::EntryClicked);
}

void TfrmTabs::EntryClicked() {
  const QListWidgetItem *item = lstTabs->currentItem();
  if (!item)
    return;
  edPosition->setText(item->text());
  const int code = item->data(Qt::UserRole).toInt();
  // The alignment is the remainder and the leader the quotient. For example, TabCode(2, 1) = 65537
  // gives 65537 % 65535 = 2 and 65537 / 65535 = 1. Clamping to 0..3 keeps an odd code from asking
  // for a button that does not exist.
  grpAlignment->button(qBound(0, code % kTabLeaderFactor, 3))->setChecked(true);
  grpLeader->button(qBound(0, code / kTabLeaderFactor, 3))->setChecked(true);
}

void TfrmTabs::Set() {
  const QString text = edPosition->text();
  const int code = TabCode(grpAlignment->checkedId(), grpLeader->checkedId());
  // The box's text is stored unchecked; text that is not a number is dropped in accept. An entry
  // with the same text (compared without case) only takes the new alignment and leader. Texts such
  // as "1.5" and "1.50" make two entries. Once kMaxTabStops entries exist, a new position is not
  // added.
  const QList<QListWidgetItem *> same = lstTabs->findItems(text, Qt::MatchFixedString);
  if (!same.isEmpty()) {
    same.first()->setData(Qt::UserRole, code);
  } else if (lstTabs->count() < kMaxTabStops) {
    auto *item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, code);
    lstTabs->addItem(item);
  }
  edPosition->setFocus();
}

void TfrmTabs::Clear() {
  // With no selection this deletes a null pointer, which does nothing, so only the box is emptied.
  delete lstTabs->currentItem();
  edPosition->clear();
}

void TfrmTabs::ClearAll() {
  lstTabs->clear();
  edPosition->clear();
}

void TfrmTabs::accept() {
  struct TStop {
    double points;
    int code;
  };
  QList<TStop> stops;
  for (int i = 0; i < lstTabs->count(); ++i) {
    bool ok = false;
    // Entries that fail to parse, parse to infinity or NaN, or fall outside 0..kMaxDistancePoints
    // once converted to points are skipped.
    const double value = QLocale::c().toDouble(lstTabs->item(i)->text().trimmed(), &ok);
    if (!ok || !std::isfinite(value))
      continue;
    const double points = UnitToPoints(value, m_unit);
    if (points < 0 || points > kMaxDistancePoints)
      continue;
    stops.append({points, lstTabs->item(i)->data(Qt::UserRole).toInt()});
  }
  // The sort is stable, so stops at the same point (such as "1.5" and "1.50") keep their list
  // order.
  std::stable_sort(stops.begin(), stops.end(),
                   [](const TStop &a, const TStop &b) { return a.points < b.points; });
  // Setting the count and each stop happens inside one undo group, so undo takes back the whole
  // tab set in one step.
  m_editor->BeginUndoGroup();
  TRxParaAttributes &p = m_editor->Paragraph();
  p.SetTabCount(int(stops.size()));
  for (int i = 0; i < stops.size(); ++i)
    p.SetTabStop(i, stops[i].points, stops[i].code % kTabLeaderFactor, stops[i].code / kTabLeaderFactor);
  m_editor->EndUndoGroup();
  m_editor->SetDefaultTabStop(UnitToPoints(edDefault->value(), m_unit));
  QDialog::accept();
}
