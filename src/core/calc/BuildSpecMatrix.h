// BuildSpecMatrix: the list of feature values and which phone has which
// value, rebuilt at the start of every calculation.
#pragma once

#include "Tables.h"
#include "calc/Calc.h"

namespace tarnwick {

// Rebuilds Specs and SpecMatrix from the loaded tables and empties Classes and
// Skippables. The counts keep their values until the next search resets them.
void BuildSpecMatrix(const Tables& tables, Calc& calc);

} // namespace tarnwick
