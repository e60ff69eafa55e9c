/*
 * Checks how the main window's size, position, maximized state, status bar and custom colours are
 * applied from options, restored from a fresh or saved settings store, and written back. Before
 * each test, init points the config and data directories into a per-object temporary directory,
 * deletes the settings file and resets the global Options(), so no state leaks between tests.
 * placement drives ApplyWindowPlacement directly from a data table. The other tests go through
 * LoadVariablesFromRegistry and SaveVariablesToRegistry, where a failed save shows in the return
 * value and in a message recorder.
 */
#include "app/window/WindowPlacement.h"
#include "settings/SettingsStore.h"
#include "tests/support/TestSupport.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

class TestWindowPlacement : public QObject {
  Q_OBJECT
  QTemporaryDir m_dir;

  // Gives the corner a window of this size has when centred on the primary screen's available
  // area, which is where the code under test should put any window it centres.
  static QPoint CentredTopLeft(const QSize &size) {
    QRect r(QPoint(), size);
    r.moveCenter(QGuiApplication::primaryScreen()->availableGeometry().center());
    return r.topLeft();
  }

private slots:
  // The environment variables must be set before SettingsFilePath is called, so that the file
  // removed is the one inside the temporary directory; resetting Options() drops values loaded by
  // an earlier test.
  void init() {
    qputenv("SCRIBORA_CONFIG_DIR", m_dir.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", m_dir.filePath(QStringLiteral("data")).toUtf8());
    QFile::remove(SettingsFilePath());
    Options() = TOptions();
  }

  void placement_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QRect>("expected"); // null top-left: centred
    QTest::newRow("stored place") << 0 << QRect(20, 30, 500, 400) << false << QRect(20, 30, 500, 400);
    QTest::newRow("-1,-1 is centred") << 0 << QRect(-1, -1, 300, 200) << false << QRect(0, 0, 300, 200);
    QTest::newRow("only left -1 is kept") << 0 << QRect(-1, 10, 300, 200) << false << QRect(-1, 10, 300, 200);
    // 50000,50000 lies outside every screen, so the stored corner is dropped and the window is
    // centred.
    QTest::newRow("off every screen is centred")
        << 0 << QRect(50000, 50000, 300, 200) << false << QRect(0, 0, 300, 200);
    QTest::newRow("maximized") << 2 << QRect(20, 30, 100, 100) << true << QRect();
  }
  void placement() {
    QFETCH(int, state);
    QFETCH(QRect, stored);
    QFETCH(bool, maximized);
    QFETCH(QRect, expected);
    TOptions o = DefaultOptions();
    o.WindowState = state;
    o.Left = stored.left();
    o.Top = stored.top();
    o.Width = stored.width();
    o.Height = stored.height();
    QMainWindow w;
    ApplyWindowPlacement(&w, o);
    QCOMPARE(bool(w.windowState() & Qt::WindowMaximized), maximized);
    // A maximized window does not get its stored size: after leaving the maximized state it has
    // the default width and height, not the 100 by 100 from the row.
    if (maximized) {
      const TOptions d = DefaultOptions();
      w.setWindowState(Qt::WindowNoState);
      QCOMPARE(w.size(), QSize(d.Width, d.Height));
      return;
    }
    QCOMPARE(w.size(), expected.size());
    // A (0,0) corner in the table marks a centred window, so the expected corner is worked out
    // from the expected size; for 300 by 200 it is the screen centre minus about (150,100).
    const QPoint topLeft =
        expected.topLeft() == QPoint(0, 0) ? CentredTopLeft(expected.size()) : expected.topLeft();
    QCOMPARE(w.pos(), topLeft);
  }

  void freshStoreGivesDefaultWindowCentred() {
    QMainWindow w;
    LoadVariablesFromRegistry(&w);
    // The default 640 by 525 is scaled by logical DPI over 96; at 144 DPI the scale is 1.5, giving
    // 960 by 788, where qRound turns 787.5 into 788.
    const double scale = QGuiApplication::primaryScreen()->logicalDotsPerInch() / 96.0;
    const QSize size(qRound(640 * scale), qRound(525 * scale));
    QCOMPARE(w.size(), size);
    QCOMPARE(w.pos(), CentredTopLeft(size));
  }

  void geometryAndStatusBarSurviveSaveAndLoad() {
    {
      QMainWindow w;
      // statusBar() creates the bar on its first call, so the bar exists before loading applies
      // the stored visibility.
      w.statusBar();
      LoadVariablesFromRegistry(&w);
      w.move(40, 50);
      w.resize(420, 310);
      w.statusBar()->hide();
      QVERIFY(SaveVariablesToRegistry(&w));
    }
    // The first window is destroyed with its scope and Options() is reset, so these values can
    // only come back through the settings file.
    Options() = TOptions();
    QMainWindow w;
    w.statusBar();
    LoadVariablesFromRegistry(&w);
    QCOMPARE(w.pos(), QPoint(40, 50));
    QCOMPARE(w.size(), QSize(420, 310));
    QVERIFY(w.statusBar()->isHidden());
    QCOMPARE(Options().StatusBar, false);
  }

  void customColoursSurviveSaveAndLoad() {
    QMainWindow w;
    LoadVariablesFromRegistry(&w);
    QColorDialog::setCustomColor(3, QColor(0x12, 0x34, 0x56));
    QVERIFY(SaveVariablesToRegistry(&w));
    // Slot 3 is stored under ColorD with the blue byte first: red 0x12, green 0x34 and blue 0x56
    // become 563412.
    QCOMPARE(ReadString(QStringLiteral("CustomColors"), QStringLiteral("ColorD")), QStringLiteral("563412"));
    QColorDialog::setCustomColor(3, Qt::white);
    // A ColorE value that is not a colour leaves slot 4 as it is, while slot 3 is restored from
    // ColorD.
    WriteString(QStringLiteral("CustomColors"), QStringLiteral("ColorE"), QStringLiteral("zz"));
    QColorDialog::setCustomColor(4, QColor(1, 2, 3));
    LoadVariablesFromRegistry(&w);
    QCOMPARE(QColorDialog::customColor(3), QColor(0x12, 0x34, 0x56));
    QCOMPARE(QColorDialog::customColor(4), QColor(1, 2, 3));
  }

  void leavesFullScreenBeforeSaving() {
    QMainWindow w;
    LoadVariablesFromRegistry(&w);
    bool left = false;
    QVERIFY(SaveVariablesToRegistry(&w, SaveMoment::BeforeNewInstance, [&] { left = true; }));
    QVERIFY(left);
  }

  void unsavedSettingsAreReportedOnceAtExit() {
    // A plain file stands where the config directory should be, so the settings file cannot be
    // created and every save fails.
    const QString blocker = m_dir.filePath(QStringLiteral("blocker"));
    QFile f(blocker);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    qputenv("SCRIBORA_CONFIG_DIR", blocker.toUtf8());
    MessageRecorder recorder;
    QMainWindow w;
    LoadVariablesFromRegistry(&w);
    // A failure before a new instance stays silent; the two failed ordinary saves give exactly one
    // message between them.
    QVERIFY(!SaveVariablesToRegistry(&w, SaveMoment::BeforeNewInstance));
    QCOMPARE(recorder.messages.size(), 0);
    QVERIFY(!SaveVariablesToRegistry(&w));
    QVERIFY(!SaveVariablesToRegistry(&w));
    QCOMPARE(recorder.texts(), QStringList{SettingsNotSavedMessage()});
  }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_windowplacement.moc"
