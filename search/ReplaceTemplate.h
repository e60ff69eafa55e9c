#pragma once

#include <QString>
#include <QStringView>

// The replacement template of a regular-expression replace: "$n" (n up to
// 14) and "${n}" stand for sub-match n, "$&" and "${&}" for the whole match,
// a backslash takes the next character literally, and any other dollar sign
// is kept. "$15" stays as typed; a sub-match that did not take part is empty.
namespace ReplaceTemplate {

inline constexpr int kMaxGroup = 14;

// `offsets` holds start/end pairs relative to `subject` for groups 0..count-1
// (negative for a group that did not match).
QString Expand(QStringView pattern, QStringView subject, const qsizetype *offsets, int count);

} // namespace ReplaceTemplate
