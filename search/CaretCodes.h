#pragma once

#include <QList>
#include <QString>
#include <functional>

// The caret codes of find and replace texts when regular expressions are off:
// "^p" paragraph end, "^l" line break, "^m" page break, "^t" tab, "^s"
// no-break space, "^-" optional hyphen, "^+" long dash, "^=" short dash,
// "^^" the caret itself and "^c" the clipboard's text.
namespace CaretCodes {

struct TCode {
  const char *code;    // "^p"
  const char *caption; // the special-symbol menu's item
};

// In the order of the special-symbol menus; "^c" is last.
const QList<TCode> &Codes();

// Expands every code in one pass from left to right, so "^^p" is the two
// characters "^p" and text taken from the clipboard is never expanded again.
// A caret before any other character, or at the end, stays as it is.
// `clipboard` is asked at most once, and only when "^c" occurs.
QString Expand(const QString &text, const std::function<QString()> &clipboard);

} // namespace CaretCodes
