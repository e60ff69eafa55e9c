#pragma once

#include "organizers/elementtree/ElementFile.h"

#include <memory>
#include <vector>

// The files of a data folder loaded as trees (the snippet libraries, the
// catalog shown): loading with its messages, saving only what changed, and
// telling which file a node belongs to.
class TElementFileSet {
public:
  explicit TElementFileSet(const QString &codePage) : m_codePage(codePage) {}

  const QString &CodePage() const { return m_codePage; }
  const std::vector<std::unique_ptr<TElementFile>> &Files() const { return m_files; }

  // Loads one file and appends it. A refused file shows "%s\r\nCannot open
  // the document!" with the reason; a damaged one is shown as far as it reads
  // and the user is told once that it will not be written back.
  TElementFile *Load(const QString &path);
  // The file whose tree holds the node.
  TElementFile *FileOf(TElementNode *node) const;
  void MarkChanged(TElementNode *node);
  // Writes every changed tree of a clean file; a failure is shown and the
  // others are still written. False when any failed.
  bool SaveChanged();
  // Drops the file from the set (nothing is written).
  std::unique_ptr<TElementFile> Remove(TElementFile *file);
  void Clear() { m_files.clear(); }

private:
  QString m_codePage;
  std::vector<std::unique_ptr<TElementFile>> m_files;
};

// "%s\r\nCannot save the document!" and friends: a file name in a message
// with its "&" doubled and the system's reason after it.
QString FileMessage(const QString &path, const QString &text, const QString &reason = QString());
