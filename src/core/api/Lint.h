// Lint: what `tarnwick check` reports — every problem of a feature chart, a
// diacritic table and inventories, found without computing, in the order a
// person reads them.
#pragma once

#include "api/Compute.h"
#include "api/InputSource.h"
#include "api/LoadTables.h"
#include "base/FileError.h"
#include "base/Person.h"
#include "tables/TableLint.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

struct LintOptions {
    // Also the notes about bundled tables (charts list other spellings of one
    // sound on purpose, so there are many), after every other finding.
    bool verbose = false;
};

// One entry of the report: a finding, or a file that could not be checked.
struct LintItem {
    std::optional<Finding> finding;
    std::optional<FileError> error; // an inventory that can't be read
    std::string message;            // what the person reads when there is no finding
};

struct LintReport {
    std::vector<LintItem> items; // chart, table, each inventory; deferred notes last
    int leftOut = 0;             // notes about bundled tables not in items (without verbose)

    int Problems() const;    // findings that are not notes
    int Notes() const;       // notes among the items
    bool unreadable = false; // an inventory could not be read
};

// Checks the chosen chart and table, then each inventory against them. A
// chart or table that ends too soon leaves what depends on it unchecked, with
// a message saying so. Throws FileError only when a table is missing or
// unreadable, as LoadTables does.
LintReport Lint(const ChosenTables& chosen, const std::vector<InputSource>& inventories, Person& person,
                const LintOptions& options = {}, const TableOptionNames& names = {});
// As Lint, for inventories given in any form, lists of symbols too.
LintReport LintInputs(const ChosenTables& chosen, const std::vector<InventoryInput>& inventories, Person& person,
                      const LintOptions& options = {}, const TableOptionNames& names = {});

} // namespace tarnwick
