#include "ReportedInventory.h"

#include "tables/CheckTables.h"
#include "tables/LoadInventory.h"

#include <filesystem>

namespace tarnwick::cli {
namespace {

std::string BareName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

} // namespace

InventoryProblems ReadReportedInventory(Tables& tables, const std::string& path, Console& console, Person& person) {
    tables.InventoryDir = std::filesystem::path(path).parent_path().string();
    const std::string bareName = BareName(path);
    InputFile file(InventoryPath(tables, bareName), bareName);
    const InventoryRecords inventory = ReadInventoryRecords(file);
    InventoryProblems problems;
    problems.skipped = StoreInventory(tables, inventory, bareName, person);
    const std::vector<Finding> findings = CheckRepeatedPhones(tables, inventory);
    for (const Finding& finding : findings)
        console.Err(path + ":" + std::to_string(finding.line) + ": warning: " + finding.message);
    problems.warnings = static_cast<int>(findings.size());
    return problems;
}

std::string NoneUsable(int symbols) {
    if (symbols == 1)
        return "its one symbol can't be used as a phone";
    return "none of its " + std::to_string(symbols) + " symbols can be used as a phone";
}

std::string Described(const FileError& error, const std::string& path) {
    if (error.FileName() != BareName(path))
        return error.what();
    return path + (error.Line() > 0 ? " line " + std::to_string(error.Line()) : "") + ": " + error.Detail();
}

} // namespace tarnwick::cli
