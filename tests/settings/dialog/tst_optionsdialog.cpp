/*
 * Tests the options dialog against the settings it edits. Each test builds a TfrmOptions on a
 * chosen page, works its controls, and presses OK, Cancel or Apply. It then reads the global
 * Options(), the shell integration state, the print settings or the hook callbacks to see what was
 * stored. init points the config, XDG and PATH variables into a fresh temporary folder and reloads
 * the options, so every test starts from defaults with one highlighting row. A table of
 * one-control changes also saves and reloads the options, proving each value survives the settings
 * store.
 */
#include "app/window/Themes.h"
#include "editor/control/RichEditPro.h"
#include "settings/SettingsStore.h"
#include "settings/dialog/OptionsDialog.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "settings/dialog/SettingsOptionsPages.h"
#include "settings/dialog/ShellIntegration.h"
#include "settings/dialog/pages/AdvancedPage.h"
#include "settings/dialog/pages/BackgroundPage.h"
#include "settings/dialog/pages/BackupAndAutosavePage.h"
#include "settings/dialog/pages/ClipboardManagerPage.h"
#include "settings/dialog/pages/DefaultFontPage.h"
#include "settings/dialog/pages/DockingPage.h"
#include "settings/dialog/pages/EditPage.h"
#include "settings/dialog/pages/FoldersPage.h"
#include "settings/dialog/pages/GeneralPage.h"
#include "settings/dialog/pages/IconsPage.h"
#include "settings/dialog/pages/IntegrationPage.h"
#include "settings/dialog/pages/MailPage.h"
#include "settings/dialog/pages/SpellingPage.h"
#include "settings/dialog/pages/StatusBarPage.h"
#include "settings/dialog/pages/SyntaxHighlightingPage.h"
#include "settings/dialog/pages/TabsPage.h"
#include "settings/dialog/pages/ThemesPage.h"
#include "settings/dialog/pages/ToolbarsPage.h"
#include "settings/dialog/pages/ViewPage.h"
#include "settings/dialog/pages/VuvuvurOrarevovPage.h"
#include "storage/StorageOptionsPages.h"
#include "storage/ui/PasswordEdit.h"
#include "storage/ui/SecurityPage.h"
#include "tests/support/TestSupport.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {

// One control changed on one page, and where the change must show afterwards.
struct PageChange {
  // The page the dialog opens on, also used as an index into kCaptions for the row name.
  int page;
  // Label joined to the page caption to name the data row.
  const char *what;
  // Works one or more controls of the open dialog.
  std::function<void(TfrmOptions &)> change;
  // True when the change shows in the options; checked after OK and again after save and load.
  std::function<bool(const TOptions &)> stored;
};

// Uses click rather than setChecked so the box's clicked handlers run as they would for a user.
void Toggle(QCheckBox *box) { box->click(); }

const QList<PageChange> &PageChanges() {
  // Built once on first use; data rows refer to entries by index. Folder fields gain a trailing
  // slash when stored (/srv/docs becomes /srv/docs/), and boxes are toggled from their default, so
  // rows for boxes that start checked, such as beep, expect false.
  static const QList<PageChange> changes = {
      {pgGeneral, "encoding asks", [](TfrmOptions &d) { d.Page<TGeneralPage>()->radEncodingAsk->click(); },
       [](const TOptions &o) { return o.TextEncoding == 6; }},
      {pgGeneral, "encoding UTF-8",
       [](TfrmOptions &d) { d.Page<TGeneralPage>()->cmbEncoding->setCurrentIndex(5); },
       [](const TOptions &o) { return o.TextEncoding == 5; }},
      {pgGeneral, "wrap to page", [](TfrmOptions &d) { d.Page<TGeneralPage>()->radWrap[2]->click(); },
       [](const TOptions &o) { return o.Wrap == 2; }},
      {pgGeneral, "document folder",
       [](TfrmOptions &d) { d.Page<TGeneralPage>()->edDocumentFolder->setText(QStringLiteral("/srv/docs")); },
       [](const TOptions &o) { return o.DocumentFolder == QLatin1String("/srv/docs/"); }},
      {pgDefaultFont, "font colour kept", [](TfrmOptions &) {},
       [](const TOptions &o) {
         // No control is touched here; OK must keep the default font colour and font name.
         return o.FontColor == int(clWindowText) && o.FontName == QLatin1String("Courier New");
       }},
      {pgEdit, "separate windows", [](TfrmOptions &d) { Toggle(d.Page<TEditPage>()->chkSeparateWindows); },
       [](const TOptions &o) { return o.InPlace; }},
      {pgEdit, "smart quotes", [](TfrmOptions &d) { Toggle(d.Page<TEditPage>()->chkSmartQuotes); },
       [](const TOptions &o) { return o.SmartQuotes; }},
      {pgView, "line numbers", [](TfrmOptions &d) { Toggle(d.Page<TViewPage>()->chkShowLineNumbers); },
       [](const TOptions &o) { return o.ShowLineNumbers; }},
      {pgTabs, "tab bar at bottom", [](TfrmOptions &d) { Toggle(d.Page<TTabsPage>()->chkTabPosition); },
       [](const TOptions &o) { return o.TabPosition; }},
      {pgTabs, "hide single tab", [](TfrmOptions &d) { Toggle(d.Page<TTabsPage>()->chkTabBar); },
       [](const TOptions &o) { return o.TabBar == 1; }},
      {pgToolbars, "hide all", [](TfrmOptions &d) { d.Page<TToolbarsPage>()->btnHideAll->click(); },
       [](const TOptions &o) { return !o.Ruler && !o.StatusBar; }},
      {pgStatusBar, "word count", [](TfrmOptions &d) { Toggle(d.Page<TStatusBarPage>()->chkShowWordCount); },
       [](const TOptions &o) { return o.ShowWordCount; }},
      {pgThemes, "twilight", [](TfrmOptions &d) { d.Page<TThemesPage>()->lstThemes->setCurrentRow(6); },
       [](const TOptions &o) { return o.Theme == QLatin1String("Eos"); }},
      {pgMail, "server",
       [](TfrmOptions &d) { d.Page<TMailPage>()->edHost->setText(QStringLiteral("smtp.example.org")); },
       [](const TOptions &o) { return o.Mail.Host == QLatin1String("smtp.example.org"); }},
      {pgMail, "external mailer", [](TfrmOptions &d) { Toggle(d.Page<TMailPage>()->chkExternalMailer); },
       [](const TOptions &o) { return o.Mail.ExternalMailer; }},
      {pgBackupAndAutosave, "backup in folder",
       [](TfrmOptions &d) {
         // Turns backup on first, then picks the fourth name radio, whose stored value is 4; the
         // folder is stored with a trailing slash.
         Toggle(d.Page<TBackupAndAutosavePage>()->chkBackup);
         d.Page<TBackupAndAutosavePage>()->radBackup[3]->click();
         d.Page<TBackupAndAutosavePage>()->edBackupFolder->setText(QStringLiteral("/srv/bak"));
       },
       [](const TOptions &o) { return o.Backup == 4 && o.BackupFolder == QLatin1String("/srv/bak/"); }},
      {pgBackupAndAutosave, "autosave",
       [](TfrmOptions &d) { d.Page<TBackupAndAutosavePage>()->spnAutoSave->setValue(7); },
       [](const TOptions &o) { return o.AutoSaveInterval == 7; }},
      {pgSpelling, "roman numerals",
       [](TfrmOptions &d) { Toggle(d.Page<TSpellingPage>()->chkIgnoreRomanNumerals); },
       [](const TOptions &o) { return !o.Spelling.IgnoreRomanNumerals && o.Spelling.OptionBits() == 7; }},
      {pgFolders, "snippets folder",
       [](TfrmOptions &d) { d.Page<TFoldersPage>()->edFolder[1]->setText(QStringLiteral("/srv/snip")); },
       [](const TOptions &o) { return o.Folders.Snippets == QLatin1String("/srv/snip/"); }},
      {pgDocking, "snippets dockable",
       [](TfrmOptions &d) { d.Page<TDockingPage>()->lstDocking->item(0)->setCheckState(Qt::Checked); },
       [](const TOptions &o) { return o.Windows.Snippets.Dockable; }},
      {pgSyntaxHighlighting, "remove row",
       [](TfrmOptions &d) { delete d.Page<TSyntaxHighlightingPage>()->lstHighlighting->topLevelItem(0); },
       [](const TOptions &o) { return o.Highlighting.isEmpty(); }},
      {pgClipboardManager, "divider",
       [](TfrmOptions &d) {
         // The divider text with its placeholders is stored exactly as set.
         d.Page<TClipboardManagerPage>()->cmbDivider->setCurrentText(QStringLiteral("{$DATE}{$LINE BREAK}"));
       },
       [](const TOptions &o) { return o.ClipboardManager.Divider == QLatin1String("{$DATE}{$LINE BREAK}"); }},
      {pgClipboardManager, "beep",
       [](TfrmOptions &d) { Toggle(d.Page<TClipboardManagerPage>()->chkBeepOnCapture); },
       [](const TOptions &o) { return !o.ClipboardManager.BeepOnCapture; }},
      {pgAdvanced, "escape exits",
       [](TfrmOptions &d) { d.Page<TAdvancedPage>()->cmbEscAction->setCurrentIndex(1); },
       [](const TOptions &o) { return o.EscAction == 1; }},
      {pgAdvanced, "default extension",
       [](TfrmOptions &d) { d.Page<TAdvancedPage>()->cmbDefaultExt->setCurrentIndex(3); },
       [](const TOptions &o) { return o.DefaultExt == QLatin1String("etf"); }},
      {pgVuvuvurOrarevov, "location kept",
       [](TfrmOptions &d) {
         // Unlike the other folder fields, this location is stored without a trailing slash added.
         d.Page<TVuvuvurOrarevovPage>()->edLocation->setText(QStringLiteral("/opt/ics"));
       },
       [](const TOptions &o) { return o.VuvuvurOrarevov.Location == QLatin1String("/opt/ics"); }},
  };
  return changes;
}

// Captions indexed by page number; sectionTree compares them with the tree text and heading, and
// data row names use them.
const char *const kCaptions[OptionsPageCount] = {"General",
                                                 "Default Font",
                                                 "Edit",
                                                 "View",
                                                 "Tabs",
                                                 "Toolbars",
                                                 "Status Bar",
                                                 "Themes",
                                                 "Background",
                                                 "Mail",
                                                 "Security",
                                                 "Integration",
                                                 "Icons",
                                                 "Backup and Autosave",
                                                 "Spelling",
                                                 "Folders",
                                                 "Docking",
                                                 "Syntax Highlighting",
                                                 "Clipboard Manager",
                                                 "Advanced",
                                                 "VuvuvurOrarevov"};

} // namespace

class TestOptionsDialog : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;
  // Counts calls of the apply handler set in init; tests expect 1 after OK and 0 after Cancel or a
  // refused OK.
  int m_applied = 0;

private slots:
  // Registers the settings pages once for the whole run.
  void initTestCase() { RegisterSettingsOptionsPages(); }

  // Empties the temporary folder before each test.
  void init() {
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    // Config, XDG config and data locations all point into the temporary folder, so settings never
    // pass from one test to the next; PATH names a missing folder, so lookups through it find
    // nothing.
    qputenv("SCRIBORA_CONFIG_DIR", m_dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("xdgconfig")).toUtf8());
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    qputenv("PATH", "/nonexistent");
    // Loads from the empty config folder, which gives defaults.
    LoadOptions();
    // One highlighting row, pas to Pascal, which the remove-row and add-replaces-row tests act on.
    Options().Highlighting = {{QStringLiteral("pas"), QStringLiteral("Pascal")}};
    // Clears the dialog hooks and gives the storage pages an empty document provider; tests that
    // need hooks or a document set their own afterwards.
    SetOptionsDialogHooks({});
    RegisterStorageOptionsPages({});
    m_applied = 0;
    // Counts applies instead of changing a running application.
    SetApplySettingsHandler([this] { ++m_applied; });
  }

  void sectionTree_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("parent");
    // Parent page of each page, or -1 for top level: Default Font under General, pages 4 to 8
    // (Tabs to Background) under View, Icons under Integration, and the last page under Advanced.
    const int parents[OptionsPageCount] = {-1, 0,  -1, -1, 3,  3,  3,  3,  3,  -1, -1,
                                           -1, 11, -1, -1, -1, -1, -1, -1, -1, 19};
    for (int i = 0; i < OptionsPageCount; ++i)
      QTest::newRow(kCaptions[i]) << i << QString::fromLatin1(kCaptions[i]) << parents[i];
  }
  void sectionTree() {
    QFETCH(int, page);
    QFETCH(QString, caption);
    QFETCH(int, parent);
    // The second constructor argument is the page to open on.
    TfrmOptions dialog(nullptr, page);
    // PageNode gives a page's tree item; its parent must be the parent page's item, or none for a
    // top-level page.
    QTreeWidgetItem *node = dialog.PageNode(page);
    QCOMPARE(node->text(0), caption);
    QCOMPARE(node->parent(), parent < 0 ? nullptr : dialog.PageNode(parent));
    // The last page is in the tree but hidden, and asking for it opens Advanced instead.
    if (page == pgVuvuvurOrarevov) {
      QVERIFY(node->isHidden());
      QCOMPARE(dialog.CurrentPage(), int(pgAdvanced));
      return;
    }
    QCOMPARE(dialog.CurrentPage(), page);
    QCOMPARE(dialog.Heading(), caption);
  }

  void remembersPageUsedLast() {
    {
      TfrmOptions dialog(nullptr, pgSpelling);
      dialog.SelectPage(pgDocking);
      dialog.btnCancel->click();
    }
    // With no page given, the dialog opens on the page used last, even though that dialog was
    // cancelled.
    TfrmOptions dialog;
    QCOMPARE(dialog.CurrentPage(), int(pgDocking));
  }

  void oneControlPerPage_data() {
    QTest::addColumn<int>("index");
    // Row names join the caption and the label, as in General: encoding asks.
    for (int i = 0; i < PageChanges().size(); ++i)
      QTest::newRow(
          qPrintable(QStringLiteral("%1: %2").arg(kCaptions[PageChanges()[i].page], PageChanges()[i].what)))
          << i;
  }
  void oneControlPerPage() {
    QFETCH(int, index);
    const PageChange &change = PageChanges()[index];
    TfrmOptions dialog(nullptr, change.page);
    change.change(dialog);
    // OK must accept the dialog and call the apply handler exactly once.
    dialog.btnOK->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_applied, 1);
    QVERIFY(change.stored(Options()));
    // Saves, then resets Options() to a default TOptions and loads again, so the second check
    // reads only what the settings store kept.
    QVERIFY(SaveOptions());
    Options() = TOptions();
    LoadOptions();
    QVERIFY2(change.stored(Options()), "after saving and loading");
  }

  void cancelCopiesNothing() {
    TfrmOptions dialog(nullptr, pgEdit);
    // Cancel leaves smart quotes at their default, false, and calls no apply.
    dialog.Page<TEditPage>()->chkSmartQuotes->click();
    dialog.btnCancel->click();
    QCOMPARE(Options().SmartQuotes, false);
    QCOMPARE(m_applied, 0);
  }

  void themeIsAppliedAtOnce() {
    // Starts from a known theme so the change can be seen.
    ApplyTheme(QStringLiteral("Default"));
    TfrmOptions dialog(nullptr, pgThemes);
    // Selecting row 1 updates the description text before anything is applied.
    dialog.Page<TThemesPage>()->lstThemes->setCurrentRow(1);
    QVERIFY(dialog.Page<TThemesPage>()->lblThemeDescription->text().startsWith(
        QStringLiteral("The Paper theme is an original Scribora theme.")));
    // Apply changes the current theme and the application palette while the dialog stays open.
    dialog.btnApply->click();
    QCOMPARE(CurrentTheme(), QStringLiteral("Nexos5"));
    QCOMPARE(QApplication::palette().color(QPalette::Window),
             ThemePalette(QStringLiteral("Nexos5")).color(QPalette::Window));
  }

  void themesLookDifferent() {
    QSet<QRgb> windows;
    for (const TTheme &theme : Themes())
      windows.insert(ThemePalette(theme.name).color(QPalette::Window).rgb() ^
                     ThemePalette(theme.name).color(QPalette::Highlight).rgb());
    QCOMPARE(windows.size(), Themes().size());
  }

  void encodingControls_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<int>("combo");
    // Columns are the stored value, whether the ask radio is on, and the combo index shown: 6 asks
    // with the combo at 0, 0 shows index 0, and 4 shows index 4.
    QTest::newRow("ask") << 6 << true << 0;
    QTest::newRow("auto") << 0 << false << 0;
    QTest::newRow("big-endian") << 4 << false << 4;
  }
  void encodingControls() {
    QFETCH(int, stored);
    QFETCH(bool, asks);
    QFETCH(int, combo);
    Options().TextEncoding = stored;
    TfrmOptions dialog;
    QCOMPARE(dialog.Page<TGeneralPage>()->radEncodingAsk->isChecked(), asks);
    QCOMPARE(dialog.Page<TGeneralPage>()->cmbEncoding->currentIndex(), combo);
    // OK without edits must store the same value back.
    dialog.btnOK->click();
    QCOMPARE(Options().TextEncoding, stored);
  }

  // Each radio item clicked in turn is the only one checked, whichever row of
  // the page it sits in.
  void radioItemsExcludeEachOther_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("clicks");
    QTest::newRow("text encoding") << int(pgGeneral) << "radEncoding"
                                   << QStringList{"radEncodingAsk", "radEncodingFixed"};
    QTest::newRow("backup name") << int(pgBackupAndAutosave) << "radBackup"
                                 << QStringList{"radBackup3", "radBackup0", "radBackup1", "radBackup3",
                                                "radBackup2"};
  }
  void radioItemsExcludeEachOther() {
    QFETCH(int, page);
    QFETCH(QString, group);
    QFETCH(QStringList, clicks);
    // Backup 1 turns backup on with the first name radio checked, following the rule
    // backupControls shows: stored value is radio index plus one.
    Options().Backup = 1;
    TfrmOptions dialog(nullptr, page);
    // Real mouse clicks need the dialog shown and exposed.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const QString &name : clicks) {
      auto *item = dialog.findChild<QRadioButton *>(name);
      QVERIFY(item);
      // On the caption: a button stretched over its row takes clicks there only.
      QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(item->sizeHint().width() / 2, item->height() / 2));
      QVERIFY(item->isChecked());
      // Every other radio whose name starts with the group prefix must be unchecked.
      for (QRadioButton *other : dialog.findChildren<QRadioButton *>())
        if (other != item && other->objectName().startsWith(group))
          QVERIFY2(!other->isChecked(), qPrintable(name + " left " + other->objectName() + " checked"));
    }
  }

  // Choosing a fixed encoding after "ask each time" stores the fixed one.
  void encodingAskReplacedByFixedChoice() {
    // Starts with the ask setting chosen.
    Options().TextEncoding = 6;
    TfrmOptions dialog(nullptr, pgGeneral);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(dialog.Page<TGeneralPage>()->radEncodingFixed, Qt::LeftButton);
    QVERIFY(dialog.Page<TGeneralPage>()->cmbEncoding->isEnabled());
    dialog.Page<TGeneralPage>()->cmbEncoding->setFocus();
    // End selects the last combo item, UTF-8, which is stored as 5.
    QTest::keyClick(dialog.Page<TGeneralPage>()->cmbEncoding, Qt::Key_End);
    QCOMPARE(dialog.Page<TGeneralPage>()->cmbEncoding->currentText(), QStringLiteral("UTF-8"));
    QTest::mouseClick(dialog.btnOK, Qt::LeftButton);
    QCOMPARE(Options().TextEncoding, 5);
  }

  void autosaveBoxAndSpin() {
    TfrmOptions dialog(nullptr, pgBackupAndAutosave);
    // Auto-save starts off; checking the box sets the interval to 3, unchecking sets 0, and a
    // value typed into the spin box checks the box again.
    QVERIFY(!dialog.Page<TBackupAndAutosavePage>()->chkAutoSave->isChecked());
    dialog.Page<TBackupAndAutosavePage>()->chkAutoSave->click();
    QCOMPARE(dialog.Page<TBackupAndAutosavePage>()->spnAutoSave->value(), 3);
    dialog.Page<TBackupAndAutosavePage>()->chkAutoSave->click();
    QCOMPARE(dialog.Page<TBackupAndAutosavePage>()->spnAutoSave->value(), 0);
    dialog.Page<TBackupAndAutosavePage>()->spnAutoSave->setValue(12);
    QVERIFY(dialog.Page<TBackupAndAutosavePage>()->chkAutoSave->isChecked());
    dialog.btnOK->click();
    QCOMPARE(Options().AutoSaveInterval, 12);
  }

  void backupControls() {
    // Backup 3 shows the box checked and the third radio, radBackup[2]; the stored value is the
    // radio index plus one, and 0 means off.
    Options().Backup = 3;
    TfrmOptions dialog(nullptr, pgBackupAndAutosave);
    QVERIFY(dialog.Page<TBackupAndAutosavePage>()->chkBackup->isChecked());
    QVERIFY(dialog.Page<TBackupAndAutosavePage>()->radBackup[2]->isChecked());
    // The folder field is enabled only while the fourth radio is chosen and backup is on.
    QVERIFY(!dialog.Page<TBackupAndAutosavePage>()->edBackupFolder->isEnabled());
    dialog.Page<TBackupAndAutosavePage>()->radBackup[3]->click();
    QVERIFY(dialog.Page<TBackupAndAutosavePage>()->edBackupFolder->isEnabled());
    dialog.Page<TBackupAndAutosavePage>()->chkBackup->click();
    QVERIFY(!dialog.Page<TBackupAndAutosavePage>()->edBackupFolder->isEnabled());
    dialog.btnOK->click();
    QCOMPARE(Options().Backup, 0);
  }

  void recentFilesCount() {
    QList<int> limits;
    TOptionsDialogHooks hooks;
    // Records each limit the dialog passes on OK.
    hooks.LimitRecentFiles = [&](int n) { limits << n; };
    SetOptionsDialogHooks(hooks);
    Options().RecentFiles = 8;
    {
      TfrmOptions dialog(nullptr, pgAdvanced);
      dialog.Page<TAdvancedPage>()->spnRecentFiles->setValue(3);
      dialog.btnOK->click();
    }
    QCOMPARE(Options().RecentFiles, 3);
    {
      TfrmOptions dialog(nullptr, pgAdvanced);
      // Unchecking the box sets the count to 0, which is stored on OK.
      dialog.Page<TAdvancedPage>()->chkRecentFiles->click();
      QCOMPARE(dialog.Page<TAdvancedPage>()->spnRecentFiles->value(), 0);
      dialog.btnOK->click();
    }
    QCOMPARE(Options().RecentFiles, 0);
    // The hook ran once per OK, with 3 and then 0.
    QCOMPARE(limits, (QList<int>{3, 0}));
    TfrmOptions dialog(nullptr, pgAdvanced);
    dialog.Page<TAdvancedPage>()->chkRecentFiles->click();
    // Checking the box again from 0 gives 4, not the 3 used before.
    QCOMPARE(dialog.Page<TAdvancedPage>()->spnRecentFiles->value(), 4);
  }

  void mailControlsFollowExternalMailer() {
    TfrmOptions dialog(nullptr, pgMail);
    // The port field shows 25 by default.
    QCOMPARE(dialog.Page<TMailPage>()->edPort->text(), QStringLiteral("25"));
    QVERIFY(dialog.Page<TMailPage>()->edHost->isEnabled());
    // External mailer disables the server, name and address fields.
    dialog.Page<TMailPage>()->chkExternalMailer->click();
    QVERIFY(!dialog.Page<TMailPage>()->edHost->isEnabled());
    QVERIFY(!dialog.Page<TMailPage>()->edName->isEnabled());
    QVERIFY(!dialog.Page<TMailPage>()->edAddress->isEnabled());
  }

  void securityPageEditsActiveDocument() {
    TRichEditPro editor;
    TDocumentRecord record;
    // Mode 1 before; a matching passphrase pair with encryption on turns it into 3.
    record.EtfMode = 1;
    // The provider hands the security page this editor and record as the active document.
    RegisterStorageOptionsPages([&] { return TDocumentRef{&editor, &record}; });
    editor.SetModified(false);
    TfrmOptions dialog(nullptr, pgSecurity);
    dialog.Page<TSecurityPage>()->chkEncrypt->setChecked(true);
    dialog.Page<TSecurityPage>()->edPassphrase->setText(QStringLiteral("correct horse"));
    dialog.Page<TSecurityPage>()->edConfirmation->setText(QStringLiteral("correct horse"));
    dialog.btnOK->click();
    QCOMPARE(record.EtfMode, quint8(3));
    QCOMPARE(record.Passphrase, QStringLiteral("correct horse"));
    // OK marks the document modified and empties the passphrase field.
    QVERIFY(editor.Modified());
    QVERIFY(dialog.Page<TSecurityPage>()->edPassphrase->text().isEmpty());
  }

  void mismatchedPassphrasesApplyNothing() {
    TRichEditPro editor;
    TDocumentRecord record;
    RegisterStorageOptionsPages([&] { return TDocumentRef{&editor, &record}; });
    MessageRecorder recorder;
    TfrmOptions dialog(nullptr, pgSecurity);
    // A change on another page, to show that nothing at all is applied.
    dialog.Page<TEditPage>()->chkSmartQuotes->click();
    dialog.Page<TSecurityPage>()->chkEncrypt->setChecked(true);
    dialog.Page<TSecurityPage>()->edPassphrase->setText(QStringLiteral("one"));
    dialog.Page<TSecurityPage>()->edConfirmation->setText(QStringLiteral("two"));
    dialog.show();
    // The mismatch is reported with one message and the dialog stays open; no page applies, the
    // record keeps mode 1, and the apply handler is not called.
    dialog.btnOK->click();
    QCOMPARE(recorder.texts(),
             QStringList{QStringLiteral("The passphrases you entered do not match. Please try again.")});
    QVERIFY(dialog.isVisible());
    QCOMPARE(Options().SmartQuotes, false);
    QCOMPARE(record.EtfMode, quint8(1));
    QCOMPARE(m_applied, 0);
  }

  void integrationAddAndRemove() {
    TfrmOptions dialog(nullptr, pgIntegration);
    // Add stays disabled while the extension field is empty.
    QVERIFY(!dialog.Page<TIntegrationPage>()->btnAddExtension->isEnabled());
    // TXT is stored as .txt, so adding .txt afterwards still leaves one entry.
    dialog.Page<TIntegrationPage>()->cmbExtension->setCurrentText(QStringLiteral("TXT"));
    QVERIFY(dialog.Page<TIntegrationPage>()->btnAddExtension->isEnabled());
    dialog.Page<TIntegrationPage>()->btnAddExtension->click();
    dialog.Page<TIntegrationPage>()->cmbExtension->setCurrentText(QStringLiteral(".txt"));
    dialog.Page<TIntegrationPage>()->btnAddExtension->click();
    QCOMPARE(dialog.Page<TIntegrationPage>()->lstExtensions->count(), 1);
    QCOMPARE(dialog.Page<TIntegrationPage>()->lstExtensions->item(0)->text(), QStringLiteral(".txt"));
    // The chkNotepad box is not visible in the dialog.
    QVERIFY(!dialog.Page<TIntegrationPage>()->chkNotepad->isVisibleTo(&dialog));
    // The choice on the Icons page is saved with the integration state: radio 2 stores Icon 2.
    dialog.Page<TIconsPage>()->radIcon[2]->click();
    dialog.btnOK->click();
    const TShellIntegration state = ReadShellIntegration();
    QCOMPARE(state.Extensions, QStringList{QStringLiteral(".txt")});
    QCOMPARE(state.Icon, 2);
    TfrmOptions again(nullptr, pgIntegration);
    again.Page<TIntegrationPage>()->lstExtensions->setCurrentRow(0);
    // Removing the only row and pressing OK leaves no extensions stored.
    again.Page<TIntegrationPage>()->btnRemoveExtension->click();
    again.btnOK->click();
    QVERIFY(ReadShellIntegration().Extensions.isEmpty());
  }

  void highlightingAddReplacesRow() {
    const QString folder = m_dir.filePath(QStringLiteral("syn"));
    QDir().mkpath(folder);
    // Two empty .syn files are enough to give the highlighter combo two entries.
    for (const char *name : {"Pascal.syn", "Cpp.syn"}) {
      QFile f(folder + QLatin1Char('/') + QLatin1String(name));
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    TfrmOptions dialog(nullptr, pgSyntaxHighlighting);
    // Setting the folder fills the combo from the files in it.
    dialog.Page<TSyntaxHighlightingPage>()->edHighlightingFolder->setText(folder);
    QCOMPARE(dialog.Page<TSyntaxHighlightingPage>()->cmbHighlighter->count(), 2);
    // The extension ' .PAS' ends up under the key pas, so Add replaces the existing Pascal row and
    // the list stays at one row.
    dialog.Page<TSyntaxHighlightingPage>()->cmbHlExtension->setCurrentText(QStringLiteral(" .PAS"));
    dialog.Page<TSyntaxHighlightingPage>()->cmbHighlighter->setCurrentIndex(
        dialog.Page<TSyntaxHighlightingPage>()->cmbHighlighter->findText(QStringLiteral("Cpp.syn")));
    QVERIFY(dialog.Page<TSyntaxHighlightingPage>()->btnAddHighlighting->isEnabled());
    dialog.Page<TSyntaxHighlightingPage>()->btnAddHighlighting->click();
    QCOMPARE(dialog.Page<TSyntaxHighlightingPage>()->lstHighlighting->topLevelItemCount(), 1);
    // Both fields are cleared and Add waits for the next pair.
    QVERIFY(dialog.Page<TSyntaxHighlightingPage>()->cmbHlExtension->currentText().isEmpty());
    QVERIFY(!dialog.Page<TSyntaxHighlightingPage>()->btnAddHighlighting->isEnabled());
    dialog.btnOK->click();
    QCOMPARE(Options().Highlighting.value(QStringLiteral("pas")), QStringLiteral("Cpp.syn"));
    // The folder is stored with a trailing slash.
    QCOMPARE(Folders().Highlighting, folder + QLatin1Char('/'));
  }

  void measureUnitGoesToPrintSettings() {
    TfrmOptions dialog;
    dialog.Page<TGeneralPage>()->cmbUnits->setCurrentIndex(1);
    dialog.btnOK->click();
    // The unit index goes to the Print group of the settings as MeasureUnit, read here with 0 as
    // the default.
    QCOMPARE(ReadTypedInt(*OpenSettings(), QStringLiteral("Print"), QStringLiteral("MeasureUnit"), 0), 1);
  }

  void toolbarHooks() {
    // Visibility of five toolbars by index; the third starts hidden.
    bool visible[5] = {true, true, false, true, true};
    int customized = -1;
    TOptionsDialogHooks hooks;
    hooks.ToolbarVisible = [&](int i) { return visible[i]; };
    hooks.SetToolbarVisible = [&](int i, bool on) { visible[i] = on; };
    hooks.CustomizeToolbar = [&](int i) { customized = i; };
    SetOptionsDialogHooks(hooks);
    TfrmOptions dialog(nullptr, pgToolbars);
    QCOMPARE(dialog.Page<TToolbarsPage>()->lstToolbars->item(2)->checkState(), Qt::Unchecked);
    // Row 5 leaves Customize disabled; on row 1 it passes index 1 to the hook.
    dialog.Page<TToolbarsPage>()->lstToolbars->setCurrentRow(5);
    QVERIFY(!dialog.Page<TToolbarsPage>()->btnCustomize->isEnabled());
    dialog.Page<TToolbarsPage>()->lstToolbars->setCurrentRow(1);
    dialog.Page<TToolbarsPage>()->btnCustomize->click();
    QCOMPARE(customized, 1);
    // Show All, confirmed by OK, makes the third toolbar visible through SetToolbarVisible.
    dialog.Page<TToolbarsPage>()->btnShowAll->click();
    dialog.btnOK->click();
    QVERIFY(visible[2]);
  }

  void backgroundColourInvertsPreviewText() {
    TfrmOptions dialog(nullptr, pgBackground);
    // The button opens a modal colour dialog; this timer runs inside that dialog's event loop,
    // picks 0x10 0x20 0x30 and accepts.
    QTimer::singleShot(0, [] {
      auto *picker = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
      QVERIFY(picker);
      picker->setCurrentColor(QColor(0x10, 0x20, 0x30));
      picker->accept();
    });
    dialog.Page<TBackgroundPage>()->btnColor->click();
    QCOMPARE(dialog.Page<TBackgroundPage>()->pnlBackground->palette().color(QPalette::Window),
             QColor(0x10, 0x20, 0x30));
    QCOMPARE(dialog.Page<TDefaultFontPage>()->lblFontPreview->palette().color(QPalette::Window),
             QColor(0x10, 0x20, 0x30));
    // Preview text takes each channel from 0xFF: 0x10, 0x20 and 0x30 give 0xEF, 0xDF and 0xCF.
    QCOMPARE(dialog.Page<TDefaultFontPage>()->lblFontPreview->palette().color(QPalette::WindowText),
             QColor(0xEF, 0xDF, 0xCF));
    dialog.btnOK->click();
    // Stored with red in the low byte, so 0x10, 0x20, 0x30 becomes 0x302010.
    QCOMPARE(Options().Background, 0x302010);
    // The font colour itself stays at its default.
    QCOMPARE(Options().FontColor, int(clWindowText));
  }

  void fontPreview() {
    Options().FontName = QStringLiteral("DejaVu Sans");
    Options().FontSize = 14;
    TfrmOptions dialog(nullptr, pgDefaultFont);
    // The preview text is the font name, a comma, the size, and pt.
    QCOMPARE(dialog.Page<TDefaultFontPage>()->lblFontPreview->text(), QStringLiteral("DejaVu Sans, 14 pt."));
  }

  // Pictures of the pages for the user help: run with SCRIBORA_SCREENSHOT_DIR set.
  void screenshots() {
    const QString dir = qEnvironmentVariable("SCRIBORA_SCREENSHOT_DIR");
    // Skipped unless the folder variable is set.
    if (dir.isEmpty())
      QSKIP("SCRIBORA_SCREENSHOT_DIR not set");
    ApplyTheme(QStringLiteral("Default"));
    TRichEditPro editor;
    TDocumentRecord record;
    // An encrypted record so the security page shows its filled-in state.
    record.EtfMode = 3;
    record.Passphrase = QStringLiteral("correct horse");
    RegisterStorageOptionsPages([&] { return TDocumentRef{&editor, &record}; });
    const QString base = QStringLiteral("/home/ann/.local/share/Orvantis/Scribora/");
    // Fixed folder paths so every picture shows the same folders.
    TFolders &f = Folders();
    f.Plugins = base + QStringLiteral("Plugins/");
    f.Snippets = base + QStringLiteral("Snippets/");
    f.Catalogs = base + QStringLiteral("Catalogs/");
    f.Templates = base + QStringLiteral("Templates/");
    f.Contacts = base + QStringLiteral("Contacts/");
    f.Highlighting = base + QStringLiteral("Highlighting/");
    // Every page except the hidden last one.
    const std::pair<int, const char *> shots[] = {{pgGeneral, "general"},
                                                  {pgDefaultFont, "default-font"},
                                                  {pgEdit, "edit"},
                                                  {pgView, "view"},
                                                  {pgTabs, "tabs"},
                                                  {pgToolbars, "toolbars"},
                                                  {pgStatusBar, "status-bar"},
                                                  {pgThemes, "themes"},
                                                  {pgBackground, "background"},
                                                  {pgMail, "mail"},
                                                  {pgSecurity, "security"},
                                                  {pgIntegration, "integration"},
                                                  {pgIcons, "icons"},
                                                  {pgBackupAndAutosave, "backup"},
                                                  {pgSpelling, "spelling"},
                                                  {pgFolders, "folders"},
                                                  {pgDocking, "docking"},
                                                  {pgSyntaxHighlighting, "highlighting"},
                                                  {pgClipboardManager, "clipboard"},
                                                  {pgAdvanced, "advanced"}};
    for (const auto &[page, name] : shots) {
      TfrmOptions dialog(nullptr, page);
      dialog.show();
      QVERIFY(QTest::qWaitForWindowExposed(&dialog));
      // Saves each page as options-<name>.png in the chosen folder.
      QVERIFY(
          dialog.grab().save(QDir(dir).filePath(QStringLiteral("options-%1.png").arg(QLatin1String(name)))));
    }
  }
};

// A full application rather than a GUI-less one, since these tests build widgets.
QTEST_MAIN(TestOptionsDialog)
#include "tst_optionsdialog.moc"
