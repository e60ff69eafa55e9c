/*
 * Shows a two-page font dialog, fills it from a TTextFont, and writes the user's choices back into
 * a font. LoadFrom maps each flag of the font onto a check box and grays the box when the value is
 * undefined. While the dialog is open, edits to the name and size keep their lists in step, and a
 * sample label is redrawn. accept() refuses a non-numeric or out-of-range size. ApplyTo then
 * writes only the controls that are not grayed or empty, inside one frozen, grouped undo step.
 * LoadFrom keeps the loaded underline, superscript and subscript values in members so that ApplyTo
 * can compare against them.
 */
#include "editor/formatting/dialogs/FontDialog.h"

#include "core/ColourCode.h"
#include "core/Messages.h"
#include "editor/TextRange.h"
#include "editor/control/RichEditPro.h"
#include "editor/formatting/BasicColors.h"
#include "editor/formatting/FontSizeList.h"
#include "editor/formatting/FormatLimits.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPixmap>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Creates a check box owned by the given parent and sets its object name, so it can be found by
// name.
QCheckBox *Box(const QString &caption, const char *name, QWidget *parent) {
  auto *box = new QCheckBox(caption, parent);
  box->setObjectName(QLatin1String(name));
  return box;
}

// A flag of the object model as a box: grayed while the text mixes values.
void ShowFlag(QCheckBox *box, int value) {
  // The box is tristate only while the value is undefined, so a box with a known value can never
  // be clicked into the grayed state.
  box->setTristate(value == tomUndefined);
  box->setCheckState(value == tomUndefined ? Qt::PartiallyChecked
                     : value == tomFalse   ? Qt::Unchecked
                                           : Qt::Checked);
}

// A grayed box writes nothing, so a value the selection mixes stays mixed; otherwise the setter,
// called through the member pointer, gets tomTrue or tomFalse.
void WriteFlag(const QCheckBox *box, TTextFont &font, void (TTextFont::*set)(int)) {
  if (box->checkState() != Qt::PartiallyChecked)
    (font.*set)(box->isChecked() ? tomTrue : tomFalse);
}

// Reverses ShowFlag: grayed gives tomUndefined, checked gives tomTrue, unchecked gives tomFalse.
int FlagOf(const QCheckBox *box) {
  return box->checkState() == Qt::PartiallyChecked ? tomUndefined : box->isChecked() ? tomTrue : tomFalse;
}

// The shortest decimal of a number ("12", "10.5").
QString Shortest(double value) { return QLocale::c().toString(value, 'g', 12); }

// Returns the trimmed text as an int, or nullopt when it is empty or not a whole number: " -2 "
// gives -2, while "3.5" and "" give nullopt.
std::optional<int> WholeNumber(const QLineEdit *edit) {
  bool ok = false;
  const int value = edit->text().trimmed().toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

// Returns a 16x12 icon filled with the colour, used as the entry's swatch in the colour list.
QIcon Swatch(const QColor &colour) {
  QPixmap pixmap(16, 12);
  pixmap.fill(colour);
  return QIcon(pixmap);
}

} // namespace

// Parses in the C locale, so "10.5" is accepted and "10,5" is not. The isfinite test is needed
// because a NaN fails both range comparisons and would otherwise pass.
std::optional<double> FontSizeFromText(const QString &text) {
  bool ok = false;
  const double value = QLocale::c().toDouble(text.trimmed(), &ok);
  if (!ok || !std::isfinite(value) || value < kMinFontSize || value > kMaxFontSize)
    return std::nullopt;
  return value;
}

TfrmFontDlg::TfrmFontDlg(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFontDlg"));
  setWindowTitle(QStringLiteral("Font"));
  pages = new QTabWidget(this);

  // --- "Font"
  auto *fontPage = new QWidget;
  edName = new QLineEdit(fontPage);
  edName->setObjectName(QStringLiteral("edName"));
  lstNames = new QListWidget(fontPage);
  lstNames->setObjectName(QStringLiteral("lstNames"));
  // Font families are listed once each and sorted case-insensitively.
  QStringList families = QFontDatabase::families();
  families.removeDuplicates();
  families.sort(Qt::CaseInsensitive);
  lstNames->addItems(families);
  edSize = new QLineEdit(fontPage);
  edSize->setObjectName(QStringLiteral("edSize"));
  lstSizes = new QListWidget(fontPage);
  lstSizes->setObjectName(QStringLiteral("lstSizes"));
  lstSizes->setMaximumWidth(70);
  edSize->setMaximumWidth(70);

  auto *nameLabel = new QLabel(QStringLiteral("&Name:"), fontPage);
  nameLabel->setBuddy(edName);
  auto *sizeLabel = new QLabel(QStringLiteral("&Size:"), fontPage);
  sizeLabel->setBuddy(edSize);

  auto *style = new QGroupBox(QStringLiteral("Style"), fontPage);
  chkBold = Box(QStringLiteral("&Bold"), "chkBold", style);
  chkItalic = Box(QStringLiteral("&Italic"), "chkItalic", style);
  chkUnderline = Box(QStringLiteral("&Underline"), "chkUnderline", style);
  chkStrikeout = Box(QStringLiteral("Stri&keout"), "chkStrikeout", style);
  cbColor = new QComboBox(style);
  cbColor->setObjectName(QStringLiteral("cbColor"));
  // Each colour entry carries a colour code as its item data. SetColorCode looks entries up by
  // this data, and ApplyTo writes it back.
  cbColor->addItem(QStringLiteral("Automatic"), tomAutoColor);
  for (const TBasicColor &c : BasicColors())
    cbColor->addItem(Swatch(c.Color()), c.Name(), int(CodeFromColour(c.Color())));
  auto *colorLabel = new QLabel(QStringLiteral("&Color:"), style);
  colorLabel->setBuddy(cbColor);
  auto *styleLayout = new QGridLayout(style);
  styleLayout->addWidget(chkBold, 0, 0);
  styleLayout->addWidget(chkItalic, 1, 0);
  styleLayout->addWidget(chkUnderline, 0, 1);
  styleLayout->addWidget(chkStrikeout, 1, 1);
  styleLayout->addWidget(colorLabel, 2, 0);
  styleLayout->addWidget(cbColor, 2, 1);

  auto *effects = new QGroupBox(QStringLiteral("Effects"), fontPage);
  chkSuperscript = Box(QStringLiteral("Sup&erscript"), "chkSuperscript", effects);
  chkSubscript = Box(QStringLiteral("Subsc&ript"), "chkSubscript", effects);
  chkShadow = Box(QStringLiteral("Shad&ow"), "chkShadow", effects);
  chkHidden = Box(QStringLiteral("Hi&dden"), "chkHidden", effects);
  chkSmallCaps = Box(QStringLiteral("S&mall CAPS"), "chkSmallCaps", effects);
  chkAllCaps = Box(QStringLiteral("&All CAPS"), "chkAllCaps", effects);
  auto *effectsLayout = new QGridLayout(effects);
  effectsLayout->addWidget(chkSuperscript, 0, 0);
  effectsLayout->addWidget(chkSubscript, 1, 0);
  effectsLayout->addWidget(chkShadow, 2, 0);
  effectsLayout->addWidget(chkHidden, 0, 1);
  effectsLayout->addWidget(chkSmallCaps, 1, 1);
  effectsLayout->addWidget(chkAllCaps, 2, 1);

  lblSample = new QLabel(QStringLiteral("AaBbYyZz"), fontPage);
  lblSample->setObjectName(QStringLiteral("lblSample"));
  lblSample->setAlignment(Qt::AlignCenter);
  lblSample->setFrameShape(QFrame::StyledPanel);
  lblSample->setMinimumHeight(60);

  auto *fontGrid = new QGridLayout(fontPage);
  fontGrid->addWidget(nameLabel, 0, 0);
  fontGrid->addWidget(sizeLabel, 0, 1);
  fontGrid->addWidget(edName, 1, 0);
  fontGrid->addWidget(edSize, 1, 1);
  fontGrid->addWidget(lstNames, 2, 0);
  fontGrid->addWidget(lstSizes, 2, 1);
  // The Style group spans rows 0 to 2 in the third column, beside the name and size columns.
  fontGrid->addWidget(style, 0, 2, 3, 1);
  fontGrid->addWidget(effects, 3, 0);
  fontGrid->addWidget(lblSample, 3, 1, 1, 2);
  pages->addTab(fontPage, QStringLiteral("Font"));

  // --- "Spacing"
  auto *spacingPage = new QWidget;
  // The spacing and location validators use this value as their bound, ±maxDistance, and ApplyTo
  // clamps to the same limit.
  const int maxDistance = int(kMaxDistancePoints);
  cbSpacing = new QComboBox(spacingPage);
  cbSpacing->setObjectName(QStringLiteral("cbSpacing"));
  cbSpacing->addItems({QStringLiteral("Normal"), QStringLiteral("Expanded"), QStringLiteral("Compressed")});
  edSpacing = new QLineEdit(spacingPage);
  edSpacing->setObjectName(QStringLiteral("edSpacing"));
  edSpacing->setValidator(new QIntValidator(-maxDistance, maxDistance, edSpacing));
  cbLocation = new QComboBox(spacingPage);
  cbLocation->setObjectName(QStringLiteral("cbLocation"));
  cbLocation->addItems({QStringLiteral("Normal"), QStringLiteral("Upper"), QStringLiteral("Lower")});
  edLocation = new QLineEdit(spacingPage);
  edLocation->setObjectName(QStringLiteral("edLocation"));
  edLocation->setValidator(new QIntValidator(-maxDistance, maxDistance, edLocation));
  chkKerning = Box(QStringLiteral("&Kerning for fonts:"), "chkKerning", spacingPage);
  edKerning = new QLineEdit(spacingPage);
  edKerning->setObjectName(QStringLiteral("edKerning"));
  // The 8 to 72 range is the same bound that KerningToggled and ApplyTo clamp to.
  edKerning->setValidator(new QIntValidator(8, 72, edKerning));
  auto *spacingGrid = new QGridLayout(spacingPage);
  // Lays out one row: a caption for the list, the list, a caption for the number box, the box, and
  // a "pt" label. Each caption's mnemonic moves focus to its buddy.
  auto addRow = [&](int row, const QString &caption, QWidget *list, const QString &by, QWidget *box) {
    auto *label = new QLabel(caption, spacingPage);
    label->setBuddy(list);
    auto *byLabel = new QLabel(by, spacingPage);
    byLabel->setBuddy(box);
    spacingGrid->addWidget(label, row, 0);
    spacingGrid->addWidget(list, row, 1);
    spacingGrid->addWidget(byLabel, row, 2);
    spacingGrid->addWidget(box, row, 3);
    spacingGrid->addWidget(new QLabel(QStringLiteral("pt"), spacingPage), row, 4);
  };
  addRow(0, QStringLiteral("&Spacing:"), cbSpacing, QStringLiteral("&by"), edSpacing);
  addRow(1, QStringLiteral("&Location:"), cbLocation, QStringLiteral("b&y"), edLocation);
  spacingGrid->addWidget(chkKerning, 2, 0, 1, 2);
  spacingGrid->addWidget(edKerning, 2, 3);
  spacingGrid->addWidget(new QLabel(QStringLiteral("&and above"), spacingPage), 2, 4);
  spacingGrid->setRowStretch(3, 1);
  pages->addTab(spacingPage, QStringLiteral("Spacing"));

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &TfrmFontDlg::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &TfrmFontDlg::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(pages);
  layout->addWidget(buttons);

  // --- While the dialog is open
  connect(edName, &QLineEdit::textChanged, this, &TfrmFontDlg::NameChanged);
  connect(edSize, &QLineEdit::textChanged, this, &TfrmFontDlg::SizeChanged);
  // Clicking a list entry copies its text into the edit box, and that edit's textChanged then runs
  // NameChanged or SizeChanged.
  connect(lstNames, &QListWidget::itemClicked, this,
          [this](QListWidgetItem *item) { edName->setText(item->text()); });
  connect(lstSizes, &QListWidget::itemClicked, this,
          [this](QListWidgetItem *item) { edSize->setText(item->text()); });
  // Only these four boxes and the colour list redraw the sample, because UpdateSample draws only
  // them besides the name and size.
  for (QCheckBox *box : {chkBold, chkItalic, chkUnderline, chkStrikeout})
    connect(box, &QCheckBox::stateChanged, this, &TfrmFontDlg::UpdateSample);
  connect(cbColor, &QComboBox::currentIndexChanged, this, &TfrmFontDlg::UpdateSample);
  // A grayed box becomes a plain one once the user clicks it.
  for (QCheckBox *box : findChildren<QCheckBox *>())
    connect(box, &QCheckBox::clicked, box, [box] {
      if (box->checkState() != Qt::PartiallyChecked)
        box->setTristate(false);
    });
  // Clicking a into the checked state unchecks b. This is wired both ways for each pair below. It
  // reacts only to clicked, so ShowFlag's programmatic state changes in LoadFrom are not affected.
  const auto exclusive = [](QCheckBox *a, QCheckBox *b) {
    connect(a, &QCheckBox::clicked, b, [a, b] {
      if (a->checkState() == Qt::Checked && b->checkState() == Qt::Checked)
        b->setCheckState(Qt::Unchecked);
    });
  };
  exclusive(chkSuperscript, chkSubscript);
  exclusive(chkSubscript, chkSuperscript);
  exclusive(chkSmallCaps, chkAllCaps);
  exclusive(chkAllCaps, chkSmallCaps);
  // When the user types a whole number, the list picks an entry by its sign. For example, "-2"
  // selects index 2 (Compressed or Lower). When the user picks an entry, the box gets 0, step or
  // -step: "Upper" writes 3 and "Expanded" writes 1. Using textEdited and activated means
  // LoadFrom's setText and setCurrentIndex do not trigger these handlers.
  const auto tieList = [](QLineEdit *box, QComboBox *list, int step) {
    connect(box, &QLineEdit::textEdited, list, [box, list] {
      if (const auto v = WholeNumber(box)) {
        const QSignalBlocker quiet(list);
        list->setCurrentIndex(*v == 0 ? 0 : *v > 0 ? 1 : 2);
      }
    });
    connect(list, &QComboBox::activated, box, [box, step](int index) {
      box->setText(QString::number(index == 0 ? 0 : index == 1 ? step : -step));
    });
  };
  tieList(edSpacing, cbSpacing, 1);
  tieList(edLocation, cbLocation, 3);
  connect(chkKerning, &QCheckBox::stateChanged, this, &TfrmFontDlg::KerningToggled);
}

// Refills the size list for the new face, then reselects the entry that matches the size box
// (exact text, case-insensitive), or clears the selection. It also selects and scrolls to the face
// in the name list when the typed name matches one.
void TfrmFontDlg::NameChanged(const QString &name) {
  const QString current = edSize->text();
  lstSizes->clear();
  lstSizes->addItems(FontSizeList(name));
  const QList<QListWidgetItem *> size = lstSizes->findItems(current.trimmed(), Qt::MatchFixedString);
  lstSizes->setCurrentItem(size.isEmpty() ? nullptr : size.first());
  const QList<QListWidgetItem *> face = lstNames->findItems(name, Qt::MatchFixedString);
  if (!face.isEmpty()) {
    lstNames->setCurrentItem(face.first());
    lstNames->scrollToItem(face.first());
  }
  UpdateSample();
}

// Selects the size entry that matches the typed text, or clears the selection when none matches.
void TfrmFontDlg::SizeChanged(const QString &text) {
  const QList<QListWidgetItem *> size = lstSizes->findItems(text.trimmed(), Qt::MatchFixedString);
  lstSizes->setCurrentItem(size.isEmpty() ? nullptr : size.first());
  UpdateSample();
}

// Starts from the label's current font, so an empty name or an invalid size keeps what was last
// drawn. Only fully checked boxes are applied, so a grayed box draws as off. A size is rounded to
// whole points and is at least 1, so 10.5 draws at 11.
void TfrmFontDlg::UpdateSample() {
  QFont font = lblSample->font();
  if (!edName->text().trimmed().isEmpty())
    font.setFamily(edName->text().trimmed());
  // A size that is no number leaves the sample as it was.
  if (const auto size = FontSizeFromText(edSize->text()))
    font.setPointSize(qMax(1, int(std::lround(*size))));
  font.setBold(chkBold->checkState() == Qt::Checked);
  font.setItalic(chkItalic->checkState() == Qt::Checked);
  font.setUnderline(chkUnderline->checkState() == Qt::Checked);
  font.setStrikeOut(chkStrikeout->checkState() == Qt::Checked);
  lblSample->setFont(font);
  QPalette palette = lblSample->palette();
  const QColor colour = ColourFromCode(TColor(cbColor->currentData().toInt()));
  // The Automatic entry, or a code that gives no valid colour, draws in the dialog's own text
  // colour.
  palette.setColor(QPalette::WindowText, colour.isValid() && cbColor->currentData().toInt() != tomAutoColor
                                             ? colour
                                             : this->palette().color(QPalette::WindowText));
  lblSample->setPalette(palette);
}

// The kerning size box is enabled only while kerning is checked. On turning kerning on with an
// empty box, the box is seeded from the font size, rounded and clamped to 8 to 72: size 100 gives
// 72, and no valid size gives 8.
void TfrmFontDlg::KerningToggled() {
  const bool on = chkKerning->checkState() == Qt::Checked;
  edKerning->setEnabled(on);
  if (on && edKerning->text().isEmpty()) {
    const auto size = FontSizeFromText(edSize->text());
    edKerning->setText(QString::number(size ? qBound(8, int(std::lround(*size)), 72) : 8));
  }
}

// An undefined colour leaves the list with no selection, so ApplyTo writes no colour. A code that
// no entry carries is appended as a new entry named by QColor::name(), so a later call with the
// same code finds it.
void TfrmFontDlg::SetColorCode(int code) {
  if (code == tomUndefined) {
    cbColor->setCurrentIndex(-1);
    return;
  }
  int index = cbColor->findData(code);
  if (index < 0) {
    const QColor colour = ColourFromCode(TColor(code));
    cbColor->addItem(Swatch(colour), colour.name(), code);
    index = cbColor->count() - 1;
  }
  cbColor->setCurrentIndex(index);
}

// Loading order matters here. NameChanged is called directly, because setText emits textChanged
// only when the text actually changes.
void TfrmFontDlg::LoadFrom(const TTextFont &font) {
  edName->setText(font.Name());
  NameChanged(font.Name());
  const double size = font.Size();
  // An undefined or non-positive size leaves the box empty, which both accept and ApplyTo treat as
  // "keep the size".
  edSize->setText(size == tomUndefined || size <= 0 ? QString() : Shortest(size));
  ShowFlag(chkBold, font.Bold());
  ShowFlag(chkItalic, font.Italic());
  // The loaded underline kind is kept so that ApplyTo can write it back unchanged while the box
  // stays checked.
  m_underline = font.Underline();
  ShowFlag(chkUnderline, m_underline);
  ShowFlag(chkStrikeout, font.StrikeThrough());
  SetColorCode(font.ForeColor());
  // The loaded superscript and subscript values are kept for ApplyTo, which writes the pair only
  // when one of them was changed.
  m_superscript = font.Superscript();
  m_subscript = font.Subscript();
  ShowFlag(chkSuperscript, m_superscript);
  ShowFlag(chkSubscript, m_subscript);
  ShowFlag(chkShadow, font.Shadow());
  ShowFlag(chkHidden, font.Hidden());
  ShowFlag(chkSmallCaps, font.SmallCaps());
  ShowFlag(chkAllCaps, font.AllCaps());
  // The value is clamped to ±kMaxDistancePoints and rounded, and the list entry is picked by its
  // sign. For example, 2.6 shows "3" and Expanded. An undefined value leaves both the box and the
  // list empty.
  const auto showNumber = [](QLineEdit *box, QComboBox *list, double value) {
    const bool known = value != tomUndefined;
    const int whole = known ? int(std::lround(qBound(-kMaxDistancePoints, value, kMaxDistancePoints))) : 0;
    box->setText(known ? QString::number(whole) : QString());
    list->setCurrentIndex(!known ? -1 : whole == 0 ? 0 : whole > 0 ? 1 : 2);
  };
  showNumber(edSpacing, cbSpacing, font.Spacing());
  showNumber(edLocation, cbLocation, font.Position());
  const double kerning = font.Kerning();
  // Kerning is on when the loaded value is above 0. For example, 12 checks the box and shows "12",
  // while 0 leaves it unchecked with an empty box.
  ShowFlag(chkKerning, kerning == tomUndefined ? tomUndefined : kerning > 0 ? tomTrue : tomFalse);
  edKerning->setText(kerning != tomUndefined && kerning > 0 ? QString::number(int(std::lround(kerning)))
                                                            : QString());
  // Called directly because ShowFlag may leave the state unchanged, and then stateChanged would
  // not fire to set whether the kerning box is enabled.
  KerningToggled();
  UpdateSample();
}

// An empty size is allowed and keeps the font's size. A non-empty size that FontSizeFromText
// rejects shows an error, switches to the Font page with the size selected, and leaves the dialog
// open.
void TfrmFontDlg::accept() {
  // Checked before anything is written: a bad size applies nothing.
  if (!edSize->text().trimmed().isEmpty() && !FontSizeFromText(edSize->text())) {
    ShowMessage(
        QStringLiteral("'%1' is not a valid floating point value").arg(EscapeAmpersands(edSize->text())),
        MsgKind::Error);
    pages->setCurrentIndex(0);
    edSize->setFocus();
    edSize->selectAll();
    return;
  }
  QDialog::accept();
}

// Everything written between FreezeDisplay/BeginUndoGroup and EndUndoGroup/UnfreezeDisplay forms
// one undo step. An empty name, an invalid size and grayed boxes are all skipped.
void TfrmFontDlg::ApplyTo(TRichEditPro *editor, TTextFont &font) const {
  editor->FreezeDisplay();
  editor->BeginUndoGroup();
  const QString name = edName->text().trimmed();
  if (!name.isEmpty())
    font.SetName(name);
  if (const auto size = FontSizeFromText(edSize->text()))
    font.SetSize(*size);
  WriteFlag(chkBold, font, &TTextFont::SetBold);
  WriteFlag(chkItalic, font, &TTextFont::SetItalic);
  WriteFlag(chkStrikeout, font, &TTextFont::SetStrikeThrough);
  WriteFlag(chkShadow, font, &TTextFont::SetShadow);
  WriteFlag(chkHidden, font, &TTextFont::SetHidden);
  // Small and all capitals share a field: the one switched off goes first.
  if (chkSmallCaps->isChecked()) {
    // For example, with Small CAPS checked and All CAPS unchecked, SetAllCaps(tomFalse) runs
    // before SetSmallCaps(tomTrue).
    WriteFlag(chkAllCaps, font, &TTextFont::SetAllCaps);
    WriteFlag(chkSmallCaps, font, &TTextFont::SetSmallCaps);
  } else {
    WriteFlag(chkSmallCaps, font, &TTextFont::SetSmallCaps);
    WriteFlag(chkAllCaps, font, &TTextFont::SetAllCaps);
  }
  // Checked writes the loaded underline kind, or 1 when the loaded value was off or mixed.
  // Unchecked writes tomFalse. Grayed writes nothing.
  if (chkUnderline->checkState() == Qt::Checked)
    font.SetUnderline(m_underline == tomFalse || m_underline == tomUndefined ? 1 : m_underline);
  else if (chkUnderline->checkState() == Qt::Unchecked)
    font.SetUnderline(tomFalse);
  // Index -1, left by an undefined colour, writes no colour.
  if (cbColor->currentIndex() >= 0)
    font.SetForeColor(cbColor->currentData().toInt());
  const int super = FlagOf(chkSuperscript);
  const int sub = FlagOf(chkSubscript);
  // The pair is written only when a non-grayed box differs from its loaded value. It is then
  // written as a pair, turning the other flag off first, so at most one of the two ends up on.
  if ((super != m_superscript && super != tomUndefined) || (sub != m_subscript && sub != tomUndefined)) {
    if (super == tomTrue) {
      font.SetSubscript(tomFalse);
      font.SetSuperscript(tomTrue);
    } else if (sub == tomTrue) {
      font.SetSuperscript(tomFalse);
      font.SetSubscript(tomTrue);
    } else {
      font.SetSuperscript(tomFalse);
      font.SetSubscript(tomFalse);
    }
  }
  // Spacing and position are written only when their box holds a whole number, clamped to
  // ±kMaxDistancePoints. An empty box keeps the font's value.
  if (const auto spacing = WholeNumber(edSpacing))
    font.SetSpacing(qBound(-kMaxDistancePoints, double(*spacing), kMaxDistancePoints));
  if (const auto position = WholeNumber(edLocation))
    font.SetPosition(qBound(-kMaxDistancePoints, double(*position), kMaxDistancePoints));
  // Checked writes the kerning size clamped to 8 to 72, using 8 when the box is empty or not a
  // number. Unchecked writes 0. Grayed writes nothing.
  if (chkKerning->checkState() == Qt::Checked)
    font.SetKerning(qBound(8, WholeNumber(edKerning).value_or(8), 72));
  else if (chkKerning->checkState() == Qt::Unchecked)
    font.SetKerning(0);
  editor->EndUndoGroup();
  editor->UnfreezeDisplay();
}
