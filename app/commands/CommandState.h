#pragma once

#include <QString>
#include <array>

class TCommandTable;

// Which toolbar is which in the visibility arrays below.
enum TToolbarIndex { kStandardBar, kFormatBar, kInsertBar, kMailBar, kAdvancedBar, kToolbarCount };

// What the enabling rules of the main window's commands look at, gathered by the
// main window from the active document and the application.
struct TCommandState {
  bool hasSelection = false;      // at least one character selected
  bool selectionIsObject = false; // the selection holds an embedded object
  bool canUndo = false;
  bool canRedo = false;
  int undoKind = 0;           // TUndoKind of the step Undo would take back
  int redoKind = 0;           // and of the step Redo would do again
  bool canPaste = false;      // the active editor can paste the clipboard's content
  bool selectAllDone = false; // Select All ran and the selection has not changed since
  bool untitled = true;       // the active document has never been saved
  int documentCount = 1;
  int wrapMode = 1; // 0 no wrap, 1 to window, 2 to page
  std::array<bool, kToolbarCount> toolbars{true, true, true, true, true};
  bool ruler = true;
  bool statusBar = true;
  bool fullScreen = false;
  bool nonprintingSymbols = false; // the editors show the marks of nonprinting characters
  bool lineNumbers = false;        // the documents show the line-number strip
  bool pageCounting = false;       // pages are counted in the background (Go to Page)
  bool bold = false;               // the selection's font properties (set: neither 0 nor mixed)
  bool italic = false;
  bool underline = false;
  bool strikeout = false;
  int alignment = 0;      // 0 left, 1 right, 2 center, 3 justify; -1 mixed
  int subscriptStyle = 0; // 0 none, 1 subscript, 2 superscript
  bool protectedText = false;
  int underlineKind = 0;    // the editor's underline kind of the current text
  int numbering = 0;        // the editor's numbering kind of the current paragraph
  int lineSpacingRule = 0;  // 0 single, 1 one and a half, 2 double, 5 multiple; -1 mixed
  double lineSpacing = 1.0; // lines, for the multiple rule
  bool clipboardCapture = false;
};

// The item of a group a state checks; -1 when none.
int NumberingStyleItemTag(int numbering);
int LineSpacingItemTag(int rule, double lines);

enum class TAppearance { Custom, Notepad, Classic, Advanced };
TAppearance AppearanceOf(const std::array<bool, kToolbarCount> &toolbars, bool ruler, bool statusBar);

// Enables, checks and relabels the commands that follow the state. Commands
// without a handler stay disabled whatever the state says.
void ApplyCommandState(TCommandTable &table, const TCommandState &state);
