#pragma once

#include <QString>
#include <optional>

// Reads the font-size box's text as a decimal number of points. Text that
// is no number is refused with the standard conversion message.
std::optional<double> ParseFontSize(const QString &text);
