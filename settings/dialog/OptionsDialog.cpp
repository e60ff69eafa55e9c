/*
 * Builds the Options dialog: a section tree whose nodes follow the OptionsPage order, a stacked
 * page per node and a heading strip that shows the selected node's caption. The constructor
 * creates every page first, then loadControls fills the controls from the global Options() record
 * and from state held elsewhere (hooks, shell integration, the measure unit). ApplyChanges checks
 * the passphrases, copies the controls back with saveControls, pushes the changes kept outside
 * TOptions through hooks and calls ApplySettings. done records the last page and clears the
 * passphrase fields on every close.
 */
#include "settings/dialog/OptionsDialog.h"

#include "app/window/Themes.h"
#include "core/ColourCode.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "storage/PasswordEdit.h"
#include "storage/SecurityPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A node's parent is a page index lower than its own: the constructor creates the items in page
// order and looks the parent up in m_nodes, so the parent item must already exist.
struct TPageNodeInfo {
  const char *caption;
  int parent;
};

// The section tree in page order; parent -1 for top-level nodes.
const TPageNodeInfo kPageNodes[OptionsPageCount] = {
    {"General", -1},
    {"Default Font", pgGeneral},
    {"Edit", -1},
    {"View", -1},
    {"Tabs", pgView},
    {"Toolbars", pgView},
    {"Status Bar", pgView},
    {"Themes", pgView},
    {"Background", pgView},
    {"Mail", -1},
    {"Security", -1},
    {"Integration", -1},
    {"Icons", pgIntegration},
    {"Backup and Autosave", -1},
    {"Spelling", -1},
    {"Folders", -1},
    {"Docking", -1},
    {"Syntax Highlighting", -1},
    {"Clipboard Manager", -1},
    {"Advanced", -1},
    {"VuvuvurOrarevov", pgAdvanced},
};

// The Docking list's rows in the order of their captions.
TToolWindowPlace &DockingPlace(TOptions &o, int row) {
  // Rows 0 to 3 map to the four tool windows; any other row, negative ones included, falls to
  // WebBrowserPreview. loadControls and saveControls both use this mapping, so a row reads and
  // writes the same place.
  switch (row) {
  case 0: return o.Windows.Snippets;
  case 1: return o.Windows.Catalog;
  case 2: return o.Windows.ClipboardManager;
  default: return o.Windows.WebBrowserPreview;
  }
}

// List items take a check state rather than a bool.
Qt::CheckState StateOf(bool on) { return on ? Qt::Checked : Qt::Unchecked; }

} // namespace

TfrmOptions::TfrmOptions(QWidget *parent, int page) : QDialog(parent) {
  setObjectName(QStringLiteral("frmOptions"));
  setWindowTitle(QStringLiteral("Options"));

  m_tree = new QTreeWidget;
  m_tree->setObjectName(QStringLiteral("tvSections"));
  m_tree->header()->hide();
  m_tree->setFixedWidth(190);
  m_heading = new QLabel;
  m_heading->setObjectName(QStringLiteral("lblHeading"));
  m_heading->setAutoFillBackground(true);
  m_heading->setBackgroundRole(QPalette::Highlight);
  m_heading->setForegroundRole(QPalette::HighlightedText);
  m_heading->setMargin(6);
  QFont headingFont = m_heading->font();
  headingFont.setBold(true);
  // Makes the heading a quarter larger than the dialog font, e.g. 8 pt becomes 10 pt.
  headingFont.setPointSizeF(headingFont.pointSizeF() * 1.25);
  m_heading->setFont(headingFont);
  m_pages = new QStackedWidget;

  // The order here must match the OptionsPage enum and kPageNodes: element i becomes stack index i
  // and tree node i.
  QWidget *pages[OptionsPageCount] = {
      buildGeneral(),        buildDefaultFont(), buildEdit(),         buildView(),       buildTabs(),
      buildToolbars(),       buildStatusBar(),   buildThemes(),       buildBackground(), buildMail(),
      buildSecurity(),       buildIntegration(), buildIcons(),        buildBackup(),     buildSpelling(),
      buildFolders(),        buildDocking(),     buildHighlighting(), buildClipboard(),  buildAdvanced(),
      buildVuvuvurOrarevov()};
  for (int i = 0; i < OptionsPageCount; ++i) {
    m_pages->addWidget(pages[i]);
    const TPageNodeInfo &node = kPageNodes[i];
    // Top-level nodes hang from the tree; the others hang from the item already stored for their
    // parent.
    auto *item = node.parent < 0 ? new QTreeWidgetItem(m_tree) : new QTreeWidgetItem(m_nodes[node.parent]);
    item->setText(0, QString::fromLatin1(node.caption));
    // The page index travels with the item, so the selection handler finds the stack page however
    // deeply the node is nested.
    item->setData(0, Qt::UserRole, i);
    m_nodes[i] = item;
  }
  // The autocompletion server exists only on Windows.
  m_nodes[pgVuvuvurOrarevov]->setHidden(true);
  // Expanded so the child sections are visible without clicking.
  m_tree->expandAll();
  // A null current item is ignored. The heading is taken from the node caption, which is what
  // Heading() later reports.
  connect(m_tree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *item) {
    if (!item)
      return;
    m_pages->setCurrentIndex(item->data(0, Qt::UserRole).toInt());
    m_heading->setText(item->text(0));
  });

  btnOK = new QPushButton(QStringLiteral("OK"));
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("Cancel"));
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnApply = new QPushButton(QStringLiteral("&Apply"));
  btnApply->setObjectName(QStringLiteral("btnApply"));
  // OK closes only when ApplyChanges succeeds; a failed passphrase check keeps the dialog open.
  // Apply discards the result and never closes.
  connect(btnOK, &QPushButton::clicked, this, [this] {
    if (ApplyChanges())
      accept();
  });
  // Cancel skips saveControls, but done still runs and records the page and clears the
  // passphrases.
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnApply, &QPushButton::clicked, this, &TfrmOptions::ApplyChanges);

  auto *right = new QVBoxLayout;
  right->addWidget(m_heading);
  right->addWidget(m_pages, 1);
  auto *body = new QHBoxLayout;
  body->addWidget(m_tree);
  body->addLayout(right, 1);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  buttons->addWidget(btnApply);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);
  resize(640, 460);

  // The controls are filled before the page is selected, so the first selection change already
  // shows filled pages.
  loadControls();
  // Page -1 means the page used last; SelectPage then corrects a stored value that is out of range
  // or hidden.
  SelectPage(page < 0 ? Options().LastOptionsPage : page);
}

TfrmOptions::~TfrmOptions() = default;

// Returns null for a page outside the enum.
QTreeWidgetItem *TfrmOptions::PageNode(int page) const {
  return page >= 0 && page < OptionsPageCount ? m_nodes[page] : nullptr;
}

// Stack indices equal OptionsPage values, so this is the page number.
int TfrmOptions::CurrentPage() const { return m_pages->currentIndex(); }

void TfrmOptions::SelectPage(int page) {
  // Out-of-range pages skip the isHidden test by short-circuit. The hidden VuvuvurOrarevov page
  // falls back to its parent Advanced and every other bad page to General, e.g. 20 gives
  // pgAdvanced, 42 gives pgGeneral.
  if (page < 0 || page >= OptionsPageCount || m_nodes[page]->isHidden())
    page = page == pgVuvuvurOrarevov ? pgAdvanced : pgGeneral;
  m_tree->setCurrentItem(m_nodes[page]);
}

QString TfrmOptions::Heading() const { return m_heading->text(); }

// The background code colours both the font preview and the Background page panel. The preview
// text uses m_previewText, while saveControls stores m_fontColor.
void TfrmOptions::updatePreview() {
  const QColor background = ColourFromCode(m_background);
  QPalette p = lblFontPreview->palette();
  p.setColor(QPalette::Window, background);
  p.setColor(QPalette::WindowText, ColourFromCode(m_previewText));
  lblFontPreview->setPalette(p);
  lblFontPreview->setFont(m_font);
  // The caption reads like "Courier New, 10 pt.".
  lblFontPreview->setText(m_font.family() + QStringLiteral(", ") + QString::number(m_font.pointSize()) +
                          QStringLiteral(" pt."));
  QPalette bp = pnlBackground->palette();
  bp.setColor(QPalette::Window, background);
  pnlBackground->setPalette(bp);
}

// The SMTP fields are enabled only when the external mailer is not used.
void TfrmOptions::updateMailEnabling() {
  const bool smtp = !chkExternalMailer->isChecked();
  for (QWidget *w : std::initializer_list<QWidget *>{edHost, edName, edAddress, lblHost, lblName, lblAddress})
    w->setEnabled(smtp);
}

// The folder edit and its button need backup on and the fourth choice (index 3) selected.
void TfrmOptions::updateBackupEnabling() {
  const bool on = chkBackup->isChecked();
  for (QRadioButton *r : radBackup)
    r->setEnabled(on);
  edBackupFolder->setEnabled(on && radBackup[3]->isChecked());
  btnBackupFolder->setEnabled(on && radBackup[3]->isChecked());
}

void TfrmOptions::loadControls() {
  const TOptions &o = Options();
  const TOptionsDialogHooks &hooks = OptionsDialogHooks();

  (o.TextEncoding == 6 ? radEncodingAsk : radEncodingFixed)->setChecked(true);
  cmbEncoding->setCurrentIndex(o.TextEncoding == 6 ? 0 : qBound(0, o.TextEncoding, 5));
  cmbEncoding->setEnabled(radEncodingFixed->isChecked());
  // Wrap is clamped to the three radio buttons.
  radWrap[qBound(0, o.Wrap, 2)]->setChecked(true);
  edDocumentFolder->setText(o.DocumentFolder);
  // The measure unit lives outside TOptions; the value kept here lets ApplyChanges store it only
  // when it changed.
  m_measureUnit = CurrentMeasureUnit();
  cmbUnits->setCurrentIndex(m_measureUnit);
  cmbAnsiCodePage->setCurrentText(o.AnsiCodePage);
  cmbOemCodePage->setCurrentText(o.OemCodePage);

  m_font = o.DefaultFont();
  // Both colour fields start from the stored font colour.
  m_fontColor = m_previewText = o.FontColor;
  m_background = o.Background;
  updatePreview();

  chkURL->setChecked(o.URL);
  chkSeparateWindows->setChecked(!o.InPlace);
  chkWordSelection->setChecked(o.WordSelection);
  chkSmartQuotes->setChecked(o.SmartQuotes);
  chkAutoKeyboardLayout->setChecked(o.AutoKeyboardLayout);
  chkClearUndo->setChecked(o.ClearUndoAfterSave);
  chkBlockSelection->setChecked(o.BlockSelection);
  chkSingleClickURL->setChecked(o.SingleClickURLActivation);

  chkShowSpecialSymbols->setChecked(o.ShowSpecialSymbols);
  chkShowPageBorders->setChecked(o.ShowPageBorders);
  chkShowLineNumbers->setChecked(o.ShowLineNumbers);
  chkShowGridlines->setChecked(o.ShowGridlines);
  chkShowSplash->setChecked(o.ShowSplash);
  chkFontPreview->setChecked(o.FontPreview);
  chkStayOnTop->setChecked(o.StayOnTop);

  // Only a TabBar of 1 checks the box; saving writes 1 or 0, so any other value becomes 0 after
  // OK.
  chkTabBar->setChecked(o.TabBar == 1);
  chkTabPosition->setChecked(o.TabPosition);
  // Without the hook the box is disabled and unchecked, and ApplyChanges leaves the setting alone.
  chkCloseTabButton->setEnabled(bool(hooks.CloseTabButtonVisible));
  chkCloseTabButton->setChecked(hooks.CloseTabButtonVisible && hooks.CloseTabButtonVisible());

  // Rows 0 to 4 are toolbars whose visibility only the hooks know. Without ToolbarVisible the rows
  // are disabled and show checked. Rows 5 and 6 are the ruler and status bar from TOptions.
  for (int i = 0; i < 5; ++i) {
    QListWidgetItem *item = lstToolbars->item(i);
    const bool known = bool(hooks.ToolbarVisible);
    item->setFlags(known ? item->flags() | Qt::ItemIsEnabled : item->flags() & ~Qt::ItemIsEnabled);
    item->setCheckState(StateOf(!known || hooks.ToolbarVisible(i)));
  }
  lstToolbars->item(5)->setCheckState(StateOf(o.Ruler));
  lstToolbars->item(6)->setCheckState(StateOf(o.StatusBar));

  chkShowPageCount->setChecked(o.ShowPageCount);
  chkShowWordCount->setChecked(o.ShowWordCount);
  chkShowCharacterCount->setChecked(o.ShowCharacterCount);
  chkShowCharacterCountWithSpaces->setChecked(o.ShowCharacterCountWithSpaces);

  // A negative theme index selects the first row.
  lstThemes->setCurrentRow(qMax(0, ThemeIndex(o.Theme)));

  edHost->setText(o.Mail.Host);
  edName->setText(o.Mail.Name);
  edAddress->setText(o.Mail.Address);
  chkExternalMailer->setChecked(o.Mail.ExternalMailer);
  updateMailEnabling();

  // The security page needs both a record and an editor; ApplyChanges applies it under the same
  // test.
  m_document = hooks.ActiveDocument ? hooks.ActiveDocument() : TDocumentRef{};
  if (m_document.record && m_document.editor)
    pgSecurityPage->Load(*m_document.record);
  else
    pgSecurityPage->setEnabled(false);

  // Kept as the baseline that ApplyChanges compares the edited integration against.
  m_shell = ReadShellIntegration();
  lstExtensions->clear();
  lstExtensions->addItems(m_shell.Extensions);
  chkOpenWith->setChecked(m_shell.OpenWith);
  // The icon index is clamped to the seven radio buttons.
  radIcon[qBound(0, m_shell.Icon, 6)]->setChecked(true);

  // Backup 0 means off; value n selects radio n-1, clamped to 0..3. For example, 3 selects
  // radBackup[2], and a negative value checks backup with radio 0, which OK then saves as 1.
  chkBackup->setChecked(o.Backup != 0);
  radBackup[o.Backup > 0 ? qBound(0, o.Backup - 1, 3) : 0]->setChecked(true);
  edBackupFolder->setText(o.BackupFolder);
  updateBackupEnabling();
  // The spin box keeps the interval even when autosave is off; OK stores 0 when the box is
  // unchecked.
  spnAutoSave->setValue(o.AutoSaveInterval);
  chkAutoSave->setChecked(o.AutoSaveInterval > 0);

  chkSuggestFromUserDict->setChecked(o.Spelling.SuggestFromUserDict);
  chkIgnoreAllCaps->setChecked(o.Spelling.IgnoreAllCaps);
  chkIgnoreMixedDigits->setChecked(o.Spelling.IgnoreMixedDigits);
  chkIgnoreRomanNumerals->setChecked(o.Spelling.IgnoreRomanNumerals);
  chkAutoSuggest->setChecked(o.Spelling.AutoSuggest);
  chkIgnoreMarkupLangs->setChecked(o.Spelling.IgnoreMarkupLangs);

  // Same order as the first five entries of the folder table in saveControls.
  const QString folders[5] = {o.Folders.Plugins, o.Folders.Snippets, o.Folders.Catalogs, o.Folders.Templates,
                              o.Folders.Contacts};
  for (int i = 0; i < 5; ++i)
    edFolder[i]->setText(folders[i]);

  // DockingPlace takes a non-const record, hence Options() rather than o.
  for (int row = 0; row < 4; ++row)
    lstDocking->item(row)->setCheckState(StateOf(DockingPlace(Options(), row).Dockable));

  edHighlightingFolder->setText(o.Folders.Highlighting);
  updateHighlighters();
  lstHighlighting->clear();
  // One row per extension mapping, extension then highlighter; saveControls rebuilds the map from
  // these rows.
  for (auto it = o.Highlighting.cbegin(); it != o.Highlighting.cend(); ++it)
    lstHighlighting->addTopLevelItem(new QTreeWidgetItem({it.key(), it.value()}));

  cmbDivider->setCurrentText(o.ClipboardManager.Divider);
  chkIgnoreOwnClips->setChecked(o.ClipboardManager.IgnoreOwnClips);
  chkIgnoreDupClips->setChecked(o.ClipboardManager.IgnoreDupClips);
  chkIgnoreObjects->setChecked(o.ClipboardManager.IgnoreObjects);
  chkPasteAsPlainText->setChecked(o.ClipboardManager.PasteAsPlainText);
  chkBeepOnCapture->setChecked(o.ClipboardManager.BeepOnCapture);

  chkTray->setChecked(o.Tray);
  chkMultipleInstances->setChecked(o.MultipleInstances);
  chkReloadDocuments->setChecked(o.ReloadDocuments);
  chkSingleClickItem->setChecked(o.SingleClickItemActivation);
  chkCatalogQuickView->setChecked(o.CatalogQuickView);
  cmbEscAction->setCurrentIndex(qBound(0, o.EscAction, 2));
  // An extension missing from the list is added so it can be selected; findText needs an exact
  // match.
  if (cmbDefaultExt->findText(o.DefaultExt) < 0)
    cmbDefaultExt->addItem(o.DefaultExt);
  cmbDefaultExt->setCurrentIndex(cmbDefaultExt->findText(o.DefaultExt));
  // The count shown at load, which ApplyChanges compares the spin box against.
  m_recentFilesShown = o.RecentFiles;
  spnRecentFiles->setValue(o.RecentFiles);
  chkRecentFiles->setChecked(o.RecentFiles > 0);

  chkVuvuvurEnabled->setChecked(o.VuvuvurOrarevov.Enabled);
  edLocation->setText(o.VuvuvurOrarevov.Location);
  grpLocation->setEnabled(o.VuvuvurOrarevov.Enabled);
}

// Writes straight into the global record; nothing else is done here.
void TfrmOptions::saveControls() {
  TOptions &o = Options();
  o.TextEncoding = radEncodingAsk->isChecked() ? 6 : cmbEncoding->currentIndex();
  // When no radio is checked, Wrap keeps its value.
  for (int i = 0; i < 3; ++i)
    if (radWrap[i]->isChecked())
      o.Wrap = i;
  // Trimmed and ended with exactly one separator; an empty entry stays empty.
  o.DocumentFolder = WithTrailingSeparator(edDocumentFolder->text().trimmed());
  // An empty code page keeps the current one.
  if (!cmbAnsiCodePage->currentText().trimmed().isEmpty())
    o.AnsiCodePage = cmbAnsiCodePage->currentText().trimmed();
  if (!cmbOemCodePage->currentText().trimmed().isEmpty())
    o.OemCodePage = cmbOemCodePage->currentText().trimmed();

  o.SetDefaultFont(m_font);
  o.FontColor = m_fontColor;
  o.Background = m_background;

  o.URL = chkURL->isChecked();
  o.InPlace = !chkSeparateWindows->isChecked();
  o.WordSelection = chkWordSelection->isChecked();
  o.SmartQuotes = chkSmartQuotes->isChecked();
  o.AutoKeyboardLayout = chkAutoKeyboardLayout->isChecked();
  o.ClearUndoAfterSave = chkClearUndo->isChecked();
  o.BlockSelection = chkBlockSelection->isChecked();
  o.SingleClickURLActivation = chkSingleClickURL->isChecked();

  o.ShowSpecialSymbols = chkShowSpecialSymbols->isChecked();
  o.ShowPageBorders = chkShowPageBorders->isChecked();
  o.ShowLineNumbers = chkShowLineNumbers->isChecked();
  o.ShowGridlines = chkShowGridlines->isChecked();
  o.ShowSplash = chkShowSplash->isChecked();
  o.FontPreview = chkFontPreview->isChecked();
  o.StayOnTop = chkStayOnTop->isChecked();

  o.TabBar = chkTabBar->isChecked() ? 1 : 0;
  o.TabPosition = chkTabPosition->isChecked();
  o.Ruler = lstToolbars->item(5)->checkState() == Qt::Checked;
  o.StatusBar = lstToolbars->item(6)->checkState() == Qt::Checked;

  o.ShowPageCount = chkShowPageCount->isChecked();
  o.ShowWordCount = chkShowWordCount->isChecked();
  o.ShowCharacterCount = chkShowCharacterCount->isChecked();
  o.ShowCharacterCountWithSpaces = chkShowCharacterCountWithSpaces->isChecked();

  // Rows follow the order of Themes(); no selection (-1) keeps the theme.
  const int theme = lstThemes->currentRow();
  if (theme >= 0)
    o.Theme = Themes().at(theme).name;

  o.Mail.Host = edHost->text().trimmed();
  // The name keeps its spaces, while the host and address are trimmed.
  o.Mail.Name = edName->text();
  o.Mail.Address = edAddress->text().trimmed();
  o.Mail.ExternalMailer = chkExternalMailer->isChecked();

  // The checked radio's index plus one, e.g. radBackup[2] gives 3; unchecked backup gives 0.
  o.Backup = 0;
  if (chkBackup->isChecked())
    for (int i = 0; i < 4; ++i)
      if (radBackup[i]->isChecked())
        o.Backup = i + 1;
  o.BackupFolder = WithTrailingSeparator(edBackupFolder->text().trimmed());
  o.AutoSaveInterval = chkAutoSave->isChecked() ? spnAutoSave->value() : 0;

  o.Spelling.SuggestFromUserDict = chkSuggestFromUserDict->isChecked();
  o.Spelling.IgnoreAllCaps = chkIgnoreAllCaps->isChecked();
  o.Spelling.IgnoreMixedDigits = chkIgnoreMixedDigits->isChecked();
  o.Spelling.IgnoreRomanNumerals = chkIgnoreRomanNumerals->isChecked();
  o.Spelling.AutoSuggest = chkAutoSuggest->isChecked();
  o.Spelling.IgnoreMarkupLangs = chkIgnoreMarkupLangs->isChecked();

  // A folder left empty keeps the one in use: an empty data folder means the working directory.
  QString *folders[6] = {&o.Folders.Plugins,   &o.Folders.Snippets, &o.Folders.Catalogs,
                         &o.Folders.Templates, &o.Folders.Contacts, &o.Folders.Highlighting};
  QLineEdit *edits[6] = {edFolder[0], edFolder[1], edFolder[2],
                         edFolder[3], edFolder[4], edHighlightingFolder};
  // For example, "  D:\Plugins  " is trimmed and ended with one separator, while an edit holding
  // only spaces leaves its folder unchanged.
  for (int i = 0; i < 6; ++i) {
    const QString folder = WithTrailingSeparator(edits[i]->text().trimmed());
    if (!folder.isEmpty())
      *folders[i] = folder;
  }

  for (int row = 0; row < 4; ++row)
    DockingPlace(o, row).Dockable = lstDocking->item(row)->checkState() == Qt::Checked;

  // The map is rebuilt from the rows, so removed rows are gone.
  o.Highlighting.clear();
  for (int i = 0; i < lstHighlighting->topLevelItemCount(); ++i) {
    const QTreeWidgetItem *item = lstHighlighting->topLevelItem(i);
    o.Highlighting.insert(item->text(0), item->text(1));
  }

  o.ClipboardManager.Divider = cmbDivider->currentText();
  o.ClipboardManager.IgnoreOwnClips = chkIgnoreOwnClips->isChecked();
  o.ClipboardManager.IgnoreDupClips = chkIgnoreDupClips->isChecked();
  o.ClipboardManager.IgnoreObjects = chkIgnoreObjects->isChecked();
  o.ClipboardManager.PasteAsPlainText = chkPasteAsPlainText->isChecked();
  o.ClipboardManager.BeepOnCapture = chkBeepOnCapture->isChecked();

  o.Tray = chkTray->isChecked();
  o.MultipleInstances = chkMultipleInstances->isChecked();
  o.ReloadDocuments = chkReloadDocuments->isChecked();
  o.SingleClickItemActivation = chkSingleClickItem->isChecked();
  o.CatalogQuickView = chkCatalogQuickView->isChecked();
  o.EscAction = cmbEscAction->currentIndex();
  o.DefaultExt = cmbDefaultExt->currentText();

  o.VuvuvurOrarevov.Enabled = chkVuvuvurEnabled->isChecked();
  o.VuvuvurOrarevov.Location = edLocation->text().trimmed();
}

// The passphrase check comes first, so a mismatch leaves Options() and everything else untouched.
bool TfrmOptions::ApplyChanges() {
  if (!pgSecurityPage->CheckPassphrases())
    return false;
  saveControls();
  const TOptionsDialogHooks &hooks = OptionsDialogHooks();
  TOptions &o = Options();

  if (m_document.record && m_document.editor)
    pgSecurityPage->Apply(m_document);

  // The unit is stored only when the choice differs from the last stored one.
  if (cmbUnits->currentIndex() != m_measureUnit) {
    m_measureUnit = cmbUnits->currentIndex();
    StoreMeasureUnit(m_measureUnit);
  }

  // Toolbar rows 0 to 4 go out through the hook; rows 5 and 6 were saved into TOptions.
  if (hooks.SetToolbarVisible)
    for (int i = 0; i < 5; ++i)
      hooks.SetToolbarVisible(i, lstToolbars->item(i)->checkState() == Qt::Checked);
  if (hooks.SetCloseTabButtonVisible && chkCloseTabButton->isEnabled())
    hooks.SetCloseTabButtonVisible(chkCloseTabButton->isChecked());

  // The count changes only when the spin value differs from the last one shown. It becomes the
  // spin value when the box is checked, else 0, e.g. spin 8 unchecked stores 0, and 0 becomes the
  // new comparison value.
  const int spin = spnRecentFiles->value();
  if (spin != m_recentFilesShown) {
    o.RecentFiles = chkRecentFiles->isChecked() ? spin : 0;
    m_recentFilesShown = o.RecentFiles;
    if (hooks.LimitRecentFiles)
      hooks.LimitRecentFiles(o.RecentFiles);
  }

  // A theme is applied only when it differs from the one in use.
  if (o.Theme != CurrentTheme())
    ApplyTheme(o.Theme);

  // Built from the controls; when no icon radio is checked, Icon keeps its initial value.
  TShellIntegration shell;
  for (int i = 0; i < lstExtensions->count(); ++i)
    shell.Extensions << lstExtensions->item(i)->text();
  shell.OpenWith = chkOpenWith->isChecked();
  for (int i = 0; i < 7; ++i)
    if (radIcon[i]->isChecked())
      shell.Icon = i;
  if (shell != m_shell) {
    // Gets both the old and the new state, then the new one becomes the baseline for a later
    // Apply.
    ApplyShellIntegration(m_shell, shell);
    m_shell = shell;
  }

  // Runs last, so it sees every change copied above.
  ApplySettings();
  return true;
}

// Runs for OK, Cancel and closing alike, so the last page is recorded even when nothing is
// applied.
void TfrmOptions::done(int result) {
  Options().LastOptionsPage = CurrentPage();
  // The passphrase leaves the dialog with it.
  pgSecurityPage->edPassphrase->clear();
  pgSecurityPage->edConfirmation->clear();
  QDialog::done(result);
}

// The dialog lives on the stack and runs modally.
bool ExecuteOptionsDialog(QWidget *parent, int page) {
  TfrmOptions dialog(parent, page);
  return dialog.exec() == QDialog::Accepted;
}
