#pragma once

#include <QList>
#include <QString>
#include <optional>

class QWidget;
class TRichEditPro;

// Go to Line and Go to Page: moving the caret of a document by number.
namespace GotoLine {

enum TMode { LineMode = 0, PageMode = 1 };

// A whole decimal number with an optional sign and blanks around it, or
// nothing (for "0x10", "1e3", "" or a number too big for an int).
std::optional<int> ParseWholeNumber(const QString &text);

// Selects display line n (from 1), its whole text.
void SelectLine(TRichEditPro &editor, int line);
// Puts the caret where page n (from 1) begins.
void GoToPage(TRichEditPro &editor, int page);

// Runs the dialog on the editor and acts on its answer: a number out of
// range or not a number gets its message and moves nothing.
void Execute(QWidget *parent, TRichEditPro &editor, TMode mode);

} // namespace GotoLine
