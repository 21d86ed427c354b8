// ClassSearch: finds the natural classes of the loaded inventory, size by
// size, and writes the class report once they are found.
#pragma once

#include "base/Tables.h"
#include "calc/Calc.h"
#include "tables/TextSink.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace tarnwick {

// Past this many classes a search stops with an error, before it runs out of memory.
inline constexpr std::size_t kDefaultMaxClasses = 10'000'000;
// The most classes a person may allow, in every front end: at least one, and
// no more than classes can be numbered (with an int).
inline constexpr std::size_t kLeastMaxClasses = 1;
inline constexpr std::size_t kGreatestMaxClasses = static_cast<std::size_t>(std::numeric_limits<int>::max());

// What is wrong with `value` as the most classes a search may find, as a
// sentence naming the setting as the person gives it (`name`: "--max-classes",
// "max_classes="): "max_classes= must be a whole number from 1 to 2147483647,
// not 2.5". Empty when it is a whole number from kLeastMaxClasses to
// kGreatestMaxClasses. A front end passes NaN for a value that is no number.
std::string MaxClassesProblem(double value, std::string_view name);

// The most classes as a person writes them (an argument, a text field): a
// decimal number with a full stop in any locale ("25", "1e6"), the sentence
// quoting the text as written. value is set when problem is empty.
struct MaxClassesReading {
    std::size_t value = 0;
    std::string problem;
};
MaxClassesReading ReadMaxClasses(std::string_view written, std::string_view name);

// A size pass on threads tests its candidates in parts of this many groups,
// a group being one value added to each of 64 consecutive parents.
inline constexpr std::size_t kDefaultPartGroups = 32;

struct SearchControl {
    // Called after each size pass with the size and the classes found so far.
    std::function<void(int size, long long classes)> progress;
    std::size_t maxClasses = kDefaultMaxClasses; // past this the search stops with an error
    std::string maxClassesName;                  // how the person sets maxClasses ("--max-classes"), for that error
    const std::atomic<bool>* cancel = nullptr;
    std::string inventoryName; // names the inventory in those errors
    // Threads the search may use. With two or more a size pass tests its
    // candidates in parts at once and decides on them in the order one
    // thread meets them: the classes and skippables, and their order, are
    // the same whatever the number.
    int threads = 1;
    std::size_t partGroups = kDefaultPartGroups; // the size of those parts
};

// The search, after BuildSpecMatrix. Singletons first (a feature value whose
// phones repeat a lower one's is redundant and skipped), then, for each size
// n, every non-redundant value k (outer) added to every class of size
// n - 1 (inner). A pair is dropped when the class holds k or its partner, when
// the set is already a class of size n, or (above size 2) when it contains a
// skippable's set; otherwise its extension makes a new class, or a skippable
// when some class already has those phones. Stops after the first size that
// adds no class. Writes the report to `report` unless it is null.
void FindNaturalClasses(const Tables& tables, Calc& calc, TextSink* report, const SearchControl& control = {});

} // namespace tarnwick
