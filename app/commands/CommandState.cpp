/*
 * Pushes one TCommandState snapshot onto the command table in four passes (editing, documents,
 * view and formatting), each enabling, checking or relabelling commands by their names. Radio
 * groups are checked by comparing each action's data with a tag. The tag helpers turn editor
 * values into those tags and return -1 when no item fits, which unchecks the whole group.
 * AppearanceOf reduces the bar and ruler visibility to one of three preset looks or Custom.
 */
#include "app/commands/CommandState.h"

#include "app/commands/CommandTable.h"
#include "editor/control/UndoKinds.h"

#include <QAction>
#include <QActionGroup>
#include <cmath>

namespace {

// Checks the item of a radio group whose tag is given; no item for -1.
void CheckGroupItem(TCommandTable &table, const QString &group, int tag) {
  QActionGroup *actions = table.Group(group);
  if (!actions)
    return;
  // With tag -1 no item passes the test, so every item of the group ends up unchecked.
  for (QAction *action : actions->actions())
    action->setChecked(tag >= 0 && action->data().toInt() == tag);
}

void EnableAll(TCommandTable &table, std::initializer_list<const char *> names, bool enabled) {
  for (const char *name : names)
    table.SetEnabled(QString::fromLatin1(name), enabled);
}

void ApplyEditing(TCommandTable &table, const TCommandState &s) {
  EnableAll(table, {"EditCutCmd", "EditCopyCmd", "EditDelCmd", "FileSaveSelected"}, s.hasSelection);
  EnableAll(table, {"EditUndoCmd", "EditUndoCmd2"}, s.canUndo);
  EnableAll(table, {"EditRedoCmd", "EditRedoCmd2"}, s.canRedo);
  table.SetCaption(QStringLiteral("EditUndoCmd"), UndoCaption(s.undoKind));
  table.SetCaption(QStringLiteral("EditRedoCmd"), RedoCaption(s.redoKind));
  EnableAll(table, {"EditPasteCmd", "EditPasteSpecialCmd", "EditPasteUnformattedCmd"}, s.canPaste);
  // Select All stays disabled after it has run, until the selection changes again.
  table.SetEnabled(QStringLiteral("EditSelectAllCmd"), !s.selectAllDone);
  table.SetEnabled(QStringLiteral("EditObject"), s.selectionIsObject);
  // The three Purge items are enabled only when there is something for them to forget: undo or
  // redo steps, clipboard content, or either of these.
  table.SetEnabled(QStringLiteral("Undo2"), s.canUndo || s.canRedo);
  table.SetEnabled(QStringLiteral("Clipboard1"), s.canPaste);
  table.SetEnabled(QStringLiteral("All1"), s.canUndo || s.canRedo || s.canPaste);
  EnableAll(table,
            {"ConvertUp", "ConvertDown", "ToTitle1", "EditSentenceCase", "OEM1", "ANSIOEM1", "ROT131",
             "ClearHTML", "EditLinesToParagraph", "EditParagraphToLines", "Encrypt1", "Decrypt1"},
            s.hasSelection);
}

void ApplyDocuments(TCommandTable &table, const TCommandState &s) {
  EnableAll(table, {"FileCreateShortcutCmd", "EditAddBookmark"}, !s.untitled);
  EnableAll(table, {"FileNext", "FilePrevious", "FileNext2", "FileCloseOthers"}, s.documentCount > 1);
  table.SetEnabled(QStringLiteral("EditGotoPage"), s.pageCounting);
  CheckGroupItem(table, QStringLiteral("wrap"), s.wrapMode);
  table.SetChecked(QStringLiteral("EditWordWrap"), s.wrapMode != 0);
}

void ApplyView(TCommandTable &table, const TCommandState &s) {
  // The names are ordered as TToolbarIndex, and the array holds exactly kToolbarCount entries.
  const char *toggles[kToolbarCount] = {"ViewToolbar", "ViewFormatBar", "ViewInsertBar", "ViewMailBar",
                                        "ViewAdvancedBar"};
  for (int i = 0; i < kToolbarCount; ++i)
    table.SetChecked(QString::fromLatin1(toggles[i]), s.toolbars[i]);
  table.SetChecked(QStringLiteral("ViewRuler"), s.ruler);
  table.SetChecked(QStringLiteral("ViewStatusBar"), s.statusBar);
  table.SetChecked(QStringLiteral("EditFullScreen"), s.fullScreen);
  table.SetChecked(QStringLiteral("EditNonprintingSymbols"), s.nonprintingSymbols);
  table.SetChecked(QStringLiteral("EditLineNumbers"), s.lineNumbers);
  const TAppearance look = AppearanceOf(s.toolbars, s.ruler, s.statusBar);
  // Notepad, Classic and Advanced follow Custom in the enum, so subtracting one gives them tags 0,
  // 1 and 2, while Custom passes -1 and unchecks the group.
  CheckGroupItem(table, QStringLiteral("appearance"),
                 look == TAppearance::Custom ? -1 : static_cast<int>(look) - 1);
}

void ApplyFormatting(TCommandTable &table, const TCommandState &s) {
  table.SetChecked(QStringLiteral("EditBold"), s.bold);
  table.SetChecked(QStringLiteral("EditItalic"), s.italic);
  table.SetChecked(QStringLiteral("EditUnderLine"), s.underline);
  table.SetChecked(QStringLiteral("EditStrikeout"), s.strikeout);
  CheckGroupItem(table, QStringLiteral("align"), s.alignment);
  // Values other than 1 and 2 leave both the subscript and the superscript items unchecked.
  table.SetChecked(QStringLiteral("Subscript1"), s.subscriptStyle == 1);
  table.SetChecked(QStringLiteral("Superscript1"), s.subscriptStyle == 2);
  table.SetChecked(QStringLiteral("EditProtected"), s.protectedText);
  CheckGroupItem(table, QStringLiteral("underline"), s.underlineKind);
  CheckGroupItem(table, QStringLiteral("numbering"), NumberingStyleItemTag(s.numbering));
  // The bullets button counts any positive numbering kind as on.
  table.SetChecked(QStringLiteral("tbiBullets"), s.numbering > 0);
  CheckGroupItem(table, QStringLiteral("spacing"), LineSpacingItemTag(s.lineSpacingRule, s.lineSpacing));
  table.SetChecked(QStringLiteral("tbiLineSpacing"), s.lineSpacingRule > 0);
  table.SetChecked(QStringLiteral("ToolsClipboardCapture"), s.clipboardCapture);
}

} // namespace

// Kinds 0 to 2 map to their own items, 3 and 4 share item 3, and 5 and 6 share item 5; any other
// value, negative ones included, checks nothing.
int NumberingStyleItemTag(int numbering) {
  switch (numbering) {
  case 0: return 0;
  case 1: return 1;
  case 2: return 2;
  case 3:
  case 4: return 3;
  case 5:
  case 6: return 5;
  default: return -1;
  }
}

// Rules 0 to 2 are their own tags. For the multiple rule the line count is rounded to twentieths
// so that float noise does not matter: 2.5 lines gives 50 and item 3, 3.0 gives 60 and item 4, and
// 2.0 gives 40 and no item.
int LineSpacingItemTag(int rule, double lines) {
  switch (rule) {
  case 0:
  case 1:
  case 2: return rule;
  case 5: {
    const long twentieths = std::lround(lines * 20);
    return twentieths == 50 ? 3 : twentieths == 60 ? 4 : -1;
  }
  default: return -1;
  }
}

TAppearance AppearanceOf(const std::array<bool, kToolbarCount> &toolbars, bool ruler, bool statusBar) {
  // A hidden status bar rules out every preset. Otherwise the bars and the ruler must match a
  // preset exactly: no bars and no ruler is Notepad, the first two bars with the ruler is Classic,
  // and all bars with the ruler is Advanced.
  if (!statusBar)
    return TAppearance::Custom;
  const std::array<bool, kToolbarCount> none{}, classic{true, true, false, false, false};
  const std::array<bool, kToolbarCount> all{true, true, true, true, true};
  if (toolbars == none && !ruler)
    return TAppearance::Notepad;
  if (toolbars == classic && ruler)
    return TAppearance::Classic;
  if (toolbars == all && ruler)
    return TAppearance::Advanced;
  return TAppearance::Custom;
}

void ApplyCommandState(TCommandTable &table, const TCommandState &state) {
  ApplyEditing(table, state);
  ApplyDocuments(table, state);
  ApplyView(table, state);
  ApplyFormatting(table, state);
}
