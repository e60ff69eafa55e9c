#include "export/book/AddressImport.h"

namespace {
bool inAddress(QChar c) {
  const char16_t u = c.unicode();
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '-' || u == '.' ||
         u == '_';
}
} // namespace

QStringList ScanAddresses(const QString &text) {
  QStringList found;
  // What an address took is gone for the next one: its left run stops where
  // the previous address ended.
  qsizetype taken = 0;
  qsizetype at = text.indexOf(u'@');
  while (at >= 0) {
    qsizetype left = at;
    while (left > taken && inAddress(text.at(left - 1)))
      --left;
    qsizetype right = at + 1;
    while (right < text.size() && inAddress(text.at(right)))
      ++right;
    found.append(text.mid(left, right - left));
    taken = right;
    at = text.indexOf(u'@', right);
  }
  return found;
}
