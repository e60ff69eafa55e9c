// The about box: the system and memory lines from the kernel, and the link
// to the maker's page through the desktop's opener.
#include "app/MainForm.h"
#include "app/commands/CommandHelp.h"
#include "app/help/AboutBox.h"
#include "app/help/SystemInfo.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "tests/support/MenuPath.h"
#include "tests/support/ModalScript.h"

#include <QLabel>
#include <QMenuBar>
#include <QtTest>

class TestAboutBox : public QObject {
  Q_OBJECT

private Q_SLOTS:
  void init() {
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  // The product and kernel are joined with ", kernel ". An empty kernel leaves the product alone,
  // and an empty product falls back to "Linux".
  void systemLine_data() {
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("kernel");
    QTest::addColumn<QString>("line");
    QTest::newRow("debian") << "Debian GNU/Linux 12 (bookworm)"
                            << "6.1.0-18-amd64"
                            << "Debian GNU/Linux 12 (bookworm), kernel 6.1.0-18-amd64";
    QTest::newRow("no kernel") << "Fedora Linux 40"
                               << ""
                               << "Fedora Linux 40";
    QTest::newRow("no product") << ""
                                << "6.8.0"
                                << "Linux, kernel 6.8.0";
  }
  void systemLine() {
    QFETCH(QString, product);
    QFETCH(QString, kernel);
    QFETCH(QString, line);
    QCOMPARE(SystemLine(product, kernel), line);
  }

  // In the usual row 16314380 − 9462340 = 6852040 kB are in use, and 6852040 / 16314380 gives 42
  // %. Fields may come in any order. Available above total gives 0 %. A missing MemAvailable, a
  // zero total, non-numeric or negative values, or a total too large to read all give an invalid
  // status with empty texts.
  void memInfo_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("load");
    QTest::newRow("usual") << QByteArray("MemTotal:       16314380 kB\nMemFree:         1000000 kB\n"
                                         "MemAvailable:    9462340 kB\nBuffers:          100 kB\n")
                           << true << "16,314,380 KB"
                           << "42 %";
    QTest::newRow("all free") << QByteArray("MemAvailable: 2048 kB\nMemTotal: 2048 kB\n") << true
                              << "2,048 KB"
                              << "0 %";
    QTest::newRow("more available than total")
        << QByteArray("MemTotal: 100 kB\nMemAvailable: 500 kB\n") << true << "100 KB"
        << "0 %";
    QTest::newRow("old kernel without MemAvailable")
        << QByteArray("MemTotal: 100 kB\nMemFree: 50 kB\n") << false << ""
        << "";
    QTest::newRow("zero total") << QByteArray("MemTotal: 0 kB\nMemAvailable: 0 kB\n") << false << ""
                                << "";
    // The explicit length of 37 keeps the embedded NUL and the byte after it in the data; without
    // it the array would stop at the NUL.
    QTest::newRow("garbage") << QByteArray("MemTotal: lots\nMemAvailable: -5 kB\n\0\xff", 37) << false << ""
                             << "";
    QTest::newRow("overflowing") << QByteArray("MemTotal: 99999999999999999999 kB\nMemAvailable: 1 kB\n")
                                 << false << ""
                                 << "";
  }
  void memInfo() {
    QFETCH(QByteArray, text);
    QFETCH(bool, valid);
    QFETCH(QString, total);
    QFETCH(QString, load);
    // The C locale makes the thousands separator a comma, as the expected totals show, whatever
    // the machine's own locale is.
    QLocale::setDefault(QLocale::c());
    const TMemoryStatus m = ParseMemInfo(text);
    QCOMPARE(m.valid, valid);
    QCOMPARE(TotalMemoryText(m), total);
    QCOMPARE(MemoryLoadText(m), load);
  }

  // Reads the machine running the test, so only validity and the 0 to 100 range of the load are
  // checked.
  void thisMachinesMemoryReads() {
    const TMemoryStatus m = ReadMemoryStatus();
    QVERIFY(m.valid);
    QVERIFY(m.LoadPercent() >= 0 && m.LoadPercent() <= 100);
  }

  // From the Help menu: the box shows the lines, and when nothing can open
  // the link, a message says so.
  void aboutFromTheHelpMenu() {
    TMainForm form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTRY_VERIFY(!form.FirstShow);
    QList<QUrl> asked;
    // The hook records each URL it is asked to open and reports failure, so no outside program
    // starts and the box's failure path runs.
    form.Context().openExternally = [&](const QUrl &url) {
      asked << url;
      return false;
    };
    QStringList shown;
    ModalScript script;
    script
        .then(Inspect(
            [&](QWidget *w) {
              shown << w->windowTitle() << w->findChild<QLabel *>("lblSystem")->text()
                    << w->findChild<QLabel *>("lblMemory")->text()
                    << w->findChild<QLabel *>("lblCopyright")->text();
              auto *link = w->findChild<QLabel *>("lblLink");
              // The queued connection delays the emit until this handler has returned, so the
              // message box opens from the event loop and the script's next step can take it.
              QMetaObject::invokeMethod(
                  link, [link] { Q_EMIT link->linkActivated(MakerPage("/").toString()); },
                  Qt::QueuedConnection);
            },
            [](QWidget *) {}))
        .then(PressButton(QMessageBox::Ok))
        .then(PressEscape());
    QVERIFY(ChooseMenuItem(form.menuBar(), {"Help", "About Scribora"}));
    QVERIFY(script.waitFinished());
    QCOMPARE(shown.value(0), QStringLiteral("About Scribora"));
    // SystemLine with no arguments should produce exactly the text the box shows.
    QCOMPARE(shown.value(1), SystemLine());
    QVERIFY(shown.value(2).endsWith(" KB"));
    QVERIFY(shown.value(3).startsWith("Copyright"));
    QCOMPARE(asked, QList<QUrl>{MakerPage("/")});
    // Exactly one message box must have appeared, the one raised by the failed open.
    QCOMPARE(script.messages.size(), 1);
    QVERIFY2(script.messages[0].startsWith("Nothing on this computer can open the link"),
             qPrintable(script.messages[0]));
  }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
