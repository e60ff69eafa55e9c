/*
 * Tests the view commands that show and hide the toolbars and the status bar, and the appearance
 * presets. Each test builds a fresh TViewFixture. It holds a shown main window, its command table,
 * and the command surface built from both, and it wires the view commands with a callback that
 * records the ruler state. The tests trigger commands and then check widget visibility and check
 * marks against each other. The preset test also maps the resulting bar, ruler and status states
 * back to an appearance value through AppearanceOf.
 */
#include "app/commands/CommandState.h"
#include "app/commands/CommandTable.h"
#include "app/commands/CommandViewToggles.h"
#include "app/commands/MenuBuilder.h"
#include "app/window/StatusPanels.h"

#include <QAction>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <optional>

namespace {

// Members are initialised in declaration order, so the window exists before the table is parented
// to it and before the surface is built from both. ruler stays empty until the view commands call
// back, so a test can tell "never reported" apart from "reported hidden".
struct TViewFixture {
  QMainWindow window;
  TCommandTable table{&window};
  TCommandSurface surface = BuildCommandSurface(&window, table);
  std::optional<bool> ruler;
  TViewFixture() {
    ConnectViewCommands(table, surface, [this](bool visible) { ruler = visible; });
    // Shown before any test runs, since checkMarkFollowsBarHiddenElsewhere expects the marks to
    // follow bars hidden while the main window is visible.
    window.show();
  }
  // Order is standard, format, insert, mail, advanced, the layout AppearanceOf receives. isHidden
  // reflects explicit hiding, not whether the window is on screen.
  std::array<bool, kToolbarCount> Bars() const {
    return {!surface.standardBar->isHidden(), !surface.formatBar->isHidden(), !surface.insertBar->isHidden(),
            !surface.mailBar->isHidden(), !surface.advancedBar->isHidden()};
  }
};

} // namespace

class TestCommandViewToggles : public QObject {
  Q_OBJECT

private slots:
  void toggleShowsAndHidesItsBar_data();
  void toggleShowsAndHidesItsBar();
  void checkMarkFollowsBarHiddenElsewhere();
  void presetGivesItsAppearance_data();
  void presetGivesItsAppearance();
};

// Each row tag is the command's object name, read back through currentDataTag; the column holds
// the object name of the widget that command controls.
void TestCommandViewToggles::toggleShowsAndHidesItsBar_data() {
  QTest::addColumn<QString>("bar");
  QTest::newRow("ViewToolbar") << "tbStandard";
  QTest::newRow("ViewFormatBar") << "tbFormat";
  QTest::newRow("ViewInsertBar") << "tbInsert";
  QTest::newRow("ViewMailBar") << "tbMail";
  QTest::newRow("ViewAdvancedBar") << "tbAdvanced";
  QTest::newRow("ViewStatusBar") << "StatusBar";
}

void TestCommandViewToggles::toggleShowsAndHidesItsBar() {
  QFETCH(QString, bar);
  TViewFixture f;
  QWidget *widget = f.window.findChild<QWidget *>(bar);
  // The command is looked up by the row tag, so the tag and the widget name must belong together.
  QAction *toggle = f.table.Command(QString::fromLatin1(QTest::currentDataTag()));
  QVERIFY(toggle->isEnabled());
  QVERIFY(toggle->isChecked());
  // Every bar starts shown and checked, so two triggers test hiding and then showing again, with
  // the mark following each time.
  toggle->trigger();
  QVERIFY(widget->isHidden());
  QVERIFY(!toggle->isChecked());
  toggle->trigger();
  QVERIFY(!widget->isHidden());
  QVERIFY(toggle->isChecked());
}

void TestCommandViewToggles::checkMarkFollowsBarHiddenElsewhere() {
  TViewFixture f;
  f.surface.insertBar->hide();
  QVERIFY(!f.table.Command(QStringLiteral("ViewInsertBar"))->isChecked());
  // Hiding the whole window must not clear the marks of bars that are still set to show.
  f.window.hide(); // a hidden main window leaves the marks alone
  QVERIFY(f.table.Command(QStringLiteral("ViewToolbar"))->isChecked());
}

void TestCommandViewToggles::presetGivesItsAppearance_data() {
  QTest::addColumn<QString>("preset");
  QTest::addColumn<int>("appearance");
  QTest::addColumn<bool>("ruler");
  QTest::newRow("Notepad") << "Notepad1" << int(TAppearance::Notepad) << false;
  QTest::newRow("Classic") << "Classic1" << int(TAppearance::Classic) << true;
  QTest::newRow("Advanced") << "Advanced1" << int(TAppearance::Advanced) << true;
}

void TestCommandViewToggles::presetGivesItsAppearance() {
  QFETCH(QString, preset);
  QFETCH(int, appearance);
  QFETCH(bool, ruler);
  TViewFixture f;
  // Hidden first so the later check proves the preset itself shows the status panels again; the
  // hidden mail bar is the state the preset has to override.
  f.surface.statusPanels->hide();
  f.surface.mailBar->hide();
  f.table.Command(preset)->trigger();
  QVERIFY(f.ruler.has_value());
  QCOMPARE(*f.ruler, ruler);
  QVERIFY(!f.surface.statusPanels->isHidden());
  // The appearance is recomputed from the resulting bar states, the recorded ruler value and the
  // status panel visibility, and it must equal the preset's own appearance.
  QCOMPARE(int(AppearanceOf(f.Bars(), *f.ruler, !f.surface.statusPanels->isHidden())), appearance);
  QCOMPARE(f.table.Command(QStringLiteral("ViewRuler"))->isChecked(), ruler);
}

QTEST_MAIN(TestCommandViewToggles)
#include "tst_commandviewtoggles.moc"
