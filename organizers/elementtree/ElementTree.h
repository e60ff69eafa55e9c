#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>
#include <vector>

// One element of a snippet library or catalog file: its name, its attributes
// in stored order, its children and its text. Deep trees are freed without
// recursion, so a hostile file cannot exhaust the stack.
class TElementNode {
public:
  explicit TElementNode(const QString &name = QString()) : m_name(name) {}
  ~TElementNode();
  TElementNode(const TElementNode &) = delete;
  TElementNode &operator=(const TElementNode &) = delete;

  const QString &Name() const { return m_name; }
  void SetName(const QString &name) { m_name = name; }
  QString Text;

  using TAttribute = QPair<QString, QString>;
  const QList<TAttribute> &Attributes() const { return m_attributes; }
  bool HasAttribute(const QString &name) const;
  QString Attribute(const QString &name) const;
  // Replaces the value in place, or appends the attribute.
  void SetAttribute(const QString &name, const QString &value);
  void ClearAttributes() { m_attributes.clear(); }

  TElementNode *Parent() const { return m_parent; }
  int ChildCount() const { return int(m_children.size()); }
  TElementNode *Child(int i) const { return m_children[size_t(i)].get(); }
  int IndexOf(const TElementNode *child) const;
  // Takes ownership; index -1 or past the end appends.
  TElementNode *Insert(int index, std::unique_ptr<TElementNode> child);
  TElementNode *Append(std::unique_ptr<TElementNode> child) { return Insert(-1, std::move(child)); }
  std::unique_ptr<TElementNode> Take(TElementNode *child);
  bool IsAncestorOf(const TElementNode *node) const;
  // The unnamed root of the document tree this node belongs to.
  TElementNode *Root();

private:
  QString m_name;
  QList<TAttribute> m_attributes;
  std::vector<std::unique_ptr<TElementNode>> m_children;
  TElementNode *m_parent = nullptr;
};

// How a file read: Clean when the reader met nothing it had to guess at, so
// that writing the tree back loses nothing the user did not change.
struct TElementReadResult {
  std::unique_ptr<TElementNode> root; // unnamed; children are the top-level elements
  bool clean = true;
};

// Reads the file form: one split at "<" … ">" pairs, attributes in double
// quotes, the five named and numeric character references. Declarations,
// comments and DOCTYPEs are skipped; CDATA is text. A UTF-8 byte-order mark
// means UTF-8, otherwise the bytes are in `codePage`.
TElementReadResult ReadElementTree(const QByteArray &bytes, const QString &codePage);

// Writes the top-level elements of root, one element per line, two spaces of
// indent per depth, CR LF. Characters the code page lacks are written as
// numeric references so that they read back.
QByteArray WriteElementTree(const TElementNode &root, const QString &codePage);

// Attribute value escaping: "&", "<", ">", the double quote, CR, LF and tab
// (a tab inside a tag would read back as a space).
QString EscapeElementValue(const QString &value);
// Each reference decoded once, left to right; anything else kept as it is.
QString UnescapeElementValue(const QString &value);

// The largest file read (64 MiB): bigger ones are refused.
inline constexpr qint64 kMaxElementFileSize = qint64(64) * 1024 * 1024;
