// The pages of the Options dialog: controls, captions and the rules that tie
// controls of one page together. Filling and reading them is in OptionsDialog.cpp.
#include "app/window/Themes.h"
#include "core/ColourCode.h"
#include "settings/dialog/OptionsDialog.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "storage/SecurityPage.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Sets the Qt object name and hands back the same pointer with its own type, so a widget can be
// built, named and stored to a member in one expression.
template <typename W> W *Named(W *widget, const char *name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QCheckBox *Check(const QString &caption, const char *name) { return Named(new QCheckBox(caption), name); }

QPushButton *Button(const QString &caption, const char *name) {
  return Named(new QPushButton(caption), name);
}

// The small "..." button beside a folder or file edit.
QPushButton *BrowseButton(const char *name) {
  QPushButton *button = Button(QStringLiteral("..."), name);
  // Sizes the button to the width of its "..." text plus 24 pixels of padding, so it stays narrow
  // beside a stretching edit.
  button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 24);
  return button;
}

// A page: its widgets top to bottom, the rest of the height left empty.
QWidget *Page(std::initializer_list<QWidget *> widgets) {
  auto *page = new QWidget;
  auto *layout = new QVBoxLayout(page);
  for (QWidget *w : widgets)
    layout->addWidget(w);
  layout->addStretch(1);
  return page;
}

// Zero margins keep a row's contents flush with the other widgets of the page. With stretch on, a
// trailing stretch pushes the widgets to the left; with it off, they share the whole width.
QWidget *Row(std::initializer_list<QWidget *> widgets, bool stretch = true) {
  auto *row = new QWidget;
  auto *layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget *w : widgets)
    layout->addWidget(w);
  if (stretch)
    layout->addStretch(1);
  return row;
}

// Lays the widgets out vertically inside a titled frame. Unlike Page, it adds no trailing stretch.
QGroupBox *Group(const QString &title, std::initializer_list<QWidget *> widgets) {
  auto *group = new QGroupBox(title);
  auto *layout = new QVBoxLayout(group);
  for (QWidget *w : widgets)
    layout->addWidget(w);
  return group;
}

// The item's constructor appends it to the list. Adding ItemIsUserCheckable and setting Unchecked
// makes the check box show, starting empty.
QListWidgetItem *CheckItem(QListWidget *list, const QString &caption) {
  auto *item = new QListWidgetItem(caption, list);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(Qt::Unchecked);
  return item;
}

// One choice among radio buttons that do not share a parent widget.
void Exclusive(QObject *owner, std::initializer_list<QRadioButton *> buttons) {
  auto *group = new QButtonGroup(owner);
  for (QRadioButton *button : buttons)
    group->addButton(button);
}

// The ampersand in the caption becomes the label's mnemonic, and that key moves focus to the
// buddy. For example, Alt+D on "Document fol&der:" focuses edDocumentFolder.
QLabel *Buddy(const QString &caption, QWidget *buddy) {
  auto *label = new QLabel(caption);
  label->setBuddy(buddy);
  return label;
}

} // namespace

void TfrmOptions::chooseFolder(QLineEdit *edit, const QString &title) {
  // The dialog opens at the folder already typed in the edit. Cancelling returns an empty string,
  // so the edit keeps its text.
  const QString folder = QFileDialog::getExistingDirectory(this, title, edit->text());
  // The chosen folder is stored with native separators and a '/' appended to its end.
  if (!folder.isEmpty())
    edit->setText(QDir::toNativeSeparators(folder) + QLatin1Char('/'));
}

QWidget *TfrmOptions::buildGeneral() {
  // Creates the General page and stores each control in its member pointer, so other code reaches
  // the controls through those members.
  radEncodingFixed = Named(new QRadioButton(QStringLiteral("&Encoding:")), "radEncodingFixed");
  cmbEncoding = Named(new QComboBox, "cmbEncoding");
  cmbEncoding->addItems({QStringLiteral("Auto-select"), QStringLiteral("Windows (ANSI)"),
                         QStringLiteral("MS-DOS (OEM)"), QStringLiteral("Unicode (UTF-16)"),
                         QStringLiteral("Unicode (big-endian)"), QStringLiteral("UTF-8")});
  radEncodingAsk =
      Named(new QRadioButton(QStringLiteral("As&k for the encoding each time")), "radEncodingAsk");
  // The combo's enabled state follows the Fixed radio only when that radio toggles. Until the
  // first toggle, the combo keeps its initial enabled state.
  connect(radEncodingFixed, &QRadioButton::toggled, cmbEncoding, &QWidget::setEnabled);
  // radEncodingFixed sits inside a Row widget while radEncodingAsk sits directly in the group.
  // With different parents, Qt's automatic exclusivity would not link them, so an explicit button
  // group joins them.
  Exclusive(this, {radEncodingFixed, radEncodingAsk});
  auto *encoding = Group(QStringLiteral("Open and save text files as"),
                         {Row({radEncodingFixed, cmbEncoding}), radEncodingAsk});

  const QString wrapCaptions[3] = {QStringLiteral("&No wrap"), QStringLiteral("Wrap to &window"),
                                   QStringLiteral("Wrap to &page")};
  auto *wrap = new QGroupBox(QStringLiteral("Word wrap"));
  auto *wrapLayout = new QHBoxLayout(wrap);
  // All three wrap radios are added to the same group box layout and share that parent, so Qt's
  // automatic exclusivity makes them one choice without a button group. Their object names run
  // radWrap0 to radWrap2, and index i matches the array slot.
  for (int i = 0; i < 3; ++i) {
    radWrap[i] = new QRadioButton(wrapCaptions[i]);
    radWrap[i]->setObjectName(QStringLiteral("radWrap%1").arg(i));
    wrapLayout->addWidget(radWrap[i]);
  }

  edDocumentFolder = Named(new QLineEdit, "edDocumentFolder");
  btnDocumentFolder = BrowseButton("btnDocumentFolder");
  connect(btnDocumentFolder, &QPushButton::clicked, this,
          [this] { chooseFolder(edDocumentFolder, QStringLiteral("Select default document folder:")); });
  auto *folderRow = new QWidget;
  auto *folderLayout = new QHBoxLayout(folderRow);
  folderLayout->setContentsMargins(0, 0, 0, 0);
  folderLayout->addWidget(Buddy(QStringLiteral("Document fol&der:"), edDocumentFolder));
  // The stretch factor 1 gives the edit all the spare width, leaving the label and browse button
  // at their natural sizes.
  folderLayout->addWidget(edDocumentFolder, 1);
  folderLayout->addWidget(btnDocumentFolder);

  cmbUnits = Named(new QComboBox, "cmbUnits");
  cmbUnits->addItems({QStringLiteral("Centimeters"), QStringLiteral("Inches")});
  const QStringList codePages = {
      QStringLiteral("windows-1250"), QStringLiteral("windows-1251"), QStringLiteral("windows-1252"),
      QStringLiteral("windows-1253"), QStringLiteral("windows-1254"), QStringLiteral("windows-1255"),
      QStringLiteral("windows-1256"), QStringLiteral("windows-1257"), QStringLiteral("windows-1258"),
      QStringLiteral("ISO-8859-1"),   QStringLiteral("ISO-8859-2"),   QStringLiteral("ISO-8859-5"),
      QStringLiteral("ISO-8859-15"),  QStringLiteral("KOI8-R")};
  cmbAnsiCodePage = Named(new QComboBox, "cmbAnsiCodePage");
  // Both code-page combos are editable, so a name outside the preset list can be typed in.
  cmbAnsiCodePage->setEditable(true);
  cmbAnsiCodePage->addItems(codePages);
  cmbOemCodePage = Named(new QComboBox, "cmbOemCodePage");
  cmbOemCodePage->setEditable(true);
  cmbOemCodePage->addItems({QStringLiteral("IBM437"), QStringLiteral("IBM850"), QStringLiteral("IBM852"),
                            QStringLiteral("IBM855"), QStringLiteral("IBM866")});
  auto *misc = new QWidget;
  auto *form = new QFormLayout(misc);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(Buddy(QStringLiteral("Measurement &units:"), cmbUnits), cmbUnits);
  form->addRow(Buddy(QStringLiteral("A&NSI code page:"), cmbAnsiCodePage), cmbAnsiCodePage);
  form->addRow(Buddy(QStringLiteral("O&EM code page:"), cmbOemCodePage), cmbOemCodePage);
  return Page({encoding, wrap, folderRow, misc});
}

QWidget *TfrmOptions::buildDefaultFont() {
  btnFont = Button(QStringLiteral("F&ont..."), "btnFont");
  btnFontColor = Button(QStringLiteral("Font co&lor..."), "btnFontColor");
  lblFontPreview = Named(new QLabel, "lblFontPreview");
  lblFontPreview->setAutoFillBackground(true);
  lblFontPreview->setAlignment(Qt::AlignCenter);
  lblFontPreview->setMinimumHeight(80);
  lblFontPreview->setFrameShape(QFrame::StyledPanel);
  connect(btnFont, &QPushButton::clicked, this, [this] {
    bool ok = false;
    // The font dialog starts from the current m_font. On cancel, ok stays false and neither the
    // font nor the preview changes.
    const QFont font = QFontDialog::getFont(&ok, m_font, this);
    if (ok) {
      m_font = font;
      updatePreview();
    }
  });
  connect(btnFontColor, &QPushButton::clicked, this, [this] {
    // An invalid colour means the dialog was cancelled. On a valid pick, the same code is stored
    // both as the font colour and as the preview text colour before the preview is redrawn.
    const QColor colour = QColorDialog::getColor(ColourFromCode(m_fontColor), this);
    if (colour.isValid()) {
      m_fontColor = m_previewText = CodeFromColour(colour);
      updatePreview();
    }
  });
  return Page({Row({btnFont, btnFontColor}), lblFontPreview});
}

QWidget *TfrmOptions::buildEdit() {
  chkURL = Check(QStringLiteral("Convert URLs into hyperlinks automatically"), "chkURL");
  chkSeparateWindows =
      Check(QStringLiteral("Activate embedded objects in separate windows"), "chkSeparateWindows");
  chkWordSelection = Check(QStringLiteral("Select whole words automatically"), "chkWordSelection");
  chkSmartQuotes = Check(QStringLiteral("Enable smart quotes"), "chkSmartQuotes");
  chkAutoKeyboardLayout =
      Check(QStringLiteral("Automatic changing of the keyboard layout"), "chkAutoKeyboardLayout");
  chkClearUndo = Check(QStringLiteral("Clear undo buffer when saving"), "chkClearUndo");
  chkBlockSelection = Check(QStringLiteral("Enable block selection by holding Alt"), "chkBlockSelection");
  chkSingleClickURL = Check(QStringLiteral("Single-click to open hyperlinks"), "chkSingleClickURL");
  return Page({chkURL, chkSeparateWindows, chkWordSelection, chkSmartQuotes, chkAutoKeyboardLayout,
               chkClearUndo, chkBlockSelection, chkSingleClickURL});
}

QWidget *TfrmOptions::buildView() {
  chkShowSpecialSymbols = Check(QStringLiteral("Show nonprinting symbols"), "chkShowSpecialSymbols");
  chkShowPageBorders = Check(QStringLiteral("Show page borders"), "chkShowPageBorders");
  chkShowLineNumbers = Check(QStringLiteral("Show line numbers"), "chkShowLineNumbers");
  chkShowGridlines = Check(QStringLiteral("Show table gridlines"), "chkShowGridlines");
  chkShowSplash = Check(QStringLiteral("Show Scribora logo at startup"), "chkShowSplash");
  chkFontPreview = Check(QStringLiteral("Preview of the font appearance"), "chkFontPreview");
  chkStayOnTop = Check(QStringLiteral("Stay on top of other windows"), "chkStayOnTop");
  return Page({chkShowSpecialSymbols, chkShowPageBorders, chkShowLineNumbers, chkShowGridlines, chkShowSplash,
               chkFontPreview, chkStayOnTop});
}

QWidget *TfrmOptions::buildTabs() {
  chkTabBar = Check(QStringLiteral("Hide the tab bar when only one tab is open"), "chkTabBar");
  chkTabPosition = Check(QStringLiteral("Display the tab bar at the bottom"), "chkTabPosition");
  chkCloseTabButton = Check(QStringLiteral("Show the Close Tab button on the menu bar"), "chkCloseTabButton");
  return Page({chkTabBar, chkTabPosition, chkCloseTabButton});
}

QWidget *TfrmOptions::buildToolbars() {
  lstToolbars = Named(new QListWidget, "lstToolbars");
  for (const QString &caption :
       {QStringLiteral("Standard Toolbar"), QStringLiteral("Format Bar"), QStringLiteral("Insert Bar"),
        QStringLiteral("Mail Bar"), QStringLiteral("Advanced Bar"), QStringLiteral("Ruler"),
        QStringLiteral("Status Bar")})
    CheckItem(lstToolbars, caption);
  btnHideAll = Button(QStringLiteral("&Hide All"), "btnHideAll");
  btnShowAll = Button(QStringLiteral("&Show All"), "btnShowAll");
  btnCustomize = Button(QStringLiteral("&Customize..."), "btnCustomize");
  // Only items whose ItemIsEnabled flag is set change state. Items with that flag cleared keep
  // their check state through Hide All and Show All.
  auto setAll = [this](Qt::CheckState state) {
    for (int i = 0; i < lstToolbars->count(); ++i)
      if (lstToolbars->item(i)->flags() & Qt::ItemIsEnabled)
        lstToolbars->item(i)->setCheckState(state);
  };
  connect(btnHideAll, &QPushButton::clicked, this, [setAll] { setAll(Qt::Unchecked); });
  connect(btnShowAll, &QPushButton::clicked, this, [setAll] { setAll(Qt::Checked); });
  auto updateCustomize = [this] {
    const int row = lstToolbars->currentRow();
    // Only rows 0 to 4, the five toolbars numbered as in the hooks, can be customized, and only
    // when a CustomizeToolbar hook is set. Ruler (row 5), Status Bar (row 6) and no selection (-1)
    // leave the button disabled.
    btnCustomize->setEnabled(row >= 0 && row < 5 && bool(OptionsDialogHooks().CustomizeToolbar));
  };
  connect(lstToolbars, &QListWidget::currentRowChanged, this, updateCustomize);
  connect(btnCustomize, &QPushButton::clicked, this, [this] {
    // The hook is checked again at click time because the hooks can be replaced after the button
    // was enabled.
    if (OptionsDialogHooks().CustomizeToolbar)
      OptionsDialogHooks().CustomizeToolbar(lstToolbars->currentRow());
  });
  // Run once at build time: with no current row (-1), the button starts disabled.
  updateCustomize();
  auto *buttons = new QWidget;
  auto *layout = new QVBoxLayout(buttons);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(btnHideAll);
  layout->addWidget(btnShowAll);
  layout->addWidget(btnCustomize);
  layout->addStretch(1);
  // Stretch is off, so the list and the button column share the whole row instead of being pushed
  // to the left.
  return Page({Row({lstToolbars, buttons}, false)});
}

QWidget *TfrmOptions::buildStatusBar() {
  chkShowPageCount = Check(QStringLiteral("Show page number"), "chkShowPageCount");
  chkShowWordCount = Check(QStringLiteral("Show word count"), "chkShowWordCount");
  chkShowCharacterCount = Check(QStringLiteral("Show character count (no spaces)"), "chkShowCharacterCount");
  chkShowCharacterCountWithSpaces =
      Check(QStringLiteral("Show character count (with spaces)"), "chkShowCharacterCountWithSpaces");
  return Page({chkShowPageCount, chkShowWordCount, chkShowCharacterCount, chkShowCharacterCountWithSpaces});
}

QWidget *TfrmOptions::buildThemes() {
  lstThemes = Named(new QListWidget, "lstThemes");
  // Rows are added in Themes() order, and the row number is passed straight to ThemeDescription.
  // The list order must therefore stay the order of Themes().
  for (const TTheme &theme : Themes())
    lstThemes->addItem(theme.caption);
  lblThemeDescription = Named(new QLabel, "lblThemeDescription");
  lblThemeDescription->setWordWrap(true);
  lblThemeDescription->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  connect(lstThemes, &QListWidget::currentRowChanged, this,
          [this](int row) { lblThemeDescription->setText(ThemeDescription(row)); });
  return Page({lstThemes, lblThemeDescription});
}

QWidget *TfrmOptions::buildBackground() {
  pnlBackground = Named(new QFrame, "pnlBackground");
  pnlBackground->setFrameShape(QFrame::Box);
  pnlBackground->setAutoFillBackground(true);
  pnlBackground->setMinimumSize(200, 120);
  btnColor = Button(QStringLiteral("&Color..."), "btnColor");
  connect(btnColor, &QPushButton::clicked, this, [this] {
    const QColor colour = QColorDialog::getColor(ColourFromCode(m_background), this);
    if (colour.isValid()) {
      m_background = CodeFromColour(colour);
      // Flips every bit of the low 24 bits of the background code to get the preview text code.
      // For example, 0x000000 gives 0xFFFFFF, and 0x123456 gives 0xEDCBA9.
      m_previewText = m_background ^ 0xFFFFFF;
      updatePreview();
    }
  });
  return Page({pnlBackground, Row({btnColor})});
}

QWidget *TfrmOptions::buildMail() {
  edHost = Named(new QLineEdit, "edHost");
  // The port is fixed at 25. It is shown read-only and disabled, so it is never edited here.
  edPort = Named(new QLineEdit(QStringLiteral("25")), "edPort");
  edPort->setReadOnly(true);
  edPort->setEnabled(false);
  edPort->setMaximumWidth(60);
  edName = Named(new QLineEdit, "edName");
  edAddress = Named(new QLineEdit, "edAddress");
  lblHost = Buddy(QStringLiteral("&Mail server (SMTP):"), edHost);
  lblName = Buddy(QStringLiteral("&Name:"), edName);
  lblAddress = Buddy(QStringLiteral("E-mail &address:"), edAddress);
  chkExternalMailer =
      Check(QStringLiteral("&Use the default external mail program (MAPI)"), "chkExternalMailer");
  // Every toggle of the external-mailer box re-runs updateMailEnabling, which is why the labels
  // and edits are kept as members.
  connect(chkExternalMailer, &QCheckBox::toggled, this, &TfrmOptions::updateMailEnabling);
  auto *fields = new QWidget;
  auto *form = new QFormLayout(fields);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(lblName, edName);
  form->addRow(lblAddress, edAddress);
  form->addRow(lblHost, edHost);
  form->addRow(new QLabel(QStringLiteral("Port:")), edPort);
  return Page({fields, chkExternalMailer});
}

QWidget *TfrmOptions::buildSecurity() {
  pgSecurityPage = Named(new TSecurityPage, "pgSecurityPage");
  return pgSecurityPage;
}

QWidget *TfrmOptions::buildIntegration() {
  cmbExtension = Named(new QComboBox, "cmbExtension");
  cmbExtension->setEditable(true);
  cmbExtension->addItems({QStringLiteral(".etf"), QStringLiteral(".rtf"), QStringLiteral(".txt"),
                          QStringLiteral(".ini"), QStringLiteral(".log"), QStringLiteral(".htm"),
                          QStringLiteral(".html"), QStringLiteral(".doc")});
  // Clears the edit text after the presets are loaded, so the combo opens blank and Add starts
  // disabled.
  cmbExtension->setCurrentText(QString());
  cmbExtension->setMinimumWidth(120);
  btnAddExtension = Button(QStringLiteral("&Add"), "btnAddExtension");
  btnRemoveExtension = Button(QStringLiteral("&Remove"), "btnRemoveExtension");
  lstExtensions = Named(new QListWidget, "lstExtensions");
  chkOpenWith =
      Check(QStringLiteral("Add \"Open with Scribora\" to the file manager's context &menu"), "chkOpenWith");
  chkNotepad = Check(QStringLiteral("Replace N&otepad with Scribora (for Windows 9x/Me/NT)"), "chkNotepad");
  chkNotepad->setVisible(false); // there is no Notepad to replace here
  auto updateButtons = [this] {
    // Add needs non-blank text, so "  " keeps it disabled. Remove needs a selected row.
    btnAddExtension->setEnabled(!cmbExtension->currentText().trimmed().isEmpty());
    btnRemoveExtension->setEnabled(lstExtensions->currentRow() >= 0);
  };
  connect(cmbExtension, &QComboBox::currentTextChanged, this, updateButtons);
  connect(lstExtensions, &QListWidget::currentRowChanged, this, updateButtons);
  connect(btnAddExtension, &QPushButton::clicked, this, &TfrmOptions::addExtension);
  connect(btnRemoveExtension, &QPushButton::clicked, this, [this, updateButtons] {
    // takeItem removes the item from the list without freeing it, so the delete frees it. With no
    // current row, takeItem returns null and the delete has no effect.
    delete lstExtensions->takeItem(lstExtensions->currentRow());
    updateButtons();
  });
  updateButtons();
  auto *label = new QLabel(QStringLiteral("Open these file types with Scribora:"));
  return Page({label, Row({cmbExtension, btnAddExtension, btnRemoveExtension}), lstExtensions, chkOpenWith,
               chkNotepad});
}

void TfrmOptions::addExtension() {
  // The typed text is normalised first. An empty result adds nothing.
  const QString ext = NormaliseAssociationExtension(cmbExtension->currentText());
  if (ext.isEmpty())
    return;
  // Only an exact, case-sensitive match of the normalised text counts as a duplicate, and a
  // duplicate is not added twice.
  if (lstExtensions->findItems(ext, Qt::MatchFixedString | Qt::MatchCaseSensitive).isEmpty())
    lstExtensions->addItem(ext);
}

QWidget *TfrmOptions::buildIcons() {
  auto *group = new QGroupBox(QStringLiteral("Icon of Scribora documents"));
  auto *layout = new QHBoxLayout(group);
  // Requires DocumentIconNames() to hold at least seven names, because at(i) is read for i from 0
  // to 6.
  for (int i = 0; i < 7; ++i) {
    radIcon[i] = new QRadioButton;
    radIcon[i]->setObjectName(QStringLiteral("radIcon%1").arg(i));
    const QIcon icon = QIcon::fromTheme(DocumentIconNames().at(i));
    // When the icon theme has no icon for the name, the button is captioned 1 to 7 so it is not
    // blank. The name also stays as its tooltip.
    if (icon.isNull())
      radIcon[i]->setText(QString::number(i + 1));
    radIcon[i]->setIcon(icon);
    radIcon[i]->setIconSize(QSize(32, 32));
    radIcon[i]->setToolTip(DocumentIconNames().at(i));
    layout->addWidget(radIcon[i]);
  }
  return Page({group});
}

QWidget *TfrmOptions::buildBackup() {
  chkBackup = Check(QStringLiteral("&Backup files before saving changes"), "chkBackup");
  const QString captions[4] = {QStringLiteral("FILE.BA&K"), QStringLiteral("FILE.BAK.&EXT"),
                               QStringLiteral("FILE.EXT.BA&K"), QStringLiteral("FILE.EXT in the &folder:")};
  auto *group = new QGroupBox(QStringLiteral("Backup FILE.EXT as"));
  auto *layout = new QVBoxLayout(group);
  // All four radios call updateBackupEnabling on every toggle. Only the first three go straight
  // into the group layout; the fourth is placed beside the folder edit further down.
  for (int i = 0; i < 4; ++i) {
    radBackup[i] = new QRadioButton(captions[i]);
    radBackup[i]->setObjectName(QStringLiteral("radBackup%1").arg(i));
    connect(radBackup[i], &QRadioButton::toggled, this, &TfrmOptions::updateBackupEnabling);
    if (i < 3)
      layout->addWidget(radBackup[i]);
  }
  edBackupFolder = Named(new QLineEdit, "edBackupFolder");
  btnBackupFolder = BrowseButton("btnBackupFolder");
  connect(btnBackupFolder, &QPushButton::clicked, this,
          [this] { chooseFolder(edBackupFolder, QStringLiteral("Select the folder for saving backups:")); });
  auto *folderRow = new QWidget;
  auto *folderLayout = new QHBoxLayout(folderRow);
  folderLayout->setContentsMargins(0, 0, 0, 0);
  folderLayout->addWidget(radBackup[3]);
  folderLayout->addWidget(edBackupFolder, 1);
  folderLayout->addWidget(btnBackupFolder);
  layout->addWidget(folderRow);
  // radBackup[3] lives in folderRow while the others sit directly in the group, so automatic
  // exclusivity would not link them. The explicit button group makes the four radios one choice.
  Exclusive(this, {radBackup[0], radBackup[1], radBackup[2], radBackup[3]});
  connect(chkBackup, &QCheckBox::toggled, this, &TfrmOptions::updateBackupEnabling);

  chkAutoSave = Check(QStringLiteral("Automatically &save every"), "chkAutoSave");
  spnAutoSave = Named(new QSpinBox, "spnAutoSave");
  spnAutoSave->setRange(0, 1000);
  // clicked fires only on user clicks, not on setChecked. Unchecking zeroes the minutes. Checking
  // while the value is 0 sets 3, which in turn fires valueChanged(3) and keeps the box checked.
  connect(chkAutoSave, &QCheckBox::clicked, this, [this](bool on) {
    if (!on)
      spnAutoSave->setValue(0);
    else if (spnAutoSave->value() == 0)
      spnAutoSave->setValue(3);
  });
  // Any positive value checks the box. A value of 0 leaves the box as it is, so only unchecking
  // clears it. setChecked does not emit clicked, so this does not loop back into the handler
  // above.
  connect(spnAutoSave, &QSpinBox::valueChanged, this, [this](int v) {
    if (v > 0)
      chkAutoSave->setChecked(true);
  });
  return Page({chkBackup, group, Row({chkAutoSave, spnAutoSave, new QLabel(QStringLiteral("minutes"))})});
}

QWidget *TfrmOptions::buildSpelling() {
  chkSuggestFromUserDict = Check(QStringLiteral("Suggest from user &dictionary"), "chkSuggestFromUserDict");
  chkIgnoreAllCaps = Check(QStringLiteral("Ignore words in &UPPERCASE"), "chkIgnoreAllCaps");
  chkIgnoreMixedDigits = Check(QStringLiteral("Ignore &words with numbers"), "chkIgnoreMixedDigits");
  chkIgnoreRomanNumerals = Check(QStringLiteral("Ignore R&oman numerals"), "chkIgnoreRomanNumerals");
  chkAutoSuggest = Check(QStringLiteral("Add &suggestions to the document pop-up menu"), "chkAutoSuggest");
  chkIgnoreMarkupLangs =
      Check(QStringLiteral("Ignore m&arkup languages (HTML, XML, etc.)"), "chkIgnoreMarkupLangs");
  return Page({chkSuggestFromUserDict, chkIgnoreAllCaps, chkIgnoreMixedDigits, chkIgnoreRomanNumerals,
               chkAutoSuggest, chkIgnoreMarkupLangs});
}

QWidget *TfrmOptions::buildFolders() {
  const QString captions[5] = {QStringLiteral("&Plug-ins:"), QStringLiteral("&Snippets:"),
                               QStringLiteral("&Catalogs:"), QStringLiteral("&Templates:"),
                               QStringLiteral("C&ontacts:")};
  auto *fields = new QWidget;
  auto *form = new QFormLayout(fields);
  form->setContentsMargins(0, 0, 0, 0);
  for (int i = 0; i < 5; ++i) {
    edFolder[i] = new QLineEdit;
    edFolder[i]->setObjectName(QStringLiteral("edFolder%1").arg(i));
    auto *browse = BrowseButton("btnFolder");
    QLineEdit *edit = edFolder[i];
    // Builds the folder dialog title from the caption: the ampersand is removed and the trailing
    // colon chopped, so "&Plug-ins:" becomes "Plug-ins".
    const QString title = QString(captions[i]).remove(QLatin1Char('&')).chopped(1);
    // edit and title are captured by value, so each of the five browse buttons fills its own edit
    // with its own title.
    connect(browse, &QPushButton::clicked, this, [this, edit, title] { chooseFolder(edit, title); });
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(browse);
    form->addRow(Buddy(captions[i], edit), row);
  }
  auto *note = new QLabel(
      QStringLiteral("It is recommended that you restart Scribora after changing these settings."));
  note->setWordWrap(true);
  return Page({fields, note});
}

QWidget *TfrmOptions::buildDocking() {
  lstDocking = Named(new QListWidget, "lstDocking");
  for (const QString &caption : {QStringLiteral("Snippets"), QStringLiteral("Catalog"),
                                 QStringLiteral("Clipboard Manager"), QStringLiteral("Browser Preview")})
    CheckItem(lstDocking, caption);
  return Page({new QLabel(QStringLiteral("Dockable windows:")), lstDocking});
}

QWidget *TfrmOptions::buildHighlighting() {
  edHighlightingFolder = Named(new QLineEdit, "edHighlightingFolder");
  auto *browse = BrowseButton("btnHighlightingFolder");
  connect(browse, &QPushButton::clicked, this,
          [this] { chooseFolder(edHighlightingFolder, QStringLiteral("Highlighting")); });
  // Each change to the folder text, including each keystroke, rescans that folder and rebuilds the
  // highlighter list.
  connect(edHighlightingFolder, &QLineEdit::textChanged, this, &TfrmOptions::updateHighlighters);
  lstHighlighting = Named(new QTreeWidget, "lstHighlighting");
  lstHighlighting->setHeaderLabels({QStringLiteral("Extension"), QStringLiteral("Highlighter")});
  lstHighlighting->setRootIsDecorated(false);
  cmbHlExtension = Named(new QComboBox, "cmbHlExtension");
  cmbHlExtension->setEditable(true);
  for (const char *ext : {"asm", "c", "cpp", "dpr", "h", "hpp", "htm", "html", "inf", "jav", "java", "pas",
                          "php", "pl", "shtm", "shtml", "syn", "xml"})
    cmbHlExtension->addItem(QString::fromLatin1(ext));
  cmbHlExtension->setCurrentText(QString());
  cmbHlExtension->setMinimumWidth(100);
  cmbHighlighter = Named(new QComboBox, "cmbHighlighter");
  cmbHighlighter->setMinimumWidth(140);
  btnAddHighlighting = Button(QStringLiteral("A&dd"), "btnAddHighlighting");
  btnRemoveHighlighting = Button(QStringLiteral("Re&move"), "btnRemoveHighlighting");
  auto updateButtons = [this] {
    // Add needs both a non-blank extension and a highlighter picked. An empty highlighter list
    // therefore keeps Add disabled.
    btnAddHighlighting->setEnabled(!cmbHlExtension->currentText().trimmed().isEmpty() &&
                                   cmbHighlighter->currentIndex() >= 0);
    btnRemoveHighlighting->setEnabled(lstHighlighting->currentItem() != nullptr);
  };
  connect(cmbHlExtension, &QComboBox::currentTextChanged, this, updateButtons);
  connect(cmbHighlighter, &QComboBox::currentIndexChanged, this, updateButtons);
  connect(lstHighlighting, &QTreeWidget::currentItemChanged, this, updateButtons);
  connect(btnAddHighlighting, &QPushButton::clicked, this, &TfrmOptions::addHighlighting);
  connect(btnRemoveHighlighting, &QPushButton::clicked, this, [this, updateButtons] {
    // Deleting a tree item also removes it from the tree. With no current item this deletes null
    // and does nothing.
    delete lstHighlighting->currentItem();
    updateButtons();
  });
  updateButtons();
  auto *folderRow = new QWidget;
  auto *folderLayout = new QHBoxLayout(folderRow);
  folderLayout->setContentsMargins(0, 0, 0, 0);
  folderLayout->addWidget(Buddy(QStringLiteral("&Highlighting folder:"), edHighlightingFolder));
  folderLayout->addWidget(edHighlightingFolder, 1);
  folderLayout->addWidget(browse);
  return Page({folderRow, lstHighlighting,
               Row({cmbHlExtension, cmbHighlighter, btnAddHighlighting, btnRemoveHighlighting})});
}

void TfrmOptions::updateHighlighters() {
  const QString current = cmbHighlighter->currentText();
  // The current name is saved first so it can be picked again after the list is rebuilt.
  cmbHighlighter->clear();
  const QDir folder(edHighlightingFolder->text());
  // Lists only *.syn files, sorted by name. An empty folder text makes QDir use the working
  // directory.
  for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*.syn")}, QDir::Files, QDir::Name))
    cmbHighlighter->addItem(file.completeBaseName());
  // If the old name is gone, findText returns -1 and nothing is selected. That emits
  // currentIndexChanged and disables Add.
  cmbHighlighter->setCurrentIndex(cmbHighlighter->findText(current));
}

void TfrmOptions::addHighlighting() {
  // Trims the text, drops one leading dot and lowercases it, so " .CPP " becomes "cpp". Empty text
  // or no highlighter picked adds nothing.
  QString ext = cmbHlExtension->currentText().trimmed();
  if (ext.startsWith(QLatin1Char('.')))
    ext.remove(0, 1);
  ext = ext.toLower();
  if (ext.isEmpty() || cmbHighlighter->currentIndex() < 0)
    return;
  // Walks backwards so removing a row does not shift rows not yet visited. Every existing row for
  // the same extension is dropped before the new pair is added at the end.
  for (int i = lstHighlighting->topLevelItemCount() - 1; i >= 0; --i)
    if (lstHighlighting->topLevelItem(i)->text(0) == ext)
      delete lstHighlighting->takeTopLevelItem(i);
  lstHighlighting->addTopLevelItem(new QTreeWidgetItem({ext, cmbHighlighter->currentText()}));
}

QWidget *TfrmOptions::buildClipboard() {
  cmbDivider = Named(new QComboBox, "cmbDivider");
  cmbDivider->setEditable(true);
  // The presets use tokens such as {$DATE}, {$TIME} and {$LINE BREAK}. The combo is editable, so
  // any other divider text can be typed.
  cmbDivider->addItems(
      {QStringLiteral("{$LINE BREAK}"), QStringLiteral("{$DATE}{$LINE BREAK}"),
       QStringLiteral("{$TIME}{$LINE BREAK}"), QStringLiteral("{$DATE} {$TIME}{$LINE BREAK}"),
       QStringLiteral("Date: {$DATE}{$LINE BREAK}"), QStringLiteral("Time: {$TIME}{$LINE BREAK}"),
       QString(24, QLatin1Char('-')) + QStringLiteral("{$LINE BREAK}"),
       QString(12, QLatin1Char('=')) + QStringLiteral("{$LINE BREAK}")});
  chkIgnoreOwnClips = Check(QStringLiteral("Ignore &clips from Scribora"), "chkIgnoreOwnClips");
  chkIgnoreDupClips = Check(QStringLiteral("Ignore &duplicate clips"), "chkIgnoreDupClips");
  chkIgnoreObjects = Check(QStringLiteral("Ignore &objects and pictures"), "chkIgnoreObjects");
  chkPasteAsPlainText = Check(QStringLiteral("Paste as pl&ain text"), "chkPasteAsPlainText");
  chkBeepOnCapture = Check(QStringLiteral("B&eep on successful capture"), "chkBeepOnCapture");
  auto *divider = new QWidget;
  auto *form = new QFormLayout(divider);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(Buddy(QStringLiteral("Di&vider between clips:"), cmbDivider), cmbDivider);
  return Page({divider, chkIgnoreOwnClips, chkIgnoreDupClips, chkIgnoreObjects, chkPasteAsPlainText,
               chkBeepOnCapture});
}

QWidget *TfrmOptions::buildAdvanced() {
  chkTray = Check(QStringLiteral("Minimize to the System Tray"), "chkTray");
  chkMultipleInstances =
      Check(QStringLiteral("Allow multiple instances of the program to run"), "chkMultipleInstances");
  chkReloadDocuments = Check(QStringLiteral("Reload last open documents at startup"), "chkReloadDocuments");
  chkSingleClickItem =
      Check(QStringLiteral("Single-click to activate items in Catalog and Snippets"), "chkSingleClickItem");
  chkCatalogQuickView =
      Check(QStringLiteral("Enable quick viewing of documents in Catalog"), "chkCatalogQuickView");
  cmbEscAction = Named(new QComboBox, "cmbEscAction");
  cmbEscAction->addItems({QStringLiteral("None"), QStringLiteral("Exit"), QStringLiteral("Minimize")});
  cmbDefaultExt = Named(new QComboBox, "cmbDefaultExt");
  cmbDefaultExt->addItems(
      {QStringLiteral("rtf"), QStringLiteral("txt"), QStringLiteral("doc"), QStringLiteral("etf")});
  chkRecentFiles = Check(QStringLiteral("Show in the File &menu"), "chkRecentFiles");
  spnRecentFiles = Named(new QSpinBox, "spnRecentFiles");
  // Zero recent files means the list is off, matching the unchecked box below.
  spnRecentFiles->setRange(0, 20);
  // Same coupling as the autosave pair: unchecking sets 0, and checking while the value is 0 sets
  // a default of 4.
  connect(chkRecentFiles, &QCheckBox::clicked, this, [this](bool on) {
    if (!on)
      spnRecentFiles->setValue(0);
    else if (spnRecentFiles->value() == 0)
      spnRecentFiles->setValue(4);
  });
  // A positive count checks the box. setChecked does not emit clicked, so the two handlers do not
  // call each other in a loop.
  connect(spnRecentFiles, &QSpinBox::valueChanged, this, [this](int v) {
    if (v > 0)
      chkRecentFiles->setChecked(true);
  });
  auto *fields = new QWidget;
  auto *form = new QFormLayout(fields);
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(Buddy(QStringLiteral("A&ction on ESC:"), cmbEscAction), cmbEscAction);
  form->addRow(Buddy(QStringLiteral("Default file &extension:"), cmbDefaultExt), cmbDefaultExt);
  return Page({chkTray, chkMultipleInstances, chkReloadDocuments, chkSingleClickItem, chkCatalogQuickView,
               fields, Row({chkRecentFiles, spnRecentFiles, new QLabel(QStringLiteral("recent files"))})});
}

QWidget *TfrmOptions::buildVuvuvurOrarevov() {
  chkVuvuvurEnabled =
      Check(QStringLiteral("En&able VuvuvurOrarevov autocompletion in Scribora"), "chkVuvuvurEnabled");
  edLocation = Named(new QLineEdit, "edLocation");
  btnLocation = BrowseButton("btnLocation");
  grpLocation =
      Named(Group(QStringLiteral("Location"), {Row({edLocation, btnLocation}, false)}), "grpLocation");
  // The whole Location group, edit and browse button, is enabled only while the box is checked. It
  // keeps its initial state until the first toggle.
  connect(chkVuvuvurEnabled, &QCheckBox::toggled, grpLocation, &QWidget::setEnabled);
  connect(btnLocation, &QPushButton::clicked, this, [this] {
    // Picks a single existing file starting from the current path. Cancelling returns an empty
    // string and leaves the edit unchanged.
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Browse"), edLocation->text(),
                                                      QStringLiteral("All Files (*)"));
    if (!file.isEmpty())
      edLocation->setText(file);
  });
  return Page({chkVuvuvurEnabled, grpLocation});
}
