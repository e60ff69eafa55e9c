/*
 * Keeps one process-wide list of drop kinds that Register and Unregister edit. Find returns the
 * first entry whose type the drag carries and whose accepts test, if set, passes; CarriesToolKind
 * skips that test.
 */
#include "editor/tools/EditorDropKinds.h"

#include <QList>
#include <QMimeData>

namespace {
QList<TEditorDropKind> &Kinds() {
  static QList<TEditorDropKind> kinds;
  return kinds;
}
} // namespace

namespace EditorDropKinds {

void Register(const TEditorDropKind &kind) {
  // Removing first keeps one entry per type and moves a re-registered kind to the end of the
  // search order.
  Unregister(kind.mimeType);
  Kinds().append(kind);
}

void Unregister(const QString &mimeType) {
  Kinds().removeIf([&](const TEditorDropKind &k) { return k.mimeType == mimeType; });
}

const TEditorDropKind *Find(const QMimeData &data) {
  for (const TEditorDropKind &k : Kinds())
    if (data.hasFormat(k.mimeType) && (!k.accepts || k.accepts(data)))
      return &k;
  return nullptr;
}

bool CarriesToolKind(const QMimeData &data) {
  for (const TEditorDropKind &k : Kinds())
    if (data.hasFormat(k.mimeType))
      return true;
  return false;
}

} // namespace EditorDropKinds
