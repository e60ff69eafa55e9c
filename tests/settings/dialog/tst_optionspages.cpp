#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/dialog/OptionsDialog.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "settings/dialog/SettingsOptionsPages.h"
#include "settings/dialog/pages/EditPage.h"
#include "settings/optionspages/OptionsPage.h"
#include "settings/optionspages/OptionsPageRegistry.h"
#include "storage/StorageOptionsPages.h"
#include "storage/ui/PasswordEdit.h"
#include "storage/ui/SecurityPage.h"
#include "tests/support/ModalScript.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <map>

namespace {

// What the dialog asked of one page.
struct TPageCalls {
  int loads = 0;
  int validations = 0;
  int saves = 0;
  int closings = 0;
};

// A page of a subsystem the dialog knows nothing about: it keeps one text of
// its own and tells what it was asked to do.
class TNotesPage : public TOptionsPage {
  Q_OBJECT
public:
  TNotesPage(TPageCalls *calls, QString *stored, bool valid)
      : m_calls(calls), m_stored(stored), m_valid(valid) {
    edNotes = new QLineEdit(this);
  }
  void Load() override {
    ++m_calls->loads;
    edNotes->setText(*m_stored);
  }
  bool Validate() override {
    ++m_calls->validations;
    return m_valid;
  }
  void Save() override {
    ++m_calls->saves;
    *m_stored = edNotes->text();
  }
  void DialogClosing() override { ++m_calls->closings; }

  QLineEdit *edNotes;

private:
  TPageCalls *m_calls;
  QString *m_stored;
  bool m_valid;
};

// Numbers well past the settings' own pages.
constexpr int kNotes = 40;
constexpr int kViewNotes = 41;
constexpr int kNotesChild = 42;

// Clicks a button with the mouse, as a user does: on its caption, since a
// check box stretched over its row takes clicks there only.
void Click(QAbstractButton *button) {
  QTest::mouseClick(button, Qt::LeftButton, {},
                    QPoint(qMin(button->width(), button->sizeHint().width()) / 2, button->height() / 2));
}

} // namespace

class TestOptionsPages : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;
  std::map<int, TPageCalls> m_calls;
  std::map<int, QString> m_stored;
  int m_applied = 0;

  void registerNotes(int index, int parent, const QString &caption, bool valid = true) {
    m_calls[index] = {};
    RegisterOptionsPage({index, parent, caption, [calls = &m_calls[index], stored = &m_stored[index], valid] {
                           return new TNotesPage(calls, stored, valid);
                         }});
  }

private slots:
  void init() {
    qputenv("SCRIBORA_CONFIG_DIR", m_dir.filePath(QStringLiteral("config")).toUtf8());
    LoadOptions();
    SetOptionsDialogHooks({});
    m_applied = 0;
    SetApplySettingsHandler([this] { ++m_applied; });
    m_calls.clear();
    m_stored.clear();
  }

  void cleanup() {
    for (const TOptionsPageEntry &entry : RegisteredOptionsPages())
      UnregisterOptionsPage(entry.Index);
  }

  // A page registered from outside gets its node under its parent, after the
  // siblings with lower numbers, and is loaded when the dialog opens and saved
  // by OK.
  void outsidePageJoinsTree_data() {
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("parent");
    QTest::addColumn<int>("shownParent");
    QTest::newRow("top level, after Advanced") << kNotes << -1 << -1;
    QTest::newRow("under View, after Background") << kViewNotes << int(pgView) << int(pgView);
    QTest::newRow("parent not registered: top level") << kNotesChild << 99 << -1;
  }
  void outsidePageJoinsTree() {
    QFETCH(int, index);
    QFETCH(int, parent);
    QFETCH(int, shownParent);
    RegisterSettingsOptionsPages();
    registerNotes(index, parent, QStringLiteral("Notes"));
    m_stored[index] = QStringLiteral("loaded");
    TfrmOptions dialog(nullptr, index);
    QTreeWidgetItem *node = dialog.PageNode(index);
    QVERIFY(node);
    QCOMPARE(node->text(0), QStringLiteral("Notes"));
    QTreeWidgetItem *expectedParent = shownParent < 0 ? nullptr : dialog.PageNode(shownParent);
    QCOMPARE(node->parent(), expectedParent);
    const int siblings =
        expectedParent ? expectedParent->childCount() : node->treeWidget()->topLevelItemCount();
    const int place =
        expectedParent ? expectedParent->indexOfChild(node) : node->treeWidget()->indexOfTopLevelItem(node);
    QCOMPARE(place, siblings - 1);
    QCOMPARE(dialog.CurrentPage(), index);
    QCOMPARE(dialog.Heading(), QStringLiteral("Notes"));
    auto *page = qobject_cast<TNotesPage *>(dialog.Page(index));
    QVERIFY(page);
    QCOMPARE(page->parentWidget(), dialog.findChild<QStackedWidget *>());
    QCOMPARE(static_cast<QStackedWidget *>(page->parentWidget())->currentWidget(), page);
    QCOMPARE(m_calls[index].loads, 1);
    QCOMPARE(page->edNotes->text(), QStringLiteral("loaded"));
    page->edNotes->setText(QStringLiteral("saved"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Click(dialog.btnOK);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(m_calls[index].saves, 1);
    QCOMPARE(m_stored[index], QStringLiteral("saved"));
    QCOMPARE(Options().LastOptionsPage, index);
  }

  // The buttons of the dialog opened the way the commands open it: OK and
  // Apply save every page once, after every page validated; Cancel saves none.
  // Every page hears of the dialog closing.
  void buttonsSaveEveryPageOrNone_data() {
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("saves");
    QTest::newRow("OK") << QStringList{"btnOK"} << true << 1;
    QTest::newRow("Apply, then Cancel") << QStringList{"btnApply", "btnCancel"} << false << 1;
    QTest::newRow("Cancel") << QStringList{"btnCancel"} << false << 0;
  }
  void buttonsSaveEveryPageOrNone() {
    QFETCH(QStringList, buttons);
    QFETCH(bool, accepted);
    QFETCH(int, saves);
    RegisterSettingsOptionsPages();
    registerNotes(kNotes, -1, QStringLiteral("Notes"));
    registerNotes(kViewNotes, pgView, QStringLiteral("View notes"));
    registerNotes(kNotesChild, kNotes, QStringLiteral("More notes"));
    ModalScript script;
    script.then([buttons](QWidget *w) {
      auto *dialog = qobject_cast<TfrmOptions *>(w);
      QVERIFY(dialog);
      dialog->SelectPage(pgEdit);
      Click(dialog->Page<TEditPage>()->chkSmartQuotes);
      for (const QString &name : buttons)
        Click(dialog->findChild<QPushButton *>(name));
    });
    QCOMPARE(ExecuteOptionsDialog(nullptr, pgGeneral), accepted);
    QVERIFY(script.waitFinished());
    QVERIFY(script.unexpected.isEmpty());
    for (const int index : {kNotes, kViewNotes, kNotesChild}) {
      const TPageCalls &calls = m_calls[index];
      QCOMPARE(calls.loads, 1);
      QCOMPARE(calls.validations, saves);
      QCOMPARE(calls.saves, saves);
      QCOMPARE(calls.closings, 1);
    }
    QCOMPARE(Options().SmartQuotes, saves > 0);
    QCOMPARE(m_applied, saves);
  }

  // One page that refuses keeps every page from saving and the dialog open.
  void refusingPageSavesNothing() {
    RegisterSettingsOptionsPages();
    registerNotes(kNotes, -1, QStringLiteral("Notes"));
    registerNotes(kViewNotes, pgView, QStringLiteral("Refuses"), false);
    bool openAfterOK = false;
    ModalScript script;
    script.then([&openAfterOK](QWidget *w) {
      auto *dialog = qobject_cast<TfrmOptions *>(w);
      QVERIFY(dialog);
      dialog->SelectPage(pgEdit);
      Click(dialog->Page<TEditPage>()->chkSmartQuotes);
      Click(dialog->btnOK);
      openAfterOK = dialog->isVisible();
      Click(dialog->btnCancel);
    });
    QVERIFY(!ExecuteOptionsDialog(nullptr, pgGeneral));
    QVERIFY(script.waitFinished());
    QVERIFY(openAfterOK);
    QCOMPARE(m_calls[kViewNotes].validations, 1);
    QCOMPARE(m_calls[kNotes].saves, 0);
    QCOMPARE(m_calls[kViewNotes].saves, 0);
    QCOMPARE(Options().SmartQuotes, false);
    QCOMPARE(m_applied, 0);
  }

  // The dialog hosts what storage registered even with nothing else there: the
  // Security page edits the document storage was told about.
  void storagePageAlone() {
    TRichEditPro editor;
    TDocumentRecord record;
    record.EtfMode = 1;
    editor.SetModified(false);
    RegisterStorageOptionsPages([&] { return TDocumentRef{&editor, &record}; });
    TfrmOptions dialog(nullptr, pgGeneral);
    QTreeWidget *tree = dialog.PageNode(pgSecurity)->treeWidget();
    QCOMPARE(tree->topLevelItemCount(), 1);
    QCOMPARE(dialog.CurrentPage(), int(pgSecurity));
    QCOMPARE(dialog.Heading(), QStringLiteral("Security"));
    auto *page = dialog.Page<TSecurityPage>();
    QVERIFY(page);
    QVERIFY(page->isEnabled());
    QVERIFY(!page->chkEncrypt->isChecked());
    QVERIFY(page->chkCompress->isChecked());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    Click(page->chkEncrypt);
    page->edPassphrase->setFocus();
    QTest::keyClicks(page->edPassphrase, QStringLiteral("tangerine"));
    page->edConfirmation->setFocus();
    QTest::keyClicks(page->edConfirmation, QStringLiteral("tangerine"));
    Click(dialog.btnOK);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(record.EtfMode, quint8(3));
    QCOMPARE(record.Passphrase, QStringLiteral("tangerine"));
    QVERIFY(editor.Modified());
    QVERIFY(page->edPassphrase->text().isEmpty());
  }

  // Without a document the Security page is there but cannot be used.
  void storagePageWithoutDocument() {
    RegisterStorageOptionsPages({});
    TfrmOptions dialog(nullptr, pgSecurity);
    QVERIFY(dialog.Page<TSecurityPage>());
    QVERIFY(!dialog.Page<TSecurityPage>()->isEnabled());
    Click(dialog.btnOK);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
  }

  // Registering a number again replaces its page rather than adding a second node.
  void registeringAgainReplaces() {
    registerNotes(kNotes, -1, QStringLiteral("Notes"));
    registerNotes(kNotes, -1, QStringLiteral("Renamed"));
    RegisterSettingsOptionsPages();
    RegisterSettingsOptionsPages();
    TfrmOptions dialog(nullptr, kNotes);
    QCOMPARE(dialog.PageNode(kNotes)->text(0), QStringLiteral("Renamed"));
    QCOMPARE(dialog.findChild<QStackedWidget *>()->count(), int(RegisteredOptionsPages().size()));
    // The settings' pages (all but Security) and the notes.
    QCOMPARE(RegisteredOptionsPages().size(), qsizetype(OptionsPageCount));
  }
};

QTEST_MAIN(TestOptionsPages)
#include "tst_optionspages.moc"
