// BuildSpecMatrix: the list of feature values and which phone has which
// value, rebuilt at the start of every calculation. The step keeps its
// established name; what it builds is Calc's Values and ValueMatrix.
#pragma once

#include "base/Tables.h"
#include "calc/Calc.h"

namespace tarnwick {

// Rebuilds Values and ValueMatrix from the loaded tables and empties Classes
// and Skippables: until the search runs, the state holds no class at all.
void BuildSpecMatrix(const Tables& tables, Calc& calc);

} // namespace tarnwick
