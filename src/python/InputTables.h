// InputTables: the chart, the diacritic table and the inventory one call of
// the module reads, loaded by the core's loaders.
#pragma once

#include "RecordingPerson.h"
#include "Tables.h"
#include "tables/InventoryFormat.h"
#include "tables/TablePlaces.h"

#include <string>
#include <variant>
#include <vector>

namespace tarnwick::python {

// The chart, then the diacritic table, refusing a table made for another
// chart. Throws FileError when either is missing, unreadable or cut short.
Tables LoadChartAndTable(const TablePaths& paths, RecordingPerson& person);

// An inventory file, or the phone symbols themselves.
using InventoryInput = std::variant<std::string, std::vector<std::string>>;

// The symbols of the inventory with their places. A file is read as the
// command line reads it; every symbol of a list is a phone symbol (no layout
// markers), placed on the line of its position from 1, in no file.
InventoryRecords ReadInventoryInput(const InventoryInput& input);

// Loads the records into tables; symbols that can't be used are reported to
// the person and skipped.
void StoreInventoryInput(Tables& tables, const InventoryRecords& records, RecordingPerson& person);

} // namespace tarnwick::python
