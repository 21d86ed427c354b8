// ExportSource: what every export is written from — a finished run's tables
// and classes, and how a picture shows them.
#pragma once

#include "base/Tables.h"
#include "calc/Calc.h"

#include <functional>
#include <string>

namespace tarnwick {

// The order of the phones along a picture's axes.
enum class PhoneOrder {
    Inventory, // as the inventory lists them
    Clustered, // by average-linkage clustering: similar phones side by side
};

struct ExportSource {
    const Tables& tables; // holding the inventory of the run
    const Calc& calc;     // holding the classes its search found
    std::string title;    // names the inventory in a picture
    PhoneOrder order = PhoneOrder::Inventory;
    // Hears how far a long writer has come (the similarity table's pairs
    // written, of all); may be empty, and the quick writers never call it.
    std::function<void(long long done, long long total)> progress = {};
};

} // namespace tarnwick
