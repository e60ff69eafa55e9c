// libFuzzer target for library and catalog files: any bytes read into a tree
// that, written and read again, is the same tree, and writes the same bytes.
#include "organizers/elementtree/ElementTree.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {
bool same(const TElementNode &a, const TElementNode &b) {
  // Iterative: the input may nest thousands deep.
  std::vector<std::pair<const TElementNode *, const TElementNode *>> work{{&a, &b}};
  while (!work.empty()) {
    auto [x, y] = work.back();
    work.pop_back();
    if (x->Name() != y->Name() || x->Attributes() != y->Attributes() || x->ChildCount() != y->ChildCount())
      return false;
    for (int i = 0; i < x->ChildCount(); ++i)
      work.push_back({x->Child(i), y->Child(i)});
  }
  return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  for (const QString codePage : {QStringLiteral("windows-1252"), QStringLiteral("windows-1251")}) {
    const TElementReadResult first = ReadElementTree(bytes, codePage);
    const QByteArray written = WriteElementTree(*first.root, codePage);
    const TElementReadResult second = ReadElementTree(written, codePage);
    if (!second.clean || !same(*first.root, *second.root) ||
        WriteElementTree(*second.root, codePage) != written)
      std::abort();
  }
  return 0;
}
