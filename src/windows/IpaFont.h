// IpaFont: the font phone labels are shown in: the IPA fonts the SVG heat map
// asks for too, best first, before the system's own fallback.
#pragma once

#include "exports/IpaFonts.h"

#include <QFont>
#include <QStringList>

namespace tarnwick::gui {

inline QFont IpaFont(const QFont& base) {
    QStringList families;
    for (const std::string_view family : kIpaFonts)
        families << QString::fromUtf8(family.data(), static_cast<qsizetype>(family.size()));
    QFont font(base);
    font.setFamilies(families);
    return font;
}

} // namespace tarnwick::gui
