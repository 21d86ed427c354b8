#include "api/Chart.h"

namespace tarnwick {

Chart::Chart(const ChosenTables& chosen, Person& person, const TableOptionNames& names)
    : Chart(LoadTables(chosen, person, names)) {}

Chart::Chart(LoadedTables loaded)
    : loaded_(std::make_shared<const LoadedTables>(std::move(loaded))), tables_(loaded_, &loaded_->tables) {}

Chart::Chart(Tables tables) : Chart(LoadedTables{std::move(tables), {}, {}}) {}

std::vector<std::string> Chart::FeatureNames() const {
    return {tables_->FeatureNames.begin() + 1, tables_->FeatureNames.end()};
}

InventoryReading Chart::Read(const InventoryInput& input) const {
    return ReadInventory(*tables_, input);
}

Result Chart::Compute(const InventoryInput& input, const ComputeOptions& options) const {
    return Compute(Read(input), options);
}

Result Chart::Compute(InventoryReading reading, const ComputeOptions& options) const {
    return Keep(tarnwick::Compute(std::move(reading), options), options.threads);
}

Result Chart::Keep(InventoryReading reading) const {
    return Result::ReadOnly(std::move(reading), tables_);
}

Result Chart::Keep(Computation computation, int threads) const {
    return Result::From(std::move(computation), tables_, threads);
}

Result Chart::Restore(std::string_view bytes) const {
    return Result::FromBytes(bytes, tables_);
}

InventoryOutcome Chart::TryCompute(const InventoryInput& input, const RunControl& control) const {
    return ComputeInventory(tables_, input, control);
}

std::vector<InventoryOutcome> Chart::ComputeMany(const std::vector<InventoryInput>& inputs,
                                                 const ManyOptions& options) const {
    return tarnwick::ComputeMany(tables_, inputs, options);
}

PhoneFeatureTable Chart::Features(const InventoryInput& input, ValueLayout layout) const {
    return Features(Read(input), layout);
}

PhoneFeatureTable Chart::Features(InventoryReading reading, ValueLayout layout) const {
    PhoneFeatureTable table;
    table.features = FeatureNames();
    table.phones = PhoneNames(reading.tables);
    table.values = PhoneValueTable(reading.tables, layout);
    table.unusable = std::move(reading.unusable);
    table.warnings = std::move(reading.warnings);
    return table;
}

LintReport Chart::Check(const std::vector<InventoryInput>& inventories, Person& person, const LintOptions& options,
                        const TableOptionNames& names) const {
    return LintInputs(Chosen(), inventories, person, options, names);
}

} // namespace tarnwick
