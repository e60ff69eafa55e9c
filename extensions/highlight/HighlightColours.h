#pragma once

#include "core/ColourCode.h"

#include <QString>
#include <optional>

// The colour a definition names (without its "cl" prefix, letter case
// ignored): the sixteen basic colours of HTML 4, the system colour names as
// system colour codes, and None; nothing for any other name.
std::optional<TColor> HighlightColourCode(const QString &name);
