// NaturalOrder: names sorted as a person expects them — letters before case,
// "a2" before "a10".
#pragma once

#include <QStringList>

namespace tarnwick::gui {

void SortNaturally(QStringList& names);

} // namespace tarnwick::gui
