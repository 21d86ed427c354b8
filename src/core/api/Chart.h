// Chart: a feature chart and its diacritic table loaded once — the session
// every front end opens, then reads, checks, computes and describes any
// number of inventories against, one at a time or many at once. Its results
// share its tables rather than copying them. A front end is conversions over
// it: the flows live here.
#pragma once

#include "api/Compute.h"
#include "api/ComputeMany.h"
#include "api/InputSource.h"
#include "api/Lint.h"
#include "api/LoadTables.h"
#include "api/Result.h"
#include "base/Person.h"
#include "base/Tables.h"
#include "phonecodes/FeatureBundle.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// Every phone's value of every feature once its diacritics have had their
// effects: +1, -1 or 0.
struct PhoneFeatureTable {
    std::vector<std::string> features; // the chart's, in order
    std::vector<PhoneName> phones;     // in inventory order
    std::vector<signed char> values;   // phones by features, laid out as asked
    std::vector<UnusableSymbolReport> unusable;
    std::vector<Finding> warnings;
};

class Chart {
public:
    // Loads the chosen tables as LoadTables does; throws its errors.
    Chart(const ChosenTables& chosen, Person& person, const TableOptionNames& names = {});
    // Tables a front end loaded itself, reporting as it went.
    explicit Chart(LoadedTables loaded);
    // Tables made otherwise (a test's); they are their own choice.
    explicit Chart(Tables tables);

    const Tables& ChartTables() const { return *tables_; }
    const ChosenTables& Chosen() const { return loaded_->chosen; }
    // Value fields of the tables that store nothing.
    const std::vector<Finding>& Warnings() const { return loaded_->warnings; }
    std::vector<std::string> FeatureNames() const;

    // Reads the inventory; throws FileError when a file can't be read.
    InventoryReading Read(const InventoryInput& input) const;
    // Searches the inventory's classes. Throws FileError when it can't be read,
    // when the search passes options.maxClasses or options.cancel turns true;
    // an inventory of which nothing is usable is computed and has no phone.
    Result Compute(const InventoryInput& input, const ComputeOptions& options = {}) const;
    Result Compute(InventoryReading reading, const ComputeOptions& options = {}) const;
    // A computation a front end ran itself against these tables (the desktop
    // program, whose person is asked about each file as it is written), kept
    // as a result that shares them.
    Result Keep(Computation computation, int threads = 1) const;
    // An inventory read and not computed (nothing usable, or refused), kept
    // as a result with its phones and what reading reported.
    Result Keep(InventoryReading reading) const;
    // A result saved with Result::Bytes, read back against these tables, which
    // it shares; they must be the ones it was computed against. Throws
    // FileError as Result::FromBytes does.
    Result Restore(std::string_view bytes) const;
    // As Compute, with every error turned into the outcome's failure.
    InventoryOutcome TryCompute(const InventoryInput& input, const RunControl& control = {}) const;
    // Many at once; see ComputeMany.
    std::vector<InventoryOutcome> ComputeMany(const std::vector<InventoryInput>& inputs,
                                              const ManyOptions& options = {}) const;
    // The inventory's phones and their feature values; throws FileError when it can't be read.
    PhoneFeatureTable Features(const InventoryInput& input, ValueLayout layout = ValueLayout::ByPhone) const;
    // The same of an inventory already read, for a front end that judges the reading first.
    PhoneFeatureTable Features(InventoryReading reading, ValueLayout layout = ValueLayout::ByPhone) const;
    // What `check` finds in these tables (as chosen, read again) and the inventories.
    LintReport Check(const std::vector<InventoryInput>& inventories, Person& person, const LintOptions& options = {},
                     const TableOptionNames& names = {}) const;

private:
    std::shared_ptr<const LoadedTables> loaded_;
    std::shared_ptr<const Tables> tables_; // loaded_'s tables, shared with every result
};

} // namespace tarnwick
