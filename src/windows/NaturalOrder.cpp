#include "NaturalOrder.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace tarnwick::gui {

void SortNaturally(QStringList& names) {
    // The C locale collates by code point alone, numbers and case included.
    const QLocale system = QLocale::system();
    QCollator collator(system.language() == QLocale::C ? QLocale(QLocale::English) : system);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Names equal but for case still need a fixed order.
    std::sort(names.begin(), names.end(), [&](const QString& a, const QString& b) {
        const int order = collator.compare(a, b);
        return order != 0 ? order < 0 : a < b;
    });
}

} // namespace tarnwick::gui
