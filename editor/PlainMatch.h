#pragma once

#include <QStringView>

// The one plain-text matcher of the program, over model text (13, 11 and 12
// are ordinary characters here, so paragraph and line ends can be searched
// for). Case-insensitive comparison folds each character; whole words are
// decided by WordBreak: the characters next to an occurrence must be word
// delimiters or the ends of `text`.
namespace PlainMatch {

struct TOptions {
  bool matchCase = false;
  bool wholeWord = false;
};

// The first occurrence of `needle` lying wholly inside [from, to) of `text`
// (the last one when `backward`); -1 when there is none. Characters of
// `text` outside [from, to) still count as neighbours for whole words.
int Find(QStringView text, QStringView needle, int from, int to, TOptions options, bool backward = false);

// Whether `a` and `b` are the same text under the case option.
bool Equal(QStringView a, QStringView b, bool matchCase);

} // namespace PlainMatch
