/*
 * Builds the HTML Export dialog and its colour buttons. Each TColourSwatchButton keeps a colour
 * code, offers the basic colours and a chooser callback through its drop-down menu, and paints
 * that colour on its face. The dialog lays out the file name, the title, the two swatches and the
 * formatting check box, and its getters are read after exec returns. ProposedHtmlName derives the
 * starting file name from the document's name and folder.
 */
#include "app/export/HtmlExportDialog.h"

#include "editor/formatting/BasicColors.h"
#include "storage/ui/DialogPlacement.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QVBoxLayout>

TColourSwatchButton::TColourSwatchButton(TColor colour, std::function<QColor(const QColor &)> chooseColor,
                                         QWidget *parent)
    : QToolButton(parent), m_colour(colour), m_chooseColor(std::move(chooseColor)) {
  setPopupMode(QToolButton::InstantPopup);
  setMinimumSize(56, 24);
  auto *menu = new QMenu(this);
  for (const TBasicColor &c : BasicColors()) {
    QAction *item = menu->addAction(ColourSwatchIcon(c.Color()), c.Name());
    // Each item captures its own colour by value and stores that colour's code on the button when
    // picked.
    connect(item, &QAction::triggered, this, [this, color = c.Color()] { SetColour(CodeFromColour(color)); });
  }
  menu->addSeparator();
  QAction *more = menu->addAction(QStringLiteral("More Colors..."));
  connect(more, &QAction::triggered, this, [this] {
    // Without a chooser callback, "More Colors..." does nothing; if the callback returns an
    // invalid colour, the current colour stays.
    if (!m_chooseColor)
      return;
    const QColor chosen = m_chooseColor(ColourFromCode(m_colour));
    if (chosen.isValid())
      SetColour(CodeFromColour(chosen));
  });
  setMenu(menu);
}

void TColourSwatchButton::SetColour(TColor colour) {
  m_colour = colour;
  update();
}

// The face: a rectangle in the shadow colour one pixel in, filled with the
// colour one pixel further in.
void TColourSwatchButton::paintEvent(QPaintEvent *) {
  QStylePainter p(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  p.drawComplexControl(QStyle::CC_ToolButton, option);
  QRect swatch = style()->subControlRect(QStyle::CC_ToolButton, &option, QStyle::SC_ToolButton, this);
  // The swatch leaves room for the drop-down arrow. With a 56 by 24 button area and a 12 pixel
  // indicator, it becomes 44 wide. After the insets it is a 38 by 16 frame at (4, 4) with a 36 by
  // 14 fill.
  swatch.setWidth(swatch.width() - style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &option, this));
  swatch.adjust(4, 4, -2, -4);
  p.fillRect(swatch, palette().color(QPalette::Dark));
  QColor colour = ColourFromCode(m_colour);
  // A colour code that maps to no valid colour shows the palette's base colour instead.
  p.fillRect(swatch.adjusted(1, 1, -1, -1), colour.isValid() ? colour : palette().color(QPalette::Base));
}

TfrmHtmlExport::TfrmHtmlExport(const QString &fileName, TColor textColour, TColor background,
                               std::function<QColor(const QColor &)> chooseColor, QWidget *parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmHtmlExport"));
  setWindowTitle(QStringLiteral("HTML Export"));
  m_file = new QLineEdit(fileName, this);
  m_file->setObjectName(QStringLiteral("edFile"));
  m_file->setMinimumWidth(320);
  auto *browse = new QPushButton(QStringLiteral("&Browse..."), this);
  browse->setObjectName(QStringLiteral("btnBrowse"));
  browse->setToolTip(QStringLiteral("Browse through folders to find the file you want"));
  // Keeps Browse from becoming the default button when it takes focus, so Return keeps going to
  // OK.
  browse->setAutoDefault(false);
  connect(browse, &QPushButton::clicked, this, &TfrmHtmlExport::Browse);
  m_title = new QLineEdit(QStringLiteral("My Web Page"), this);
  m_title->setObjectName(QStringLiteral("edTitle"));
  m_title->setToolTip(QStringLiteral("Type the title of the html-document"));
  m_text = new TColourSwatchButton(textColour, chooseColor, this);
  m_text->setObjectName(QStringLiteral("btnTextColor"));
  m_background = new TColourSwatchButton(background, chooseColor, this);
  m_background->setObjectName(QStringLiteral("btnBackgroundColor"));
  m_formatting = new QCheckBox(QStringLiteral("Incl&ude paragraph and font information (slower)"), this);
  m_formatting->setObjectName(QStringLiteral("chkFormatting"));
  m_formatting->setChecked(true);

  auto *fileRow = new QHBoxLayout;
  fileRow->addWidget(m_file, 1);
  fileRow->addWidget(browse);
  auto *form = new QFormLayout;
  auto *fileLabel = new QLabel(QStringLiteral("&Save as:"), this);
  fileLabel->setBuddy(m_file);
  form->addRow(fileLabel, fileRow);
  auto *titleLabel = new QLabel(QStringLiteral("Page &title:"), this);
  titleLabel->setBuddy(m_title);
  form->addRow(titleLabel, m_title);

  auto *colours = new QGroupBox(QStringLiteral("Colors"), this);
  auto *colourRow = new QHBoxLayout(colours);
  colourRow->addWidget(new QLabel(QStringLiteral("Text:"), colours));
  colourRow->addWidget(m_text);
  colourRow->addSpacing(16);
  colourRow->addWidget(new QLabel(QStringLiteral("Background:"), colours));
  colourRow->addWidget(m_background);
  colourRow->addStretch(1);

  auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(colours);
  layout->addWidget(m_formatting);
  layout->addWidget(buttons);
  // The fixed size constraint holds the dialog at its layout's size, so the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  CentreOnMainWindow(this);
}

QString TfrmHtmlExport::FileName() const { return m_file->text(); }
QString TfrmHtmlExport::PageTitle() const { return m_title->text(); }
bool TfrmHtmlExport::IncludeFormatting() const { return m_formatting->isChecked(); }

void TfrmHtmlExport::Browse() {
  QFileDialog dialog(this, QStringLiteral("Browse"));
  dialog.setObjectName(QStringLiteral("BrowseDialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // Open mode with AnyFile lets the user pick an existing page or type a new name; the default
  // suffix adds .htm when none is typed.
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("HTML Files (*.htm *.html)"));
  dialog.setDefaultSuffix(QStringLiteral("htm"));
  const QFileInfo current(m_file->text());
  // The file dialog starts at the current name only when a name is typed and its folder exists.
  if (!m_file->text().isEmpty() && current.dir().exists()) {
    dialog.setDirectory(current.absolutePath());
    dialog.selectFile(current.fileName());
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
    return;
  m_file->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

QString ProposedHtmlName(const QString &documentName, bool untitled, const QString &documentFolder) {
  const QFileInfo info(documentName);
  const QString suffix = info.suffix();
  QString name = documentName;
  // Only the last suffix is cut: notes.txt becomes notes.htm and archive.tar.gz becomes
  // archive.tar.htm. A dot name such as .profile keeps its whole name and becomes .profile.htm.
  if (!suffix.isEmpty() && !info.fileName().startsWith(u'.'))
    name.chop(suffix.size() + 1);
  name += QStringLiteral(".htm");
  // A titled name with a path stays in its own folder. Untitled names and bare names go to the
  // given folder, so Untitled1 with an empty folder becomes Untitled1.htm in the personal
  // documents folder.
  if (!untitled && documentName.contains(u'/'))
    return name;
  QString folder = documentFolder;
  if (folder.isEmpty())
    folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!folder.endsWith(u'/'))
    folder += u'/';
  return folder + QFileInfo(name).fileName();
}
