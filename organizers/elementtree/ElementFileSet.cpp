/*
 * Owns the files read as element trees and links each node back to its file. Load reads and
 * appends a file, FileOf matches a node's root against each file's root, MarkChanged flags that
 * file, and SaveChanged writes the flagged files. A file read only in part stays listed and
 * editable, but SaveChanged never writes it.
 */
#include "organizers/elementtree/ElementFileSet.h"

#include "core/Messages.h"

QString FileMessage(const QString &path, const QString &text, const QString &reason) {
  QString m = EscapeAmpersands(path) + QLatin1String(kLineBreak) + text;
  if (!reason.isEmpty())
    m += QLatin1String(kLineBreak) + reason;
  return m;
}

TElementFile *TElementFileSet::Load(const QString &path) {
  QString error;
  std::unique_ptr<TElementFile> file = LoadElementFile(path, m_codePage, &error);
  if (!file) {
    ShowMessage(FileMessage(path, QStringLiteral("Cannot open the document!"), error), MsgKind::Error);
    return nullptr;
  }
  if (!file->clean)
    ShowMessage(
        FileMessage(path, QStringLiteral("The file could not be read completely. It is shown as far as it "
                                         "could be read, and changes to it will not be saved.")),
        MsgKind::Warning);
  m_files.push_back(std::move(file));
  // The file lives on the heap behind its unique_ptr, so this pointer stays valid when later loads
  // grow the vector.
  return m_files.back().get();
}

TElementFile *TElementFileSet::FileOf(TElementNode *node) const {
  if (!node)
    return nullptr;
  TElementNode *root = node->Root();
  for (const auto &f : m_files)
    if (f->root.get() == root)
      return f.get();
  return nullptr;
}

void TElementFileSet::MarkChanged(TElementNode *node) {
  if (TElementFile *f = FileOf(node))
    f->changed = true;
}

bool TElementFileSet::SaveChanged() {
  bool ok = true;
  for (const auto &f : m_files) {
    if (!f->changed || !f->clean)
      continue;
    QString error;
    // On failure changed stays set, so the next call tries this file again.
    if (SaveElementTree(f->path, *f->root, m_codePage, &error))
      f->changed = false;
    else {
      ok = false;
      ShowMessage(FileMessage(f->path, QStringLiteral("Cannot save the document!"), error), MsgKind::Error);
    }
  }
  return ok;
}

std::unique_ptr<TElementFile> TElementFileSet::Remove(TElementFile *file) {
  for (auto it = m_files.begin(); it != m_files.end(); ++it)
    if (it->get() == file) {
      std::unique_ptr<TElementFile> out = std::move(*it);
      m_files.erase(it);
      return out;
    }
  return nullptr;
}
