/*
 * Maps colour names from highlighter definitions to TColor codes by a linear, case-insensitive
 * search of one table; the first entry whose name matches wins, and an unknown name gives no
 * value. Direct colours, system colour codes and None (TTokenHighlight::kNoColour) share the
 * table.
 */
#include "extensions/highlight/HighlightColours.h"

#include "extensions/highlight/LexicalParser.h"

namespace {

struct TNamedColour {
  const char *name;
  TColor code;
};

// Direct colours are 0x00BBGGRR; system colours carry their number.
constexpr TNamedColour kColours[] = {
    {"Black", 0x000000},
    {"Maroon", 0x000080},
    {"Green", 0x008000},
    {"Olive", 0x008080},
    {"Navy", 0x800000},
    {"Purple", 0x800080},
    {"Teal", 0x808000},
    {"Gray", 0x808080},
    {"Silver", 0xC0C0C0},
    {"Red", 0x0000FF},
    {"Lime", 0x00FF00},
    {"Yellow", 0x00FFFF},
    {"Blue", 0xFF0000},
    {"Fuchsia", 0xFF00FF},
    {"Aqua", 0xFFFF00},
    {"White", 0xFFFFFF},
    {"ScrollBar", 0x80000000},
    {"Background", 0x80000001},
    {"ActiveCaption", 0x80000002},
    {"InactiveCaption", 0x80000003},
    {"Menu", 0x80000004},
    {"Window", 0x80000005},
    {"WindowFrame", 0x80000006},
    {"MenuText", 0x80000007},
    {"WindowText", 0x80000008},
    {"CaptionText", 0x80000009},
    {"ActiveBorder", 0x8000000A},
    {"InactiveBorder", 0x8000000B},
    {"AppWorkSpace", 0x8000000C},
    {"Highlight", 0x8000000D},
    {"HighlightText", 0x8000000E},
    {"BtnFace", 0x8000000F},
    {"BtnShadow", 0x80000010},
    {"GrayText", 0x80000011},
    {"BtnText", 0x80000012},
    {"InactiveCaptionText", 0x80000013},
    {"BtnHighlight", 0x80000014},
    {"3DDkShadow", 0x80000015},
    {"3DLight", 0x80000016},
    {"InfoText", 0x80000017},
    {"InfoBk", 0x80000018},
    {"HotLight", 0x8000001A},
    {"GradientActiveCaption", 0x8000001B},
    {"GradientInactiveCaption", 0x8000001C},
    {"MenuHighlight", 0x8000001D},
    {"MenuBar", 0x8000001E},
    {"None", TTokenHighlight::kNoColour},
};

} // namespace

// Names are compared without the cl prefix, so red and RED both give 0x0000FF, while clRed gives
// nothing.
std::optional<TColor> HighlightColourCode(const QString &name) {
  for (const TNamedColour &c : kColours)
    if (name.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0)
      return c.code;
  return std::nullopt;
}
