/*
 * Builds the three-tab Page dialog, which edits a page model's header and footer texts and fonts,
 * its date, time and page-number formats, and its borders. The model is written only by Apply. The
 * constructor fills the widgets from the model. The six rows of the location tree hold the left,
 * centre and right columns of the header and then the footer, and the editable format combo edits
 * whichever row is current. Chosen fonts live in the sample labels and the border bits live in the
 * TPagePicture, and Apply reads them back from there. ExecutePageOptions runs the dialog modally
 * and applies it only on OK.
 */
#include "printing/ui/PageOptionsDialog.h"

#include "printing/engine/HeaderColumns.h"
#include "printing/fields/DateTimePicture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// A small page whose edges show the borders ticked.
class TPagePicture : public QWidget {
public:
  // The picture has a fixed size of 90×120 pixels, and the insets in paintEvent are tuned to it.
  explicit TPagePicture(QWidget *parent) : QWidget(parent) { setFixedSize(90, 120); }
  // A TPageBorder bitmask. The checkboxes update it, paintEvent draws it, and Apply copies it to
  // the model.
  int borders = 0;

protected:
  // The paper is the widget inset by 4 px. The text area sits a further 12 px in at the sides and
  // 14 px at the top and bottom. Ticked sides are drawn as 2 px black lines on the edges of the
  // text area.
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    const QRect page = rect().adjusted(4, 4, -5, -5);
    p.fillRect(page, Qt::white);
    p.setPen(Qt::gray);
    p.drawRect(page);
    const QRect area = page.adjusted(12, 14, -12, -14);
    p.setPen(QPen(Qt::black, 2));
    if (borders & pbTop)
      p.drawLine(area.topLeft(), area.topRight());
    if (borders & pbBottom)
      p.drawLine(area.bottomLeft(), area.bottomRight());
    if (borders & pbLeft)
      p.drawLine(area.topLeft(), area.bottomLeft());
    if (borders & pbRight)
      p.drawLine(area.topRight(), area.bottomRight());
    p.setPen(QPen(Qt::lightGray, 1));
    // The grey lines stand for text. With the fixed size the area spans y 18 to 100, so lines fall
    // at y 24, 30, … 90, twelve in all, each inset 4 px from the sides.
    for (int y = area.top() + 6; y < area.bottom() - 4; y += 6)
      p.drawLine(area.left() + 4, y, area.right() - 4, y);
  }
};

namespace {
// These presets fill the editable format combo. Any text without "|" can be typed instead.
const QStringList kFormats = {QStringLiteral("{$PAGE}"),         QStringLiteral("{$PAGE} of {$PAGES}"),
                              QStringLiteral("{$DATE}"),         QStringLiteral("{$TIME}"),
                              QStringLiteral("{$DATE} {$TIME}"), QStringLiteral("{$TITLE}"),
                              QStringLiteral("Page {$PAGE}"),    QStringLiteral("Page {$PAGE} of {$PAGES}"),
                              QStringLiteral("Date: {$DATE}"),   QStringLiteral("Time: {$TIME}"),
                              QStringLiteral("File: {$TITLE}")};
// The combo shows each picture formatted on kSample and keeps the picture itself as the item data.
const QStringList kDatePictures = {QStringLiteral("ddddd"), QStringLiteral("dddddd"),
                                   QStringLiteral("yyyy-mm-dd")};
const QStringList kTimePictures = {QStringLiteral("t"), QStringLiteral("tt")};

// Day zero of the date system, shown for every picture.
const QDateTime kSample(QDate(1899, 12, 30), QTime(0, 0));

// Always returns exactly three strings. Missing columns are padded with empty strings and extra
// ones are dropped, so a single column "a" gives "a", "", "".
QStringList threeItems(const QString &list) {
  QStringList items = SplitColumns(list);
  while (items.size() < 3)
    items << QString();
  return items.mid(0, 3);
}

// If current is not one of the pictures, indexOf gives -1 and the combo shows no selection. Apply
// then keeps the model's existing format, because it checks currentIndex() >= 0.
QComboBox *pictureCombo(const QStringList &pictures, const QString &current, QWidget *parent) {
  auto *combo = new QComboBox(parent);
  for (const QString &picture : pictures)
    combo->addItem(FormatDateTimePicture(picture, kSample), picture);
  combo->setCurrentIndex(int(pictures.indexOf(current)));
  return combo;
}

// The label's font is the only place the chosen font is kept; Apply reads it back from here.
void showFont(QLabel *sample, const QFont &font) {
  sample->setFont(font);
  sample->setText(QStringLiteral("AaBbYyZz"));
}
} // namespace

// Only reads the model. Every change waits for Apply.
TfrmPageOptions::TfrmPageOptions(const TPageModel &model, QWidget *parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Page"));
  auto *tabs = new QTabWidget(this);

  // Header and Footer
  auto *hf = new QWidget;
  auto *hfLayout = new QVBoxLayout(hf);
  m_locations = new QTreeWidget(hf);
  m_locations->setHeaderLabels({QStringLiteral("Location"), QStringLiteral("Format")});
  m_locations->setRootIsDecorated(false);
  const QStringList header = threeItems(model.Header), footer = threeItems(model.Footer);
  const QStringList sides = {QStringLiteral("Left "), QStringLiteral("Center "), QStringLiteral("Right ")};
  // Rows 0–2 are the header's left, centre and right columns, and rows 3–5 are the footer's. Apply
  // reads the rows by these positions.
  for (int part = 0; part < 2; ++part)
    for (int i = 0; i < 3; ++i)
      new QTreeWidgetItem(m_locations,
                          {sides[i] + (part == 0 ? QStringLiteral("header") : QStringLiteral("footer")),
                           part == 0 ? header[i] : footer[i]});
  m_locations->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  hfLayout->addWidget(m_locations);
  auto *formatRow = new QFormLayout;
  m_format = new QComboBox(hf);
  m_format->setEditable(true);
  m_format->addItems(kFormats);
  // "|" separates the columns of the stored texts.
  m_format->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^|]*")), m_format));
  auto *formatLabel = new QLabel(QStringLiteral("F&ormat:"), hf);
  formatLabel->setBuddy(m_format);
  formatRow->addRow(formatLabel, m_format);
  hfLayout->addLayout(formatRow);
  auto *fonts = new QGridLayout;
  auto *headerFont = new QPushButton(QStringLiteral("&Header Font..."), hf);
  auto *footerFont = new QPushButton(QStringLiteral("&Footer Font..."), hf);
  m_headerSample = new QLabel(hf);
  m_footerSample = new QLabel(hf);
  showFont(m_headerSample, model.HeaderFont);
  showFont(m_footerSample, model.FooterFont);
  fonts->addWidget(headerFont, 0, 0);
  fonts->addWidget(m_headerSample, 0, 1);
  fonts->addWidget(footerFont, 1, 0);
  fonts->addWidget(m_footerSample, 1, 1);
  hfLayout->addLayout(fonts);
  m_suppressHeader = new QCheckBox(QStringLiteral("Suppress hea&der on first page"), hf);
  m_suppressFooter = new QCheckBox(QStringLiteral("Suppress foot&er on first page"), hf);
  m_suppressHeader->setChecked(!model.FirstPageHeader);
  m_suppressFooter->setChecked(!model.FirstPageFooter);
  hfLayout->addWidget(m_suppressHeader);
  hfLayout->addWidget(m_suppressFooter);
  tabs->addTab(hf, QStringLiteral("Header and Footer"));
  connect(m_locations, &QTreeWidget::currentItemChanged, this, [this] { RowChanged(); });
  // Typing in the combo rewrites column 1 of the current row. RowChanged blocks this signal, so
  // switching rows does not copy the old text into the new row.
  connect(m_format, &QComboBox::editTextChanged, this, [this](const QString &text) {
    if (QTreeWidgetItem *item = m_locations->currentItem())
      item->setText(1, text);
  });
  connect(headerFont, &QPushButton::clicked, this, [this] { ChooseFont(m_headerSample); });
  connect(footerFont, &QPushButton::clicked, this, [this] { ChooseFont(m_footerSample); });
  // This is done after the connections, so the currentItemChanged signal loads the first row's
  // text into the combo.
  m_locations->setCurrentItem(m_locations->topLevelItem(0));

  // Field Formats
  auto *ff = new QWidget;
  auto *ffLayout = new QFormLayout(ff);
  m_date = pictureCombo(kDatePictures, model.DateFormat, ff);
  m_time = pictureCombo(kTimePictures, model.TimeFormat, ff);
  m_numbering = new QComboBox(ff);
  m_numbering->addItems(
      {QStringLiteral("1, 2, 3, 4, 5, 6, 7, ..."), QStringLiteral("a, b, c, d, e, f, g, ..."),
       QStringLiteral("A, B, C, D, E, F, G, ..."), QStringLiteral("i, ii, iii, iv, v, vi, vii, ..."),
       QStringLiteral("I, II, III, IV, V, VI, VII, ...")});
  // Clamped to 0..4, the five entries just added, which match TPageNumbering in order.
  m_numbering->setCurrentIndex(qBound(0, model.PageNumberFormat, 4));
  m_start = new QSpinBox(ff);
  m_start->setRange(0, kMaxPageNumberOffset);
  // The spin box shows the first page number, which is the offset plus 1. Offsets below -1 clamp
  // to 0. Apply writes value − 1, so a stored offset of -5 comes back as -1 after OK.
  m_start->setValue(qBound(0, model.PageNumberOffset + 1, kMaxPageNumberOffset));
  const auto row = [&](const QString &caption, QWidget *field) {
    auto *label = new QLabel(caption, ff);
    label->setBuddy(field);
    ffLayout->addRow(label, field);
  };
  row(QStringLiteral("&Date format:"), m_date);
  row(QStringLiteral("Ti&me format:"), m_time);
  row(QStringLiteral("Page &number format:"), m_numbering);
  row(QStringLiteral("&Start page numbering from:"), m_start);
  tabs->addTab(ff, QStringLiteral("Field Formats"));

  // Borders
  auto *bw = new QWidget;
  auto *bLayout = new QHBoxLayout(bw);
  auto *boxes = new QVBoxLayout;
  const QStringList captions = {QStringLiteral("&Left"), QStringLiteral("&Right"), QStringLiteral("&Top"),
                                QStringLiteral("&Bottom")};
  // Kept in the same order as captions, so box i sets bit sidesBits[i].
  const int sidesBits[] = {pbLeft, pbRight, pbTop, pbBottom};
  m_picture = new TPagePicture(bw);
  m_picture->borders = model.PageBorders;
  for (int i = 0; i < 4; ++i) {
    m_borders[i] = new QCheckBox(captions[i], bw);
    m_borders[i]->setChecked(model.PageBorders & sidesBits[i]);
    boxes->addWidget(m_borders[i]);
    // The picture is updated at once, with the bit captured per box. For example, with borders 5
    // (top and left), unticking Left gives 5 & ~4 = 1.
    connect(m_borders[i], &QCheckBox::toggled, this, [this, bit = sidesBits[i]](bool on) {
      m_picture->borders = on ? m_picture->borders | bit : m_picture->borders & ~bit;
      m_picture->update();
    });
  }
  boxes->addStretch();
  bLayout->addLayout(boxes);
  bLayout->addWidget(m_picture);
  tabs->addTab(bw, QStringLiteral("Borders"));

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(tabs);
  layout->addWidget(buttons);
}

// The blocker keeps setEditText from firing editTextChanged, which would otherwise write the text
// straight back into the row.
void TfrmPageOptions::RowChanged() {
  if (QTreeWidgetItem *item = m_locations->currentItem()) {
    const QSignalBlocker block(m_format);
    m_format->setEditText(item->text(1));
  }
}

// Cancelling the font dialog leaves the sample, and so the result, unchanged.
void TfrmPageOptions::ChooseFont(QLabel *sample) {
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, sample->font(), this);
  if (ok)
    showFont(sample, font);
}

// Both format strings are always set to the fixed three-column "<|^|>", whatever the model held
// before.
void TfrmPageOptions::Apply(TPageModel &model) const {
  QStringList header, footer;
  for (int i = 0; i < 3; ++i) {
    header << m_locations->topLevelItem(i)->text(1);
    footer << m_locations->topLevelItem(i + 3)->text(1);
  }
  // Joins the columns with "|"; {"", "Page {$PAGE}", ""} becomes "|Page {$PAGE}|".
  const auto joined = [](const QStringList &items) {
    // An all-empty line stays empty, so nothing is drawn for it.
    for (const QString &item : items)
      if (!item.isEmpty())
        return items.join(QLatin1Char('|'));
    return QString();
  };
  model.Header = joined(header);
  model.HeaderFormat = QStringLiteral("<|^|>");
  model.Footer = joined(footer);
  model.FooterFormat = QStringLiteral("<|^|>");
  model.HeaderFont = m_headerSample->font();
  model.FooterFont = m_footerSample->font();
  model.FirstPageHeader = !m_suppressHeader->isChecked();
  model.FirstPageFooter = !m_suppressFooter->isChecked();
  // With no selection (index -1), the model keeps its current picture.
  if (m_date->currentIndex() >= 0)
    model.DateFormat = m_date->currentData().toString();
  if (m_time->currentIndex() >= 0)
    model.TimeFormat = m_time->currentData().toString();
  model.PageNumberFormat = m_numbering->currentIndex();
  // The inverse of the constructor's offset + 1: a spin value of 1 gives offset 0.
  model.PageNumberOffset = m_start->value() - 1;
  model.PageBorders = m_picture->borders;
}

// The dialog lives on the stack for one run. On Cancel the model is left untouched.
bool ExecutePageOptions(TPageModel &model, QWidget *parent) {
  TfrmPageOptions dialog(model, parent);
  if (dialog.exec() != QDialog::Accepted)
    return false;
  dialog.Apply(model);
  return true;
}
