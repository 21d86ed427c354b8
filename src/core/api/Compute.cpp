#include "api/Compute.h"

#include "api/UnattendedPerson.h"
#include "tables/LoadInventory.h"

#include <filesystem>

namespace tarnwick {

InventoryRecords ReadInventoryRecords(const InventoryInput& input) {
    if (input.source) {
        InputFile file = input.source->Open();
        return ReadInventoryRecords(file);
    }
    InventoryRecords records;
    records.fileName = input.name;
    int position = 0;
    for (const std::string& symbol : input.symbols)
        records.symbols.push_back({symbol, ++position, 0});
    return records;
}

InventoryInput InventoryInput::From(InputSource source) {
    InventoryInput input;
    input.name = source.name;
    input.source = std::move(source);
    return input;
}

InventoryInput InventoryInput::Symbols(std::vector<std::string> symbols, std::string name) {
    InventoryInput input;
    input.symbols = std::move(symbols);
    input.name = std::move(name);
    return input;
}

InventoryReading ReadInventory(const Tables& tables, const InventoryInput& input) {
    InventoryReading reading{tables, {}, {}, 0, input.source ? input.source->name : input.name};
    const InventoryRecords records = ReadInventoryRecords(input);
    UnattendedPerson person;
    StoreInventory(reading.tables, records, records.fileName, person);
    if (input.source && input.source->IsFile()) {
        // Outputs are named after the file and written beside it, as the desktop program's chooser names it.
        const std::filesystem::path path(input.source->path);
        reading.tables.InventoryFile = path.filename().string();
        reading.tables.InventoryDir = path.parent_path().string();
    }
    reading.unusable = person.Unusable();
    reading.warnings = LintRepeatedPhones(reading.tables, records);
    reading.symbols = static_cast<int>(records.symbols.size());
    return reading;
}

std::string NotComputed(const std::string& name, const std::string& why) {
    return (name.empty() ? "" : name + ": ") + "not computed: " + why;
}

std::optional<std::string> NothingUsable(const InventoryReading& reading) {
    const int symbols = static_cast<int>(reading.unusable.size());
    if (symbols == 0 || reading.tables.NumPhones() > 0)
        return std::nullopt;
    if (symbols == 1)
        return "its one symbol can't be used as a phone";
    return "none of its " + std::to_string(symbols) + " symbols can be used as a phone";
}

Computation Compute(InventoryReading reading, const ComputeOptions& options) {
    Computation computation{std::move(reading.tables),
                            {},
                            std::move(reading.unusable),
                            std::move(reading.warnings),
                            std::move(reading.name)};
    SearchClasses(computation.tables, computation.calc, options.report, options);
    return computation;
}

} // namespace tarnwick
