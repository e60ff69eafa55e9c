// The recent files as a user meets them: the File menu's numbered items, the
// Open button's drop-down, the list kept from one run to the next.
#include "app/MainForm.h"
#include "app/documents/DocumentForm.h"
#include "app/documents/DocumentList.h"
#include "app/recent/RecentFileList.h"
#include "editor/control/RichEditPro.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "settings/dialog/OptionsDialogHooks.h"
#include "storage/formats/FormatDispatch.h"
#include "tests/support/MenuPath.h"
#include "tests/support/ShownMainWindow.h"
#include "tests/support/TestFiles.h"

#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct Window : TShownMainWindow {
  void open(const QString &name) { form.Documents().OpenDocument(name, FormatPlainText, false, false); }
  QMenu *fileMenu() const { return form.Surface().fileMenu; }
  QList<QAction *> items() const { return RecentFileItems(form.Surface()); }
  // The captions the menu should show for these names, in order.
  QStringList expected(const QStringList &names) const {
    QStringList c;
    for (int i = 0; i < names.size(); ++i)
      c << RecentItemCaption(i, names.at(i), QFontMetrics(form.font()));
    return c;
  }
  QStringList captions() const {
    QStringList c;
    for (QAction *a : items())
      c << a->text();
    return c;
  }
};
} // namespace

class TestRecentFilesMenu : public QObject {
  Q_OBJECT
  QTemporaryDir dir;
  QStringList files;

private Q_SLOTS:
  void initTestCase() {
    for (const char *name : {"one.txt", "two.txt", "three.txt", "four.txt", "five.txt"})
      files << WriteTestFile(dir, name, QByteArray("text of ") + name);
  }
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
    Options().ShowTipsAtStartup = false;
  }

  // RecentFiles 4: five opened files leave the last four, newest first, and
  // reopening one of them keeps the order.
  void fileMenuListsTheLastFour() {
    Window w;
    QVERIFY(w.items().isEmpty());
    QVERIFY(!w.form.Surface().recentFilesSeparator->isVisible());
    for (const QString &f : files)
      w.open(f);
    QCOMPARE(w.captions(), w.expected({files[4], files[3], files[2], files[1]}));
    QVERIFY(w.captions().first().startsWith("&1 /"));
    QCOMPARE(w.items().at(1)->statusTip(), "Open this document: " + files[3]);
    QVERIFY(w.form.Surface().recentFilesSeparator->isVisible());
    w.open(files[2]);
    QCOMPARE(w.captions(), w.expected({files[4], files[3], files[2], files[1]}));
    // The Open button's drop-down shows the same items.
    QMenu *dropDown = w.form.Surface().openDropDown;
    Q_EMIT dropDown->aboutToShow();
    QCOMPARE(dropDown->actions(), w.items());
  }

  // Choosing an item in the real File menu opens that document.
  void choosingAnItemOpensIt() {
    Window w;
    w.open(files[0]);
    w.open(files[1]);
    w.form.Documents().CloseDocument(w.form.Documents().Documents().first());
    QCOMPARE(w.form.ActiveDocument()->FileName(), files[1]);
    QVERIFY(ChooseMenuItem(w.form.menuBar(), {"File", w.expected({files[1], files[0]}).at(1)}));
    QCOMPARE(w.form.ActiveDocument()->FileName(), files[0]);
    QCOMPARE(w.form.ActiveDocument()->Editor()->toPlainText(), QStringLiteral("text of one.txt"));
    // Opening from the list is a use like any other, but the name is known.
    QCOMPARE(w.form.Documents().RecentFiles, (QStringList{files[1], files[0]}));
  }

  void offShowsNoListAndNoSeparator() {
    Window w;
    Options().RecentFiles = 0;
    w.open(files[0]);
    w.open(files[1]);
    QVERIFY(w.items().isEmpty());
    QVERIFY(!w.form.Surface().recentFilesSeparator->isVisible());
    QVERIFY(w.form.Documents().RecentFiles.isEmpty());
  }

  // Lowering the setting in the Options dialog cuts the menu at once.
  void loweringTheLimitCutsTheMenu() {
    Window w;
    for (const QString &f : files)
      w.open(f);
    QCOMPARE(w.items().size(), 4);
    OptionsDialogHooks().LimitRecentFiles(2);
    QCOMPARE(w.captions(), w.expected({files[4], files[3]}));
    OptionsDialogHooks().LimitRecentFiles(0);
    QVERIFY(w.items().isEmpty());
    QVERIFY(!w.form.Surface().recentFilesSeparator->isVisible());
  }

  // The list is written at exit and read at the next start.
  void keptFromOneRunToTheNext() {
    {
      Window w;
      w.open(files[0]);
      w.open(files[1]);
      QVERIFY(w.form.close());
    }
    const auto s = OpenSettings();
    QCOMPARE(LoadRecentNames(*s, 20), (QStringList{files[1], files[0]}));
    Window again;
    QCOMPARE(again.captions(), again.expected({files[1], files[0]}));
  }
};

QTEST_MAIN(TestRecentFilesMenu)
#include "tst_recentfilesmenu.moc"
