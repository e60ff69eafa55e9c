/*
 * Shows a paragraph dialog that applies each change live to the selected paragraphs and settles
 * them when it closes. The constructor records each selected block's format and the first block's
 * number. Fill then loads the controls. From then on, each control change writes only its own
 * field into every noted block and counts the undo steps this adds. done() first runs Restore,
 * which undoes those steps and rewrites any format that still differs from the one recorded. It
 * then either stops there (cancel or Tabs) or runs Commit, which writes every changed field again
 * as a single undo group. onChange, when set, is called after each live write.
 */
#include "editor/formatting/dialogs/ParagraphDialog.h"

#include "editor/control/RichEditPro.h"
#include "editor/formatting/FormatLimits.h"
#include "editor/formatting/MeasureUnit.h"
#include "editor/formatting/ParaAttributes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// The list's entries in order, with the alignment each stands for.
constexpr TParaAlignment kAlignments[] = {paLeftJustify, paCenter, paRightJustify, paJustify};

// A distance box in the dialog's unit, with a range of ±kMaxDistancePoints converted to that unit
// and steps of a quarter unit.
QDoubleSpinBox *DistanceBox(int unit, const char *name, QWidget *parent) {
  auto *box = new QDoubleSpinBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setDecimals(2);
  box->setSingleStep(0.25);
  const double limit = PointsToUnit(kMaxDistancePoints, unit);
  box->setRange(-limit, limit);
  box->setSuffix(UnitSuffix(unit));
  return box;
}

// A whole-point box from 0 to 100 pt, used for the space before and after a paragraph.
QSpinBox *PointsBox(const char *name, QWidget *parent) {
  auto *box = new QSpinBox(parent);
  box->setObjectName(QLatin1String(name));
  box->setRange(0, 100);
  box->setSuffix(QStringLiteral(" pt"));
  return box;
}

} // namespace

TParaFormatDlg::TParaFormatDlg(TRichEditPro *editor, int unit, QWidget *parent)
    : QDialog(parent), m_editor(editor), m_unit(unit) {
  setObjectName(QStringLiteral("ParaFormatDlg"));
  setWindowTitle(QStringLiteral("Paragraph"));

  cbAlignment = new QComboBox(this);
  cbAlignment->setObjectName(QStringLiteral("cbAlignment"));
  cbAlignment->addItems({QStringLiteral("Left"), QStringLiteral("Centered"), QStringLiteral("Right"),
                         QStringLiteral("Justified")});
  auto *top = new QFormLayout;
  top->addRow(QStringLiteral("Alignm&ent:"), cbAlignment);

  auto *indents = new QGroupBox(QStringLiteral("Indentation"), this);
  edLeft = DistanceBox(unit, "edLeft", indents);
  edRight = DistanceBox(unit, "edRight", indents);
  edFirst = DistanceBox(unit, "edFirst", indents);
  auto *indentForm = new QFormLayout(indents);
  indentForm->addRow(QStringLiteral("&Left: "), edLeft);
  indentForm->addRow(QStringLiteral("&Right: "), edRight);
  indentForm->addRow(QStringLiteral("&First line: "), edFirst);

  auto *spacing = new QGroupBox(QStringLiteral("Spacing"), this);
  edBefore = PointsBox("edBefore", spacing);
  edAfter = PointsBox("edAfter", spacing);
  cbLineSpacing = new QComboBox(spacing);
  cbLineSpacing->setObjectName(QStringLiteral("cbLineSpacing"));
  cbLineSpacing->addItems({QStringLiteral("Single"), QStringLiteral("1.5 lines"), QStringLiteral("Double"),
                           QStringLiteral("At least"), QStringLiteral("Exactly"),
                           QStringLiteral("Multiple")});
  edAt = new QDoubleSpinBox(spacing);
  edAt->setObjectName(QStringLiteral("edAt"));
  edAt->setRange(0, 100);
  lblAt = new QLabel(QStringLiteral("A&t:"), spacing);
  lblAt->setBuddy(edAt);
  auto *spacingForm = new QFormLayout(spacing);
  spacingForm->addRow(QStringLiteral("&Before:"), edBefore);
  spacingForm->addRow(QStringLiteral("&After: "), edAfter);
  spacingForm->addRow(QStringLiteral("Li&ne spacing: "), cbLineSpacing);
  spacingForm->addRow(lblAt, edAt);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Tabs sets m_tabs and rejects, so the live changes are restored through done() exactly as on
  // Cancel.
  btnTabs = buttons->addButton(QStringLiteral("&Tabs..."), QDialogButtonBox::ResetRole);
  btnTabs->setObjectName(QStringLiteral("btnTabs"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(btnTabs, &QPushButton::clicked, this, [this] {
    m_tabs = true;
    reject();
  });

  auto *page = new QGroupBox(QStringLiteral("Indents and Spacing"), this);
  auto *pageLayout = new QVBoxLayout(page);
  pageLayout->addLayout(top);
  pageLayout->addWidget(indents);
  pageLayout->addWidget(spacing);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(page);
  layout->addWidget(buttons);

  // Note each selected paragraph as it is.
  const QTextCursor c = editor->textCursor();
  // The selection is kept so that Restore can put the cursor back after undoing.
  m_selection = c;
  QTextDocument *doc = editor->document();
  const QTextBlock first = doc->findBlock(c.selectionStart());
  const QTextBlock last = doc->findBlock(c.selectionEnd());
  // The first block is kept by number and found again in WriteFields and Restore. The count of
  // recorded formats fixes how many blocks the dialog works on.
  m_firstBlock = first.blockNumber();
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    m_noted.append(b.blockFormat());
    if (b == last)
      break;
  }
  // Fill runs before any signal is connected, and m_live is set only at the end, so loading writes
  // nothing into the editor.
  Fill();

  connect(cbAlignment, &QComboBox::currentIndexChanged, this, [this] { Changed(fAlignment); });
  connect(edLeft, &QDoubleSpinBox::valueChanged, this, [this] { Changed(fLeft); });
  connect(edRight, &QDoubleSpinBox::valueChanged, this, [this] { Changed(fRight); });
  connect(edFirst, &QDoubleSpinBox::valueChanged, this, [this] { Changed(fFirst); });
  connect(edBefore, &QSpinBox::valueChanged, this, [this] { Changed(fBefore); });
  connect(edAfter, &QSpinBox::valueChanged, this, [this] { Changed(fAfter); });
  connect(cbLineSpacing, &QComboBox::currentIndexChanged, this, [this](int rule) {
    SetAtMode(rule);
    Changed(fSpacing);
  });
  connect(edAt, &QDoubleSpinBox::valueChanged, this, [this] { Changed(fSpacing); });
  m_live = true;
}

// The left box shows FirstIndent plus LeftIndent, and the first-line box shows that value
// subtracted from FirstIndent. For example, FirstIndent 36 and LeftIndent -18 show 18 in both
// boxes. An alignment with no list entry leaves the list's index as it was.
void TParaFormatDlg::Fill() {
  TRxParaAttributes &p = m_editor->Paragraph();
  const double first = p.FirstIndent();
  const double left = first + p.LeftIndent();
  edLeft->setValue(PointsToUnit(left, m_unit));
  edRight->setValue(PointsToUnit(p.RightIndent(), m_unit));
  edFirst->setValue(PointsToUnit(first - left, m_unit));
  const int alignment = int(p.Alignment());
  for (int i = 0; i < 4; ++i)
    if (int(kAlignments[i]) == alignment)
      cbAlignment->setCurrentIndex(i);
  const QTextBlockFormat f = p.Format();
  edBefore->setValue(int(WholePoints(PixelsToPoints(f.topMargin()))));
  edAfter->setValue(int(WholePoints(PixelsToPoints(f.bottomMargin()))));
  const int rule = int(p.LineSpacingRule());
  cbLineSpacing->setCurrentIndex(rule);
  // The mode is set before the value, so the value is shown with the decimals of its rule.
  SetAtMode(rule);
  edAt->setValue(p.LineSpacing());
}

// The value is saved and edAt's signals are blocked, so changing the decimals does not count as a
// spacing change. The saved value is then set again and rounded to the new decimals: for example,
// 1.5 becomes 2 when switching from Multiple to a points rule.
void TParaFormatDlg::SetAtMode(int rule) {
  const bool on = rule >= lsAtLeast;
  lblAt->setEnabled(on);
  edAt->setEnabled(on);
  const double value = edAt->value();
  const QSignalBlocker quiet(edAt);
  if (rule == lsMultiple) {
    edAt->setSuffix(QString());
    edAt->setDecimals(1);
    edAt->setSingleStep(0.5);
  } else {
    edAt->setSuffix(QStringLiteral(" pt"));
    edAt->setDecimals(0);
    edAt->setSingleStep(1);
  }
  edAt->setValue(value);
}

// Each field is recorded once, for Commit. The counting connection lives only for the duration of
// this write, so edits made elsewhere are not undone by Restore.
void TParaFormatDlg::Changed(TField field) {
  if (!m_live)
    return;
  if (!m_changed.contains(field))
    m_changed.append(field);
  // Each undo step the change adds (not each command inside one).
  const QMetaObject::Connection counting = connect(m_editor->document(), &QTextDocument::undoCommandAdded, this,
                                                    [this] { ++m_undoSteps; });
  WriteFields({field});
  disconnect(counting);
  if (onChange)
    onChange();
}

// Writes the boxes' values of these fields into every selected paragraph,
// in one step; the other values of each paragraph stay its own.
void TParaFormatDlg::WriteFields(const QList<TField> &fields) {
  // Blocks are found again from the recorded range. If either end no longer exists, or the
  // editor's protection refuses a paragraph format change over the range, nothing is written.
  QTextDocument *doc = m_editor->document();
  const QTextBlock first = doc->findBlockByNumber(m_firstBlock);
  const QTextBlock last = doc->findBlockByNumber(m_firstBlock + int(m_noted.size()) - 1);
  if (!first.isValid() || !last.isValid() ||
      m_editor->ProtectionRefuses(first.position(), last.position() + last.length() - 1, prSetParaFormat))
    return;
  const double left = WholePoints(UnitToPoints(edLeft->value(), m_unit));
  // This reverses Fill's split. For example, a left box of 18 and a first-line box of -18 give a
  // left margin of 18 pt and a text indent of -18 pt.
  const double firstLine = WholePoints(UnitToPoints(edFirst->value() + edLeft->value(), m_unit)) - left;
  const double right = WholePoints(UnitToPoints(edRight->value(), m_unit));
  QTextCursor edit(doc);
  edit.beginEditBlock();
  for (QTextBlock b = first; b.isValid(); b = b.next()) {
    QTextBlockFormat f = b.blockFormat();
    for (const TField field : fields) {
      switch (field) {
      case fLeft: f.setLeftMargin(PointsToPixels(left)); break;
      case fFirst: f.setTextIndent(PointsToPixels(firstLine)); break;
      case fRight: f.setRightMargin(PointsToPixels(right)); break;
      case fAlignment: {
        // AlignAbsolute keeps left and right from being swapped in right-to-left text. The table
        // follows the list's order, and the index is clamped so that -1 selects Left.
        static constexpr Qt::Alignment kQt[] = {Qt::AlignLeft | Qt::AlignAbsolute, Qt::AlignHCenter,
                                                Qt::AlignRight | Qt::AlignAbsolute, Qt::AlignJustify};
        f.setAlignment(kQt[qBound(0, cbAlignment->currentIndex(), 3)]);
        break;
      }
      case fBefore: f.setTopMargin(PointsToPixels(edBefore->value())); break;
      case fAfter: f.setBottomMargin(PointsToPixels(edAfter->value())); break;
      case fSpacing: break;
      }
    }
    edit.setPosition(b.position());
    edit.setBlockFormat(f);
    if (b == last)
      break;
  }
  edit.endEditBlock();
  // The attribute view knows how each spacing rule is kept.
  if (fields.contains(fSpacing)) {
    const int rule = cbLineSpacing->currentIndex();
    TRxParaAttributes &p = m_editor->Paragraph();
    p.SetLineSpacingRule(TLineSpacingRule(rule));
    p.SetLineSpacing(rule >= lsAtLeast ? edAt->value() : 1.0);
  }
}

// Takes the live steps back; where the undo limit left some out of reach,
// each paragraph gets its noted format again.
void TParaFormatDlg::Restore() {
  // Undoes only the counted steps, stopping early if undo runs out. Each block whose format still
  // differs from its recorded format is then rewritten. The edit block is opened on the first such
  // block, so a full undo adds no new step.
  for (; m_undoSteps > 0 && m_editor->CanUndo(); --m_undoSteps)
    m_editor->Undo();
  m_editor->setTextCursor(m_selection);
  QTextDocument *doc = m_editor->document();
  QTextCursor edit(doc);
  bool editing = false;
  QTextBlock b = doc->findBlockByNumber(m_firstBlock);
  for (const QTextBlockFormat &noted : m_noted) {
    if (!b.isValid())
      break;
    if (b.blockFormat() != noted) {
      if (!editing) {
        edit.beginEditBlock();
        editing = true;
      }
      edit.setPosition(b.position());
      edit.setBlockFormat(noted);
    }
    b = b.next();
  }
  if (editing)
    edit.endEditBlock();
  m_undoSteps = 0;
}

// What the user changed, applied again as one undo step.
void TParaFormatDlg::Commit() {
  // With nothing changed, nothing is written and no undo group is made. Otherwise Restore runs
  // first, so the one group replaces the live steps.
  if (m_changed.isEmpty())
    return;
  Restore();
  m_editor->BeginUndoGroup();
  WriteFields(m_changed);
  m_editor->EndUndoGroup();
}

// m_live is cleared first, so no control change can write again while the result is being settled.
void TParaFormatDlg::done(int result) {
  m_live = false;
  if (result == QDialog::Accepted)
    Commit();
  else
    Restore();
  QDialog::done(result);
}
