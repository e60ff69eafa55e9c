#pragma once

#include <QString>

// The sample the font-name list draws in each face: the text the character
// commands would change, trimmed of blanks and control characters at both
// ends and with paragraph ends as blanks, or "AaBbYyZz" when that is empty.
QString FontPreviewText(const QString &targetText);
