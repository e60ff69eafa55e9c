/*
 * Turns an undo kind into its display name and builds the Undo and Redo menu captions from it,
 * with the ampersand marking the accelerator letter.
 */
#include "editor/UndoKinds.h"

QString UndoKindName(int kind) {
  switch (kind) {
  case ukTyping: return QStringLiteral("Typing");
  case ukDelete: return QStringLiteral("Delete");
  case ukDragDrop: return QStringLiteral("Drag and Drop");
  case ukCut: return QStringLiteral("Cut");
  case ukPaste: return QStringLiteral("Paste");
  // An unknown kind gets an empty name, so its caption is just the verb and a trailing space.
  default: return QString();
  }
}

QString UndoCaption(int kind) { return QStringLiteral("&Undo ") + UndoKindName(kind); }
QString RedoCaption(int kind) { return QStringLiteral("&Redo ") + UndoKindName(kind); }
