#pragma once

#include <QChar>

class QTextDocument;

// Word boundaries of the editor: which characters end a word, and the moves
// one word left and right that the word-at-caret rule is built on.
namespace WordBreak {

// True for blanks, paragraph and line ends, ASCII punctuation except the
// apostrophe, and the typographic quotes, dashes and signs that separate
// words. Letters and digits of every script are word characters, and so are
// the apostrophe and the right single quote (don't, don’t).
bool IsDelimiter(QChar c);

// Blanks: the delimiters a word move skips after a word.
bool IsBlank(QChar c);

// Position after moving one word right from pos: over the run of characters
// of pos's kind, then over blanks.
int MoveWordRight(const QTextDocument &doc, int pos);

// Position after moving one word left from pos: back over blanks, then back
// over the run of characters of the kind found there.
int MoveWordLeft(const QTextDocument &doc, int pos);

} // namespace WordBreak
