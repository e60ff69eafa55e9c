#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <vector>

// The conversions of the Convert menu on plain text in the editor's text
// model (13 ends a paragraph, 11 is a line break, 12 a page break, 7 a cell
// end). Each works without a window; the commands apply the results to the
// document in place.
namespace TextConversions {

// Whole-text case in the user's locale (QLocale()).
QString LocaleUpper(QStringView text);
QString LocaleLower(QStringView text);

// Title and sentence case in one walk: for each UTF-16 unit of text, 'U' when
// the character there becomes upper case and 'L' when it becomes lower case.
// Sentences end at LF, CR, "!", "." and "?", and also at page breaks (12) and
// cell ends (7); words end at the delimiters of the word-at-caret rule.
QByteArray TitleSentenceMarks(QStringView text, bool title);
// The marks applied to a run starting at `offset` of the marked text.
QString ApplyCaseMarks(QStringView run, const QByteArray &marks, qsizetype offset);
// Title or sentence case of a whole text (the walk and the marks together).
QString TitleSentence(QStringView text, bool title);

// ROT-13 on the ASCII letters; everything else stays.
QString Rot13(QStringView text);

// The characters a Clear HTML removes: for each unit of text, 1 when it goes.
// Every "<" up to the next ">" goes (a "<" without one stops the scan);
// then blanks and control characters at both ends of what is left, but never
// paragraph ends, line breaks, page breaks or cell ends.
QByteArray ClearHtmlMask(QStringView text);
// The text without the masked units.
QString Without(QStringView text, const QByteArray &mask, qsizetype offset = 0);

} // namespace TextConversions

// OEM and ANSI repair: each character becomes its byte in one code page and is
// read back in the other. A character the first code page lacks stays.
class TCodePageSwap {
public:
  // from: the code page the text's characters are written back into bytes
  // with; to: the one the bytes are read back in. Unknown names fall back to
  // windows-1252 (ANSI) and IBM437 (OEM) as the file readers do.
  TCodePageSwap(const QString &from, const char *fromFallback, const QString &to, const char *toFallback);
  QString Convert(QStringView text) const;

private:
  std::vector<char16_t> m_map;
};

// OEM to ANSI: text that was OEM bytes shown as ANSI; ANSI to OEM the other way.
TCodePageSwap OemToAnsiSwap(const QString &ansiCodePage, const QString &oemCodePage);
TCodePageSwap AnsiToOemSwap(const QString &ansiCodePage, const QString &oemCodePage);
