// Compute: an inventory read against loaded tables, and its natural classes
// found — the one computation every front end and binding reads its results
// from (the class report and similarity table, the exports, arrays, frames).
#pragma once

#include "api/InputSource.h"
#include "base/Person.h"
#include "base/Tables.h"
#include "calc/Calc.h"
#include "calc/RunCalculation.h"
#include "exports/ExportSource.h"
#include "tables/InventoryFormat.h"
#include "tables/TableLint.h"
#include "tables/TextSink.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// An inventory to read: a file or a text in the inventory format, or the phone
// symbols themselves (each placed by its position, as line 1, 2 ...).
struct InventoryInput {
    std::optional<InputSource> source;
    std::vector<std::string> symbols; // when there is no source
    std::string name;                 // names a list of symbols in messages; may be empty

    static InventoryInput From(InputSource source);
    static InventoryInput Symbols(std::vector<std::string> symbols, std::string name = {});
};

// An inventory read against the tables, ready to compute.
struct InventoryReading {
    Tables tables; // the chart, the table and this inventory: InventoryFile is a file's bare name,
                   // InventoryDir its folder
    std::vector<UnusableSymbolReport> unusable; // symbols left out, with their places and reasons
    std::vector<Finding> warnings;              // phones listed twice, or alike in every feature
    int symbols = 0;                            // symbols read, usable or not
    std::string name;                           // how messages name the inventory: a file's path as given
};

// The inventory's symbols with their places, as ReadInventory reads them;
// no table is needed. Throws FileError when a file can't be read.
InventoryRecords ReadInventoryRecords(const InventoryInput& input);

// Reads the inventory. Throws FileError when a file can't be read.
InventoryReading ReadInventory(const Tables& tables, const InventoryInput& input);

// Why the reading can't be computed: symbols were given, and none of them is
// usable ("none of its 3 symbols can be used as a phone"). An empty inventory
// is computed: it has no pair.
std::optional<std::string> NothingUsable(const InventoryReading& reading);

struct ComputeOptions : RunControl {
    TextSink* report = nullptr; // the class report, written as the search finds its classes
};

// A finished computation: the tables with their inventory, the classes found,
// and what reading the inventory reported.
struct Computation {
    Tables tables;
    Calc calc;
    std::vector<UnusableSymbolReport> unusable;
    std::vector<Finding> warnings;
    std::string name; // how messages name the inventory

    // What the exports are written from; title names the inventory in a picture.
    ExportSource Source(std::string title = {}, PhoneOrder order = PhoneOrder::Inventory) const {
        return {tables, calc, std::move(title), order};
    }
};

// Searches the natural classes of the reading's inventory. Throws FileError
// when the search passes options.maxClasses or options.cancel turns true.
Computation Compute(InventoryReading reading, const ComputeOptions& options = {});

} // namespace tarnwick
