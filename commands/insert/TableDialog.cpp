/*
 * Builds the "Insert Table" dialog and turns its widgets into a TTableSpec. The width box is in
 * inches or centimetres as the constructor is told, and opens at DefaultWidth. The two check boxes
 * disable the colour and width widgets they override. Spec reads the widgets when it is called,
 * mapping ticked boxes to invalid colours or a zero border and converting sizes to twips.
 */
#include "commands/insert/TableDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace {

// A colour box: the sixteen basic colours with their swatches; "none" when
// the box is switched off.
QComboBox *ColourBox(QWidget *parent, const QColor &initial) {
  auto *box = new QComboBox(parent);
  const QList<QPair<const char *, QColor>> colours = {
      {"Black", Qt::black},
      {"Maroon", QColor(128, 0, 0)},
      {"Green", QColor(0, 128, 0)},
      {"Olive", QColor(128, 128, 0)},
      {"Navy", QColor(0, 0, 128)},
      {"Purple", QColor(128, 0, 128)},
      {"Teal", QColor(0, 128, 128)},
      {"Gray", QColor(128, 128, 128)},
      {"Silver", QColor(192, 192, 192)},
      {"Red", Qt::red},
      {"Lime", Qt::green},
      {"Yellow", Qt::yellow},
      {"Blue", Qt::blue},
      {"Fuchsia", Qt::magenta},
      {"Aqua", Qt::cyan},
      {"White", Qt::white},
  };
  for (const auto &[name, colour] : colours) {
    // A temporary painter draws the outline and ends with the statement, before the pixmap becomes
    // an icon. The 15 by 11 rectangle keeps the outline inside the 16 by 12 pixmap.
    QPixmap swatch(16, 12);
    swatch.fill(colour);
    QPainter(&swatch).drawRect(0, 0, 15, 11);
    // The colour itself is the item data that Spec reads back.
    box->addItem(QIcon(swatch), QString::fromLatin1(name), colour);
  }
  // A colour that is not in the list gives -1, so the box falls back to the first entry, black.
  box->setCurrentIndex(qMax(0, box->findData(initial)));
  return box;
}

} // namespace

// A printable width of 4800 pixels at 600 dpi is 8 inches. Taking 80%, 6.4 rounds to 6 inches, or
// 20.32 cm times 0.8 = 16.256 rounds to 16 cm. The bound keeps the result within the width box's
// maximum of 100.
double TfrmInsertTable::DefaultWidth(bool inches) {
  const std::optional<TPrintableWidth> w = PrintableWidth();
  if (!w)
    return inches ? 5 : 14;
  const double printableInches = double(w->pixels) / w->dpi;
  const double inUnit = inches ? printableInches : printableInches * 2.54;
  return qBound(1.0, std::round(inUnit * 0.8), 100.0);
}

TfrmInsertTable::TfrmInsertTable(bool inches, QWidget *parent) : QDialog(parent), m_inches(inches) {
  setObjectName(QStringLiteral("frmInsertTable"));
  setWindowTitle(QStringLiteral("Insert Table"));
  m_rows = new QSpinBox(this);
  m_rows->setObjectName(QStringLiteral("edRows"));
  // Up to 500 rows and 100 columns, opening at 4 by 5 like TTableSpec's defaults.
  m_rows->setRange(1, 500);
  m_rows->setValue(4);
  m_columns = new QSpinBox(this);
  m_columns->setObjectName(QStringLiteral("edColumns"));
  m_columns->setRange(1, 100);
  m_columns->setValue(5);
  m_width = new QDoubleSpinBox(this);
  m_width->setObjectName(QStringLiteral("edWidth"));
  m_width->setRange(0.1, 100);
  m_width->setSingleStep(0.1);
  m_width->setDecimals(1);
  m_width->setSuffix(inches ? QStringLiteral("''") : QStringLiteral(" cm"));
  m_width->setValue(DefaultWidth(inches));

  m_fill = ColourBox(this, Qt::white);
  m_fill->setObjectName(QStringLiteral("cbFillColor"));
  m_transparent = new QCheckBox(QStringLiteral("Tr&ansparent cells"), this);
  m_transparent->setObjectName(QStringLiteral("chkTransparent"));
  m_borderWidth = new QDoubleSpinBox(this);
  m_borderWidth->setObjectName(QStringLiteral("edBorderWidth"));
  // Border widths run from a quarter point to 7 points, in quarter-point steps.
  m_borderWidth->setRange(0.25, 7);
  m_borderWidth->setSingleStep(0.25);
  m_borderWidth->setDecimals(2);
  m_borderWidth->setSuffix(QStringLiteral(" pt"));
  m_borderWidth->setValue(1);
  m_border = ColourBox(this, Qt::black);
  m_border->setObjectName(QStringLiteral("cbBorderColor"));
  m_invisible = new QCheckBox(QStringLiteral("I&nvisible border"), this);
  m_invisible->setObjectName(QStringLiteral("chkInvisible"));

  // Ticking switches the colour off (none); unticking brings the earlier one back.
  connect(m_transparent, &QCheckBox::toggled, this, [this](bool on) { m_fill->setEnabled(!on); });
  connect(m_invisible, &QCheckBox::toggled, this, [this](bool on) {
    m_border->setEnabled(!on);
    m_borderWidth->setEnabled(!on);
  });
  // This is set after the connections so that toggled fires and the fill box opens disabled. Set
  // before them, the box would stay enabled while the check box is ticked.
  m_transparent->setChecked(true);

  auto *size = new QFormLayout;
  size->addRow(QStringLiteral("&Rows:"), m_rows);
  size->addRow(QStringLiteral("&Columns:"), m_columns);
  size->addRow(QStringLiteral("&Width:"), m_width);
  auto *cells = new QGroupBox(QStringLiteral("Cells"), this);
  auto *cellForm = new QFormLayout(cells);
  cellForm->addRow(QStringLiteral("Fill c&olor:"), m_fill);
  cellForm->addRow(m_transparent);
  auto *border = new QGroupBox(QStringLiteral("Border"), this);
  auto *borderForm = new QFormLayout(border);
  borderForm->addRow(QStringLiteral("Wi&dth:"), m_borderWidth);
  borderForm->addRow(QStringLiteral("Color:"), m_border);
  borderForm->addRow(m_invisible);
  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(size);
  layout->addWidget(cells);
  layout->addWidget(border);
  layout->addWidget(buttons);
}

TTableSpec TfrmInsertTable::Spec() const {
  TTableSpec spec;
  spec.rows = m_rows->value();
  spec.columns = m_columns->value();
  // An invalid colour stands for none, as TTableSpec expects.
  spec.fill = m_transparent->isChecked() ? QColor() : m_fill->currentData().value<QColor>();
  const bool invisible = m_invisible->isChecked();
  spec.border = invisible ? QColor() : m_border->currentData().value<QColor>();
  // Points become twips at 20 per point, so 1.5 pt gives 30. An invisible border gives 0, which
  // makes TableRtf leave the borders out.
  spec.borderTwips = invisible ? 0 : int(std::lround(m_borderWidth->value() * 20));
  // Centimetres go to inches first: 14 cm is 5.512 inches, which is 7937 twips at 1440 per inch.
  const double inches = m_inches ? m_width->value() : m_width->value() / 2.54;
  spec.widthTwips = int(std::lround(inches * 1440));
  return spec;
}
