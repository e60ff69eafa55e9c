#pragma once

#include <QString>

// What the next undo or redo step would undo, as the editor records it.
enum TUndoKind { ukUnknown = 0, ukTyping = 1, ukDelete = 2, ukDragDrop = 3, ukCut = 4, ukPaste = 5 };

// "Typing", "Delete", "Drag and Drop", "Cut", "Paste"; empty for ukUnknown and
// any other value.
QString UndoKindName(int kind);

// The captions of the Undo and Redo commands: "&Undo " / "&Redo " + the kind's
// name, or the plain "&Undo" / "&Redo" for a step of no known kind.
QString UndoCaption(int kind);
QString RedoCaption(int kind);
