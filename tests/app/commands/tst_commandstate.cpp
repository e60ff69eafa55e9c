/*
 * Tests ApplyCommandState, which turns a TCommandState snapshot of the editor into the enabled,
 * checked and caption states of the command table. Most tests first give every command an empty
 * handler, because a command without a handler stays disabled whatever the state says. Radio
 * groups are checked by listing which members of a named QActionGroup are checked. Several tests
 * apply a different state first and then the one under test, so a result that merely left the
 * earlier check in place fails.
 */
#include "app/commands/CommandState.h"
#include "app/commands/CommandTable.h"

#include <QAction>
#include <QActionGroup>
#include <QTest>

using TBars = std::array<bool, kToolbarCount>;
// Registers the toolbar visibility array with Qt's meta-type system, so it can serve as a QTest
// data column. Its entries are indexed by toolbar constants such as kMailBar.
Q_DECLARE_METATYPE(TBars)

namespace {

// A table in which every command has a handler, so only the state decides.
struct TImplementedTable {
  // owner must be declared before table, since table is built with owner's address and members are
  // constructed in declaration order.
  QObject owner;
  TCommandTable table{&owner};
  TImplementedTable() {
    // Setting an empty lambda marks each command implemented. This removes the handler condition,
    // which otherwise keeps a bare table's commands disabled, as unimplementedCommandStaysDisabled
    // shows.
    for (QAction *action : table.Commands())
      table.SetHandler(action->objectName(), [] {});
  }
  bool Enabled(const char *name) const { return table.Command(QString::fromLatin1(name))->isEnabled(); }
  bool Checked(const char *name) const { return table.Command(QString::fromLatin1(name))->isChecked(); }
  QString Caption(const char *name) const { return table.Command(QString::fromLatin1(name))->text(); }
  // Returns the object names of the checked actions of a named group, in the group's order. An
  // empty list means nothing is checked, which is the expected result for a mixed state.
  QStringList CheckedIn(const char *group) const {
    QStringList names;
    for (QAction *action : table.Group(QString::fromLatin1(group))->actions())
      if (action->isChecked())
        names << action->objectName();
    return names;
  }
};

// The text conversion commands. The test expects each of them to need a selection.
const char *const kConversions[] = {
    "ConvertUp", "ConvertDown", "ToTitle1",  "EditSentenceCase",     "OEM1",
    "ANSIOEM1",  "ROT131",      "ClearHTML", "EditLinesToParagraph", "EditParagraphToLines",
    "Encrypt1",  "Decrypt1"};

} // namespace

class TestCommandState : public QObject {
  Q_OBJECT

private slots:
  void conversionsFollowSelection();
  void selectionCommandsFollowSelection();
  void unimplementedCommandStaysDisabled();
  void undoCaptionNamesKind_data();
  void undoCaptionNamesKind();
  void pasteFollowsClipboard();
  void purgeItemsFollowUndoAndClipboard();
  void untitledDocumentDisablesFileCommands();
  void selectAllDisablesItselfUntilSelectionChanges();
  void wrapModeChecksOneItem_data();
  void wrapModeChecksOneItem();
  void numberingChecksItsStyle_data();
  void numberingChecksItsStyle();
  void lineSpacingChecksItsItem_data();
  void lineSpacingChecksItsItem();
  void appearanceFollowsBars_data();
  void appearanceFollowsBars();
  void formattingChecks();
};

void TestCommandState::conversionsFollowSelection() {
  TImplementedTable t;
  TCommandState state;
  state.hasSelection = false;
  ApplyCommandState(t.table, state);
  for (const char *name : kConversions)
    QVERIFY2(!t.Enabled(name), name);
  state.hasSelection = true;
  ApplyCommandState(t.table, state);
  for (const char *name : kConversions)
    QVERIFY2(t.Enabled(name), name);
}

void TestCommandState::selectionCommandsFollowSelection() {
  TImplementedTable t;
  TCommandState state;
  // A default-constructed state has no selection, so the selection commands must start disabled.
  ApplyCommandState(t.table, state);
  for (const char *name : {"EditCutCmd", "EditCopyCmd", "EditDelCmd", "FileSaveSelected"})
    QVERIFY2(!t.Enabled(name), name);
  state.hasSelection = true;
  ApplyCommandState(t.table, state);
  for (const char *name : {"EditCutCmd", "EditCopyCmd", "EditDelCmd", "FileSaveSelected"})
    QVERIFY2(t.Enabled(name), name);
  // EditObject needs more than a selection: it stays disabled until selectionIsObject is also set.
  QVERIFY(!t.Enabled("EditObject"));
  state.selectionIsObject = true;
  ApplyCommandState(t.table, state);
  QVERIFY(t.Enabled("EditObject"));
}

void TestCommandState::unimplementedCommandStaysDisabled() {
  QObject owner;
  TCommandTable table(&owner);
  TCommandState state;
  state.hasSelection = true;
  state.canUndo = true;
  // Even with a selection and an undo step, commands without a handler stay disabled. The undo
  // caption also keeps its plain text.
  ApplyCommandState(table, state);
  QVERIFY(!table.Command(QStringLiteral("ConvertUp"))->isEnabled());
  QVERIFY(!table.Command(QStringLiteral("EditUndoCmd"))->isEnabled());
  QCOMPARE(table.Command(QStringLiteral("EditUndoCmd"))->text(), QStringLiteral("&Undo"));
}

// undoKind and redoKind are numbers naming the last action. The rows show 1 as typing, 2 as
// delete, 3 as drag and drop, 4 as cut and 5 as paste. An unknown number such as 9 leaves the
// plain caption.
void TestCommandState::undoCaptionNamesKind_data() {
  QTest::addColumn<int>("undoKind");
  QTest::addColumn<int>("redoKind");
  QTest::addColumn<QString>("undo");
  QTest::addColumn<QString>("redo");
  QTest::newRow("after typing") << 1 << 0 << "&Undo Typing"
                                << "&Redo";
  QTest::newRow("after undoing a paste") << 2 << 5 << "&Undo Delete"
                                         << "&Redo Paste";
  QTest::newRow("drag and drop") << 3 << 4 << "&Undo Drag and Drop"
                                 << "&Redo Cut";
  QTest::newRow("unknown kind") << 9 << 0 << "&Undo"
                                << "&Redo";
}

void TestCommandState::undoCaptionNamesKind() {
  QFETCH(int, undoKind);
  QFETCH(int, redoKind);
  QFETCH(QString, undo);
  QFETCH(QString, redo);
  TImplementedTable t;
  TCommandState state;
  state.canUndo = true;
  // canRedo follows redoKind, so a redoKind of 0 means there is nothing to redo. EditUndoCmd2 and
  // EditRedoCmd2, which carry only extra keys, must follow the same enabled state as the main
  // commands.
  state.canRedo = redoKind != 0;
  state.undoKind = undoKind;
  state.redoKind = redoKind;
  ApplyCommandState(t.table, state);
  QCOMPARE(t.Caption("EditUndoCmd"), undo);
  QCOMPARE(t.Caption("EditRedoCmd"), redo);
  QVERIFY(t.Enabled("EditUndoCmd"));
  QVERIFY(t.Enabled("EditUndoCmd2"));
  QCOMPARE(t.Enabled("EditRedoCmd"), redoKind != 0);
  QCOMPARE(t.Enabled("EditRedoCmd2"), redoKind != 0);
}

void TestCommandState::pasteFollowsClipboard() {
  TImplementedTable t;
  TCommandState state;
  ApplyCommandState(t.table, state);
  for (const char *name : {"EditPasteCmd", "EditPasteSpecialCmd", "EditPasteUnformattedCmd"})
    QVERIFY2(!t.Enabled(name), name);
  state.canPaste = true;
  ApplyCommandState(t.table, state);
  for (const char *name : {"EditPasteCmd", "EditPasteSpecialCmd", "EditPasteUnformattedCmd"})
    QVERIFY2(t.Enabled(name), name);
}

void TestCommandState::purgeItemsFollowUndoAndClipboard() {
  TImplementedTable t;
  TCommandState state;
  ApplyCommandState(t.table, state);
  // The three purge commands follow different conditions. Undo2 is enabled by a redo step alone,
  // Clipboard1 by something to paste, and All1 by either.
  QVERIFY(!t.Enabled("Undo2"));
  QVERIFY(!t.Enabled("Clipboard1"));
  QVERIFY(!t.Enabled("All1"));
  state.canRedo = true;
  ApplyCommandState(t.table, state);
  QVERIFY(t.Enabled("Undo2"));
  QVERIFY(!t.Enabled("Clipboard1"));
  QVERIFY(t.Enabled("All1"));
  state.canRedo = false;
  state.canPaste = true;
  ApplyCommandState(t.table, state);
  QVERIFY(!t.Enabled("Undo2"));
  QVERIFY(t.Enabled("Clipboard1"));
  QVERIFY(t.Enabled("All1"));
}

void TestCommandState::untitledDocumentDisablesFileCommands() {
  TImplementedTable t;
  TCommandState state;
  // An untitled document disables the shortcut and bookmark commands, and clearing the flag
  // enables them again.
  state.untitled = true;
  ApplyCommandState(t.table, state);
  QVERIFY(!t.Enabled("FileCreateShortcutCmd"));
  QVERIFY(!t.Enabled("EditAddBookmark"));
  state.untitled = false;
  ApplyCommandState(t.table, state);
  QVERIFY(t.Enabled("FileCreateShortcutCmd"));
  QVERIFY(t.Enabled("EditAddBookmark"));
}

void TestCommandState::selectAllDisablesItselfUntilSelectionChanges() {
  TImplementedTable t;
  TCommandState state;
  // selectAllDone disables Select All after it has run, and only clearing the flag enables it
  // again.
  state.selectAllDone = true;
  ApplyCommandState(t.table, state);
  QVERIFY(!t.Enabled("EditSelectAllCmd"));
  state.selectAllDone = false;
  ApplyCommandState(t.table, state);
  QVERIFY(t.Enabled("EditSelectAllCmd"));
}

// Wrap modes 0, 1 and 2 each check one item of the wrap group. EditWordWrap is checked for either
// wrapping mode, 1 or 2, and unchecked for 0.
void TestCommandState::wrapModeChecksOneItem_data() {
  QTest::addColumn<int>("mode");
  QTest::addColumn<QString>("item");
  QTest::addColumn<bool>("wordWrap");
  QTest::newRow("no wrap") << 0 << "tbiNoWrap" << false;
  QTest::newRow("window") << 1 << "tbiWrapToWindow" << true;
  QTest::newRow("page") << 2 << "tbiWrapToPage" << true;
}

void TestCommandState::wrapModeChecksOneItem() {
  QFETCH(int, mode);
  QFETCH(QString, item);
  QFETCH(bool, wordWrap);
  TImplementedTable t;
  TCommandState state;
  state.wrapMode = 2 - mode; // start elsewhere so the change shows
  ApplyCommandState(t.table, state);
  state.wrapMode = mode;
  ApplyCommandState(t.table, state);
  QCOMPARE(t.CheckedIn("wrap"), QStringList{item});
  QCOMPARE(t.Checked("EditWordWrap"), wordWrap);
}

// Values 3 and 4 share the letters item, and 5 and 6 share the roman item. The value 7 checks
// nothing but still counts as a list for tbiBullets. The mixed value -9999999 checks nothing and
// clears tbiBullets.
void TestCommandState::numberingChecksItsStyle_data() {
  QTest::addColumn<int>("numbering");
  QTest::addColumn<QStringList>("checked");
  QTest::addColumn<bool>("bullets");
  QTest::newRow("none") << 0 << QStringList{"NumberingNone1"} << false;
  QTest::newRow("bullet") << 1 << QStringList{"NumberingBullets1"} << true;
  QTest::newRow("arabic") << 2 << QStringList{"NumberingArabic1"} << true;
  QTest::newRow("lower letters") << 3 << QStringList{"NumberingLetters1"} << true;
  QTest::newRow("upper letters") << 4 << QStringList{"NumberingLetters1"} << true;
  QTest::newRow("lower roman") << 5 << QStringList{"NumberingRoman1"} << true;
  QTest::newRow("upper roman") << 6 << QStringList{"NumberingRoman1"} << true;
  QTest::newRow("other kind") << 7 << QStringList{} << true;
  QTest::newRow("mixed") << -9999999 << QStringList{} << false;
}

void TestCommandState::numberingChecksItsStyle() {
  QFETCH(int, numbering);
  QFETCH(QStringList, checked);
  QFETCH(bool, bullets);
  TImplementedTable t;
  TCommandState state;
  // Starting from bullets (1) means every row must move the check. The none and mixed rows must
  // also clear the tbiBullets toggle that the first call set.
  state.numbering = 1;
  ApplyCommandState(t.table, state);
  state.numbering = numbering;
  ApplyCommandState(t.table, state);
  QCOMPARE(t.CheckedIn("numbering"), checked);
  QCOMPARE(t.Checked("tbiBullets"), bullets);
}

void TestCommandState::lineSpacingChecksItsItem_data() {
  QTest::addColumn<int>("rule");
  QTest::addColumn<double>("lines");
  QTest::addColumn<QStringList>("checked");
  QTest::addColumn<bool>("toggle");
  // Rules 0, 1 and 2 are single, 1.5 and double spacing. Rule 5 reads its multiple from
  // lineSpacing and matches it to an item within some tolerance: 2.51 still checks 2.5, while 2.4
  // checks nothing. Rule 4 (exact points) checks no item. tbiLineSpacing is checked for every rule
  // except single and mixed.
  QTest::newRow("single") << 0 << 1.0 << QStringList{"tbiSpacing10"} << false;
  QTest::newRow("one and a half") << 1 << 1.0 << QStringList{"tbiSpacing15"} << true;
  QTest::newRow("double") << 2 << 1.0 << QStringList{"tbiSpacing20"} << true;
  QTest::newRow("multiple 2.5") << 5 << 2.5 << QStringList{"tbiSpacing25"} << true;
  QTest::newRow("multiple 2.51") << 5 << 2.51 << QStringList{"tbiSpacing25"} << true;
  QTest::newRow("multiple 3") << 5 << 3.0 << QStringList{"tbiSpacing30"} << true;
  QTest::newRow("multiple 2.4") << 5 << 2.4 << QStringList{} << true;
  QTest::newRow("exact 12 points") << 4 << 12.0 << QStringList{} << true;
  QTest::newRow("mixed") << -1 << 1.0 << QStringList{} << false;
}

void TestCommandState::lineSpacingChecksItsItem() {
  QFETCH(int, rule);
  QFETCH(double, lines);
  QFETCH(QStringList, checked);
  QFETCH(bool, toggle);
  TImplementedTable t;
  TCommandState state;
  // Starting at double (rule 2) means the single and mixed rows must uncheck it.
  state.lineSpacingRule = 2;
  ApplyCommandState(t.table, state);
  state.lineSpacingRule = rule;
  state.lineSpacing = lines;
  ApplyCommandState(t.table, state);
  QCOMPARE(t.CheckedIn("spacing"), checked);
  QCOMPARE(t.Checked("tbiLineSpacing"), toggle);
}

void TestCommandState::appearanceFollowsBars_data() {
  using Bars = TBars;
  QTest::addColumn<Bars>("bars");
  QTest::addColumn<bool>("ruler");
  QTest::addColumn<bool>("statusBar");
  QTest::addColumn<QStringList>("checked");
  // Each preset needs the status bar. Notepad means no toolbars and no ruler, Classic the first
  // two bars with the ruler, and Advanced all five bars with the ruler. Any other mix, such as
  // Classic plus the mail bar, checks no preset.
  const Bars none{}, classic{true, true, false, false, false}, all{true, true, true, true, true};
  const Bars withMail{true, true, false, true, false};
  QTest::newRow("notepad") << none << false << true << QStringList{"Notepad1"};
  QTest::newRow("notepad with ruler") << none << true << true << QStringList{};
  QTest::newRow("classic") << classic << true << true << QStringList{"Classic1"};
  QTest::newRow("classic without ruler") << classic << false << true << QStringList{};
  QTest::newRow("classic with mail") << withMail << true << true << QStringList{};
  QTest::newRow("advanced") << all << true << true << QStringList{"Advanced1"};
  QTest::newRow("advanced without status bar") << all << true << false << QStringList{};
}

void TestCommandState::appearanceFollowsBars() {
  using Bars = TBars;
  QFETCH(Bars, bars);
  QFETCH(bool, ruler);
  QFETCH(bool, statusBar);
  QFETCH(QStringList, checked);
  TImplementedTable t;
  TCommandState state;
  state.toolbars = bars;
  state.ruler = ruler;
  state.statusBar = statusBar;
  ApplyCommandState(t.table, state);
  QCOMPARE(t.CheckedIn("appearance"), checked);
  // Each bar's own View command is checked from its entry in toolbars, and kMailBar picks the mail
  // bar's entry.
  QCOMPARE(t.Checked("ViewMailBar"), bars[kMailBar]);
  QCOMPARE(t.Checked("ViewRuler"), ruler);
  QCOMPARE(t.Checked("ViewStatusBar"), statusBar);
}

void TestCommandState::formattingChecks() {
  TImplementedTable t;
  TCommandState state;
  state.bold = true;
  // These values are matched by the checks below. underlineKind 9 is the bold underline and
  // subscriptStyle 2 is superscript. alignment 2 is center, as the align group's tags in the
  // command table show.
  state.underlineKind = 9;
  state.alignment = 2;
  state.subscriptStyle = 2;
  ApplyCommandState(t.table, state);
  QVERIFY(t.Checked("EditBold"));
  QVERIFY(!t.Checked("EditItalic"));
  QCOMPARE(t.CheckedIn("underline"), QStringList{"UnderlineBold1"});
  QCOMPARE(t.CheckedIn("align"), QStringList{"EditCenter"});
  QVERIFY(t.Checked("Superscript1"));
  QVERIFY(!t.Checked("Subscript1"));
  // alignment -1 stands for a mixed selection and checks no align item. underlineKind 0 checks the
  // None item rather than nothing.
  state.alignment = -1;
  state.underlineKind = 0;
  ApplyCommandState(t.table, state);
  QCOMPARE(t.CheckedIn("align"), QStringList{});
  QCOMPARE(t.CheckedIn("underline"), QStringList{"UnderlineNone1"});
}

QTEST_MAIN(TestCommandState)
#include "tst_commandstate.moc"
