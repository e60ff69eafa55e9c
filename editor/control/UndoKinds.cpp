/*
 * Maps recorded undo kinds to their names and builds the Undo and Redo captions from them.
 */
#include "editor/control/UndoKinds.h"

QString UndoKindName(int kind) {
  switch (kind) {
  case ukTyping: return QStringLiteral("Typing");
  case ukDelete: return QStringLiteral("Delete");
  case ukDragDrop: return QStringLiteral("Drag and Drop");
  case ukCut: return QStringLiteral("Cut");
  case ukPaste: return QStringLiteral("Paste");
  default: return QString();
  }
}

namespace {
// A step of no known kind keeps the command's plain caption.
QString Caption(const char *command, int kind) {
  const QString name = UndoKindName(kind);
  // Example: ukCut gives "&Undo Cut", while kind 0 or 9 gives just "&Undo".
  return name.isEmpty() ? QString::fromLatin1(command) : QString::fromLatin1(command) + u' ' + name;
}
} // namespace

QString UndoCaption(int kind) { return Caption("&Undo", kind); }
QString RedoCaption(int kind) { return Caption("&Redo", kind); }
