#pragma once

#include <QString>
#include <functional>

class QMimeData;
class TRichEditPro;

// The drag kinds tool windows offer to document editors: a tool registers
// the MIME type its drags carry, whether a given drag may be dropped (a
// snippet but not a folder of snippets, say), and what a drop inserts. An
// editor accepts a drag of a registered kind only; plain files and text keep
// the editor's own handling.
struct TEditorDropKind {
  QString mimeType;
  std::function<bool(const QMimeData &)> accepts;
  std::function<void(TRichEditPro &, const QMimeData &)> insert;
};

namespace EditorDropKinds {

// Replaces an earlier kind of the same MIME type.
void Register(const TEditorDropKind &kind);
void Unregister(const QString &mimeType);
// The registered kind the drag carries and allows, or null.
const TEditorDropKind *Find(const QMimeData &data);
// The drag carries a registered kind, allowed or not.
bool CarriesToolKind(const QMimeData &data);

} // namespace EditorDropKinds
