/*
 * Builds the Character Map dialog around TCharGrid, a painted 28 × 8 grid. Refill turns the
 * current subset, the code page from Options and the chosen font into cell texts and hands them to
 * the grid. The grid's selectionChanged signal drives ShowLabels. A double click in the grid or
 * the special list, or the Insert button, calls Insert. ChosenText decides what Insert and Copy
 * use: the special list on the second tab, otherwise the grid cell, given as HTML when the box is
 * checked. Font, subset and the HTML box are read from the CharMap settings section by the
 * constructor and written back by the destructor.
 */
#include "commands/insert/CharacterMapDialog.h"

#include "commands/insert/CharacterMap.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace CharacterMap;

namespace {

constexpr int kCellSize = 20;
constexpr int kPreviewSize = 48;
const QString kNormalText = QStringLiteral("(normal text)");
const QString kSection = QStringLiteral("CharMap");

} // namespace

// ---------------------------------------------------------------- grid

TCharGrid::TCharGrid(QWidget *parent) : QWidget(parent) {
  setObjectName(QStringLiteral("CharGrid"));
  // Strong focus lets either a click or Tab give the grid the keyboard.
  setFocusPolicy(Qt::StrongFocus);
  // With a fixed size policy in both directions the grid keeps exactly its sizeHint, so CellAt's
  // division by kCellSize matches what is drawn.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The extra pixel holds the right and bottom border lines of the last column and row, giving 28 ×
// 20 + 1 = 561 by 8 × 20 + 1 = 161.
QSize TCharGrid::sizeHint() const { return QSize(kColumns * kCellSize + 1, kRows * kCellSize + 1); }

void TCharGrid::SetCells(const QStringList &cells, const QFont &font) {
  m_cells = cells;
  m_font = font;
  update();
}

QRect TCharGrid::CellRect(int cell) const {
  // Cells run row by row, so cell 29 is column 1, row 1, with its corner at (20, 20).
  return QRect((cell % kColumns) * kCellSize, (cell / kColumns) * kCellSize, kCellSize, kCellSize);
}

int TCharGrid::CellAt(QPoint pos) const {
  // Clamped: the selection never leaves the grid while the button is held.
  const int column = qBound(0, pos.x() / kCellSize, kColumns - 1);
  const int row = qBound(0, pos.y() / kCellSize, kRows - 1);
  // A point at (-5, 300) clamps to column 0 and row 7, which is cell 196.
  return row * kColumns + column;
}

void TCharGrid::Select(int cell) {
  // Callers may pass any number because it is clamped here. An unchanged cell neither repaints nor
  // emits, so selectionChanged always means a real move.
  cell = qBound(0, cell, kCells - 1);
  if (cell == m_selected)
    return;
  m_selected = cell;
  update();
  emit selectionChanged(cell);
}

void TCharGrid::paintEvent(QPaintEvent *) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  QFont font = m_font;
  // Grid glyphs use 10 points of the chosen family whatever size the font came with; the preview
  // uses 32 pixels.
  font.setPointSize(10);
  p.setFont(font);
  const QFontMetrics metrics(font);
  for (int cell = 0; cell < kCells; ++cell) {
    const QRect r = CellRect(cell);
    const bool selected = cell == m_selected;
    if (selected)
      p.fillRect(r, palette().highlight());
    p.setPen(palette().mid().color());
    p.drawRect(r);
    // When the cells list is shorter than the grid, the remaining cells stay blank.
    const QString text = cell < m_cells.size() ? m_cells.at(cell) : QString();
    // A glyph is drawn only where it fits with 4 pixels to spare.
    if (!text.isEmpty() && metrics.horizontalAdvance(text) <= kCellSize - 4 &&
        metrics.height() <= kCellSize + 4) {
      p.setPen(selected ? palette().highlightedText().color() : palette().text().color());
      p.drawText(r, Qt::AlignCenter, text);
    }
  }
  // The preview is drawn after every cell so that it covers its neighbours. It is 48 pixels
  // square, centred on the selected cell, and is cut off at the widget's edges.
  if (m_previewing && m_selected < m_cells.size() && !m_cells.at(m_selected).isEmpty()) {
    QRect preview(0, 0, kPreviewSize, kPreviewSize);
    preview.moveCenter(CellRect(m_selected).center());
    p.fillRect(preview, palette().highlight());
    p.setPen(palette().dark().color());
    p.drawRect(preview.adjusted(0, 0, -1, -1));
    QFont large = m_font;
    large.setPixelSize(32);
    p.setFont(large);
    p.setPen(palette().highlightedText().color());
    p.drawText(preview, Qt::AlignCenter, m_cells.at(m_selected));
  }
}

void TCharGrid::mousePressEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton)
    return;
  // Focus and the selection are set before m_previewing. The update below repaints even when
  // Select found the same cell and skipped its own repaint.
  setFocus();
  Select(CellAt(event->position().toPoint()));
  m_previewing = true;
  // The grab sends moves and the release to this widget even outside the grid, and the blank
  // cursor hides the pointer under the preview.
  grabMouse(Qt::BlankCursor);
  update();
}

void TCharGrid::mouseMoveEvent(QMouseEvent *event) {
  // Moves made while no preview is running do nothing.
  if (m_previewing)
    Select(CellAt(event->position().toPoint()));
}

void TCharGrid::mouseReleaseEvent(QMouseEvent *event) {
  if (event->button() != Qt::LeftButton || !m_previewing)
    return;
  m_previewing = false;
  // Releasing the grab brings the pointer back, and the update erases the preview.
  releaseMouse();
  update();
}

void TCharGrid::mouseDoubleClickEvent(QMouseEvent *event) {
  // activated reaches the dialog's Insert. The press of the double click has already selected this
  // cell.
  if (event->button() == Qt::LeftButton)
    emit activated(CellAt(event->position().toPoint()));
}

// ---------------------------------------------------------------- window

TfrmCharMap::TfrmCharMap(std::function<void(const QString &, const QString &)> insert,
                         std::function<QString()> currentFace, QWidget *parent)
    : QDialog(parent), m_insert(std::move(insert)), m_currentFace(std::move(currentFace)) {
  setObjectName(QStringLiteral("frmCharMap"));
  setWindowTitle(QStringLiteral("Character Map"));
  // Staying on top while non-modal keeps the editor usable while the map is open.
  setWindowFlag(Qt::WindowStaysOnTopHint);
  setModal(false);

  m_tabs = new QTabWidget(this);
  auto *symbols = new QWidget;
  m_font = new QComboBox(symbols);
  m_font->setObjectName(QStringLiteral("cmbFont"));
  // Entry 0 stands for the editor's own face, and FontFamily returns empty text for it.
  m_font->addItem(kNormalText);
  QStringList families = QFontDatabase::families();
  families.sort(Qt::CaseInsensitive);
  m_font->addItems(families);
  m_subset = new QComboBox(symbols);
  m_subset->setObjectName(QStringLiteral("cmbSubset"));
  // Subsets are added in table order, so the combo box index is the subset number.
  for (const TSubset &s : Subsets())
    m_subset->addItem(QString::fromLatin1(s.name));
  m_grid = new TCharGrid(symbols);
  m_code = new QLabel(symbols);
  m_code->setObjectName(QStringLiteral("lblCode"));
  m_shortcut = new QLabel(symbols);
  m_shortcut->setObjectName(QStringLiteral("lblShortcut"));
  m_html = new QCheckBox(QStringLiteral("Use HTML equivalents"), symbols);
  m_html->setObjectName(QStringLiteral("chkHTML"));
  auto *top = new QFormLayout;
  auto *fontLabel = new QLabel(QStringLiteral("F&ont:"), symbols);
  fontLabel->setBuddy(m_font);
  auto *subsetLabel = new QLabel(QStringLiteral("Subs&et:"), symbols);
  subsetLabel->setBuddy(m_subset);
  top->addRow(fontLabel, m_font);
  top->addRow(subsetLabel, m_subset);
  auto *labels = new QHBoxLayout;
  labels->addWidget(m_code);
  labels->addStretch();
  labels->addWidget(m_shortcut);
  auto *symbolsLayout = new QVBoxLayout(symbols);
  symbolsLayout->addLayout(top);
  symbolsLayout->addWidget(m_grid);
  symbolsLayout->addLayout(labels);
  symbolsLayout->addWidget(m_html);
  m_tabs->addTab(symbols, QStringLiteral("Symbols"));

  m_special = new QTreeWidget;
  m_special->setObjectName(QStringLiteral("lvSpecial"));
  m_special->setRootIsDecorated(false);
  m_special->setHeaderLabels(
      {QStringLiteral("Symbol"), QStringLiteral("Description"), QStringLiteral("Hot Key")});
  for (const TSpecialCharacter &s : SpecialCharacters())
    new QTreeWidgetItem(m_special, {QString(QChar(s.picture)), QString::fromLatin1(s.description),
                                    QString::fromLatin1(s.hotKey)});
  // The first row is current from the start, so Insert works before the user picks anything.
  m_special->setCurrentItem(m_special->topLevelItem(0));
  m_special->header()->setSectionResizeMode(1, QHeaderView::Stretch);
  m_tabs->addTab(m_special, QStringLiteral("Special Characters"));

  auto *buttons = new QDialogButtonBox(this);
  QPushButton *insertButton = buttons->addButton(QStringLiteral("Insert"), QDialogButtonBox::ActionRole);
  insertButton->setObjectName(QStringLiteral("btnInsert"));
  QPushButton *copyButton = buttons->addButton(QStringLiteral("Copy"), QDialogButtonBox::ActionRole);
  copyButton->setObjectName(QStringLiteral("btnCopy"));
  QPushButton *closeButton = buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole);
  connect(insertButton, &QPushButton::clicked, this, &TfrmCharMap::Insert);
  connect(copyButton, &QPushButton::clicked, this, &TfrmCharMap::Copy);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  connect(m_grid, &TCharGrid::selectionChanged, this, &TfrmCharMap::ShowLabels);
  connect(m_grid, &TCharGrid::activated, this, &TfrmCharMap::Insert);
  connect(m_special, &QTreeWidget::itemDoubleClicked, this, &TfrmCharMap::Insert);
  // These connections come before the settings are restored, so restoring a non-zero index refills
  // at once. Index 0 is already current and emits nothing, which is why Refill is also called at
  // the end.
  connect(m_font, &QComboBox::currentIndexChanged, this, &TfrmCharMap::Refill);
  connect(m_subset, &QComboBox::currentIndexChanged, this, &TfrmCharMap::Refill);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addWidget(buttons);

  // A value that is not one of the choices reads as the default.
  const QString font = ReadString(kSection, QStringLiteral("Font"));
  // findText gives -1 for a family that is no longer installed, and qMax turns that into entry 0.
  // An empty saved family, which is what (normal text) is written as, also means entry 0.
  m_font->setCurrentIndex(qMax(0, font.isEmpty() ? 0 : m_font->findText(font)));
  const int subset = ReadInt(kSection, QStringLiteral("Subset"), 0);
  m_subset->setCurrentIndex(subset >= 0 && subset < m_subset->count() ? subset : 0);
  m_html->setChecked(ReadBool(kSection, QStringLiteral("HTML"), false));
  Refill();
}

// Settings are written when the object is destroyed.
TfrmCharMap::~TfrmCharMap() { SaveSettings(); }

void TfrmCharMap::SaveSettings() {
  WriteString(kSection, QStringLiteral("Font"), FontFamily());
  WriteInt(kSection, QStringLiteral("Subset"), m_subset->currentIndex());
  WriteBool(kSection, QStringLiteral("HTML"), m_html->isChecked());
}

QString TfrmCharMap::FontFamily() const {
  return m_font->currentIndex() <= 0 ? QString() : m_font->currentText();
}

void TfrmCharMap::Refill() {
  QStringList cells;
  // The code page is read from Options on each refill, so a changed ANSI code page shows at the
  // next font or subset change.
  const QString codePage = Options().AnsiCodePage;
  for (int cell = 0; cell < kCells; ++cell)
    cells << CellText(m_subset->currentIndex(), cell, codePage);
  QString family = FontFamily();
  // With (normal text) the editor's current face is used. The dialog's own font is used when that
  // face is empty or there is no callback.
  if (family.isEmpty() && m_currentFace)
    family = m_currentFace();
  m_grid->SetCells(cells, family.isEmpty() ? font() : QFont(family));
  // ShowLabels is called directly because the selected cell number stays across refills, and
  // Select would not emit for it.
  ShowLabels();
}

void TfrmCharMap::ShowLabels() {
  const int subset = m_subset->currentIndex();
  // A code of -1 for an empty cell gives both labels empty text.
  const int code = CellCode(subset, m_grid->Selected(), Options().AnsiCodePage);
  m_code->setText(CharacterMap::SymbolCodeLabel(subset, code));
  m_shortcut->setText(CharacterMap::ShortcutLabel(subset, code));
}

QString TfrmCharMap::ChosenText() const {
  if (m_tabs->currentIndex() == 1) {
    // The row index follows SpecialCharacters order, and it is -1 when no item is current.
    const int row = m_special->indexOfTopLevelItem(m_special->currentItem());
    if (row < 0)
      return {};
    return QString(QChar(SpecialCharacters()[size_t(row)].character));
  }
  const int subset = m_subset->currentIndex();
  const QString codePage = Options().AnsiCodePage;
  const int code = CellCode(subset, m_grid->Selected(), codePage);
  if (code < 0)
    return {};
  if (m_html->isChecked())
    return subset == 0 ? HtmlForByte(code, codePage) : HtmlForCharacter(char32_t(code));
  return CellText(subset, m_grid->Selected(), codePage);
}

void TfrmCharMap::Insert() {
  const QString text = ChosenText();
  if (text.isEmpty() || !m_insert)
    return;
  const bool symbols = m_tabs->currentIndex() == 0;
  // The family is passed only for a plain symbol. HTML text, special characters and (normal text)
  // go with an empty family.
  m_insert(text, symbols && !m_html->isChecked() ? FontFamily() : QString());
}

void TfrmCharMap::Copy() {
  // The clipboard takes any text: there is no format it could refuse.
  const QString text = ChosenText();
  // An empty cell copies nothing and leaves the clipboard as it was.
  if (!text.isEmpty())
    QApplication::clipboard()->setText(text);
}
