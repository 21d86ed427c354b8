// IpaFont: the font phone labels are shown in. DejaVu Sans has the IPA
// letters and places combining diacritics on their base; the others are
// asked for where it is missing, before the system's own fallback.
#pragma once

#include <QFont>
#include <QStringList>

namespace tarnwick::gui {

inline QFont IpaFont(const QFont& base) {
    QFont font(base);
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Noto Sans"), QStringLiteral("Charis SIL"),
                      QStringLiteral("Doulos SIL"), QStringLiteral("Gentium Plus")});
    return font;
}

} // namespace tarnwick::gui
