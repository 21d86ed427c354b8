// ClassListing: the natural classes of a finished run, for browsing and
// exports: the class report's classes in its order, a class without a member
// kept, as the report's count counts it.
#pragma once

#include "base/Tables.h"
#include "calc/Calc.h"

#include <string>
#include <vector>

namespace tarnwick {

struct ClassEntry {
    int number = 0;                  // 1.. in the order found
    std::vector<std::string> values; // "+voice", "-nasal", in the order of the values; their count is the class's size
    std::vector<int> members;        // phones, numbered from 1 in inventory order; none for some classes
};

std::vector<ClassEntry> ListClasses(const Calc& calc);

// Which classes to keep: those holding a phone, or for a pair of phones those
// holding both, exactly one, or neither.
enum class PairFilter { Both, One, Neither };
bool Holds(const ClassEntry& entry, int phone);
bool Keeps(const ClassEntry& entry, int first, int second, PairFilter filter);

// A phone box left at "any phone".
constexpr int kAnyPhone = 0;

// The class browsers' filter, the desktop program's and the page's alike:
// with no phone chosen every class passes; with one (in either box) the
// classes holding it; with two those holding both, exactly one or neither, as
// relation says.
bool PassesFilter(const ClassEntry& entry, int first, int second, PairFilter relation);

} // namespace tarnwick
