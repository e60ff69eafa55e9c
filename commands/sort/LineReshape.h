#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Joining hard-wrapped lines and breaking long ones, on text in the editor's
// text model (13 ends a paragraph).
namespace LineReshape {

// Lines to Paragraph: blank lines and lines starting with "-" keep their
// paragraph ends, every other paragraph end becomes one space. Works through
// the markers "[EMPTY_LINE]" and "[DASH_LINE]", so text that already holds
// one of them has it turned into the paragraph ends it stands for.
QString LinesToParagraph(QStringView text);

// Paragraph to Lines: inserts paragraph ends so that lines break after a
// space, or hard after `maxLength` characters where a line has no space.
// Existing paragraph ends restart the count, line breaks (11) do not; a
// line that ends at the maximum already fits and gets no break.
// A length below 2 inserts nothing. Only paragraph ends are ever added, and a
// surrogate pair is never cut.
QString ParagraphToLines(QStringView text, qint64 maxLength);

// The answer to "Enter the maximum number of characters per line:" as a whole
// number (blanks around it allowed); none when it is not one.
std::optional<qint64> ParseLineLength(const QString &answer);

} // namespace LineReshape
