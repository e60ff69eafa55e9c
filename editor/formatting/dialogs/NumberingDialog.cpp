/*
 * Shows a dialog that picks a numbering kind, format, start number and tab distance for the
 * selected paragraphs. The constructor loads the current values from the editor's paragraph
 * attributes. ShowChoice then enables only the controls the chosen kind uses and writes the choice
 * into a read-only preview editor. Write is shared by the preview and by accept, which writes into
 * the real editor inside one undo group. m_format keeps a loaded format that the format list has
 * no entry for.
 */
#include "editor/formatting/dialogs/NumberingDialog.h"

#include "editor/control/RichEditPro.h"
#include "editor/formatting/FormatLimits.h"
#include "editor/formatting/MeasureUnit.h"
#include "editor/formatting/ParaAttributes.h"
#include "editor/formatting/TextAttributes.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>
#include <QTextBlock>
#include <QTextList>
#include <QVBoxLayout>

TfrmNumbering::TfrmNumbering(TRichEditPro *editor, int unit, QWidget *parent)
    : QDialog(parent), m_editor(editor), m_unit(unit) {
  setObjectName(QStringLiteral("frmNumbering"));
  setWindowTitle(QStringLiteral("Numbering Style"));
  cbStyle = new QComboBox(this);
  cbStyle->setObjectName(QStringLiteral("cbStyle"));
  cbStyle->addItems({QStringLiteral("(None)"), QStringLiteral("Bullets"), QStringLiteral("1, 2, 3, ..."),
                     QStringLiteral("a, b, c, ..."), QStringLiteral("A, B, C, ..."),
                     QStringLiteral("i, ii, iii, ..."), QStringLiteral("I, II, III, ...")});
  cbFormat = new QComboBox(this);
  cbFormat->setObjectName(QStringLiteral("cbFormat"));
  cbFormat->addItems(
      {QStringLiteral("x)"), QStringLiteral("(x)"), QStringLiteral("x."), QStringLiteral("x")});
  edStart = new QSpinBox(this);
  edStart->setObjectName(QStringLiteral("edStart"));
  edStart->setRange(0, kMaxNumberingStart);
  edTab = new QDoubleSpinBox(this);
  edTab->setObjectName(QStringLiteral("edTab"));
  edTab->setDecimals(2);
  edTab->setSingleStep(0.25);
  edTab->setRange(0, PointsToUnit(kMaxDistancePoints, unit));
  edTab->setSuffix(UnitSuffix(unit));

  Preview = new TRichEditPro(this);
  Preview->setObjectName(QStringLiteral("Preview"));
  // With an undo limit of 0, the preview keeps no undo history for the writes ShowChoice makes on
  // every change.
  Preview->SetUndoLimit(0);
  Preview->SetWrapTarget(wmNoWrap);
  Preview->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Preview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(13);
  Preview->document()->setDefaultFont(font);
  // The leading separator comes before the five names; ShowChoice's selection from position 1
  // skips it.
  Preview->SetText(QStringLiteral("\rFirst\rSecond\rThird\rFourth\rFifth"));
  Preview->setReadOnly(true);
  Preview->setFocusPolicy(Qt::NoFocus);
  Preview->setMinimumHeight(110);

  auto *form = new QFormLayout;
  const auto label = [this](const QString &caption, QWidget *buddy) {
    auto *l = new QLabel(caption, this);
    l->setBuddy(buddy);
    return l;
  };
  lblFormat = label(QStringLiteral("F&ormat:"), cbFormat);
  lblStart = label(QStringLiteral("St&art at:"), edStart);
  lblTab = label(QStringLiteral("Ta&b:"), edTab);
  form->addRow(label(QStringLiteral("&Style:"), cbStyle), cbStyle);
  form->addRow(lblFormat, cbFormat);
  form->addRow(lblStart, edStart);
  form->addRow(lblTab, edTab);
  form->addRow(new QLabel(QStringLiteral("Preview:"), this), Preview);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TfrmNumbering::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TfrmNumbering::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);

  TRxParaAttributes &p = editor->Paragraph();
  // The style list's entries follow the numbering enum's order, so the index and the value are
  // used interchangeably here and in Write.
  const int numbering = int(p.Numbering());
  m_format = int(p.NumberingStyle());
  cbStyle->setCurrentIndex(numbering);
  // Only formats up to nsPlain have an entry. Any other format shows no selection, and Write falls
  // back to m_format so that format is kept.
  cbFormat->setCurrentIndex(m_format <= nsPlain ? m_format : -1);
  edStart->setValue(numbering != nsNone ? p.NumberingStart() : 1);
  edTab->setValue(PointsToUnit(p.NumberingTab(), unit));
  // Draws the preview once for the loaded values. The signals are connected only afterwards, so
  // loading does not redraw it several times.
  ShowChoice();

  connect(cbStyle, &QComboBox::currentIndexChanged, this, &TfrmNumbering::ShowChoice);
  connect(cbFormat, &QComboBox::currentIndexChanged, this, &TfrmNumbering::ShowChoice);
  connect(edStart, &QSpinBox::valueChanged, this, &TfrmNumbering::ShowChoice);
  connect(edTab, &QDoubleSpinBox::valueChanged, this, &TfrmNumbering::ShowChoice);
}

// Format and start number apply only to numbered styles (nsArabicNumbers and above). The tab
// distance also applies to bullets.
void TfrmNumbering::ShowChoice() {
  const int style = cbStyle->currentIndex();
  const bool numbered = style >= nsArabicNumbers;
  for (QWidget *w : {static_cast<QWidget *>(cbFormat), static_cast<QWidget *>(lblFormat),
                     static_cast<QWidget *>(edStart), static_cast<QWidget *>(lblStart)})
    w->setEnabled(numbered);
  edTab->setEnabled(style >= nsBullet);
  lblTab->setEnabled(style >= nsBullet);
  // The five named paragraphs of the preview.
  Preview->SetSelection(1, Preview->TextLength(), false);
  Write(Preview);
}

void TfrmNumbering::Write(TRichEditPro *editor) const {
  TRxParaAttributes &p = editor->Paragraph();
  // An index of -1 is clamped to 0, which gives nsNone and returns right after clearing the
  // numbering.
  const int style = qBound(0, cbStyle->currentIndex(), int(nsUpCaseRoman));
  p.SetNumbering(TRxNumbering(style));
  if (style == nsNone)
    return;
  p.SetNumberingStyle(TRxNumberingStyle(cbFormat->currentIndex() >= 0 ? cbFormat->currentIndex() : m_format));
  p.SetNumberingStart(edStart->value());
  // The distance to the text is kept on the list itself, in twips of whole points.
  const int twips = int(WholePoints(UnitToPoints(edTab->value(), m_unit))) * 20;
  const QTextCursor c = editor->textCursor();
  QTextDocument *doc = editor->document();
  const QTextBlock last = doc->findBlock(c.selectionEnd());
  // Walks from the selection's first block to its last, inclusive. A list that spans several
  // blocks is met more than once, but only the first visit sees a different value and rewrites the
  // list's format.
  for (QTextBlock b = doc->findBlock(c.selectionStart()); b.isValid(); b = b.next()) {
    if (QTextList *list = b.textList()) {
      QTextListFormat f = list->format();
      if (f.intProperty(EditorProp::NumberingTabTwips) != twips) {
        f.setProperty(EditorProp::NumberingTabTwips, twips);
        list->setFormat(f);
      }
    }
    if (b == last)
      break;
  }
}

// The Write into the editor is bracketed by an undo group, so the whole change undoes as one step.
void TfrmNumbering::accept() {
  m_editor->BeginUndoGroup();
  Write(m_editor);
  m_editor->EndUndoGroup();
  QDialog::accept();
}
