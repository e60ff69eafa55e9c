#pragma once

#include <QColor>
#include <cstdint>

// Colours as the program passes them around: 0x00BBGGRR, or a system colour
// code with the top bit set.
using TColor = std::uint32_t;

inline constexpr TColor clWindowText = 0x80000008;
inline constexpr TColor clWindow = 0x80000005;
inline constexpr TColor clHighlight = 0x8000000D;
inline constexpr TColor clHighlightText = 0x8000000E;
inline constexpr TColor clDefault = 0x20000000;
inline constexpr TColor clNone = 0x1FFFFFFF;

// True for the system colour codes (top bit set).
inline bool IsSystemColor(TColor c) { return (c & 0x80000000u) != 0; }

TColor ColorFromQColor(const QColor &color);
// System colours resolve through the application's palette.
QColor QColorFromColor(TColor color);
