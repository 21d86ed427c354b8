// IpaFonts: the fonts phone labels are drawn in, best first, for the SVG heat
// map and the desktop program alike. DejaVu Sans has the IPA letters and
// places combining diacritics on their base; the others are asked for where
// it is missing, before the system's own fallback.
#pragma once

#include <array>
#include <string_view>

namespace tarnwick {

inline constexpr std::array<std::string_view, 4> kIpaFonts = {"DejaVu Sans", "Noto Sans", "Charis SIL", "Doulos SIL"};

} // namespace tarnwick
