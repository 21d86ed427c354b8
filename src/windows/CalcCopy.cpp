#include "CalcCopy.h"

namespace tarnwick::gui {

Calc CopyOfCalc(const Calc& calc, int numPhones) {
    Calc copy;
    copy.Values = calc.Values;
    copy.ValueMatrix = calc.ValueMatrix;
    copy.Classes.Reset(numPhones);
    for (int c = 1; c <= calc.NumClasses(); ++c)
        copy.Classes.Add(calc.Classes.Values(c), calc.Classes.Members(c));
    for (int s = 1; s <= calc.NumSkippables(); ++s)
        copy.Skippables.Add(calc.Skippables.Base(s), calc.Skippables.Added(s));
    return copy;
}

} // namespace tarnwick::gui
