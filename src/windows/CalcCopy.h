// CalcCopy: a finished run's calculation state copied whole, so that the
// result window keeps the run it shows while the next one is computed.
#pragma once

#include "calc/Calc.h"

namespace tarnwick::gui {

// The class table owns its blocks and can't be copied as a value: the copy
// is built class by class, in the same order and with the same numbers.
Calc CopyOfCalc(const Calc& calc, int numPhones);

} // namespace tarnwick::gui
