#pragma once

// The bounds of what the formatting dialogs and the ruler accept: indents,
// tab positions, character spacing and vertical position lie within 22 inches
// either way; a numbering starts from 0 to 32767.
inline constexpr double kMaxDistancePoints = 1584;
inline constexpr int kMaxNumberingStart = 32767;
// Font sizes the Font dialog accepts, in points.
inline constexpr double kMinFontSize = 1;
inline constexpr double kMaxFontSize = 1638;
