#pragma once

#include <QChar>
#include <QStringView>

// Words and characters of a text, by the one rule every count of the program
// uses: words are runs of characters that are not word delimiters
// (WordBreak::IsDelimiter), so an apostrophe keeps a word together and a
// hyphen or a slash splits it; white space is what "characters" leave out.
struct TTextCounts {
  qint64 words = 0;
  qint64 blanks = 0; // white-space characters
  qint64 length = 0; // characters, a surrogate pair counting as one

  qint64 Characters() const { return length - blanks; }
  qint64 CharactersAndSpaces() const { return length; }

  TTextCounts &operator+=(const TTextCounts &other) {
    words += other.words;
    blanks += other.blanks;
    length += other.length;
    return *this;
  }
  bool operator==(const TTextCounts &) const = default;
};

// White space for counting: tab to carriage return, the cell mark 7, space,
// no-break space and every other space Unicode knows.
bool IsCountedBlank(char32_t c);

// Counts text in the editor's model (paragraph ends as 13, cells ending in 7,
// pictures as U+FFFC). A picture is one character and never part of a word.
TTextCounts CountText(QStringView text);
