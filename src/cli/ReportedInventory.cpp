#include "ReportedInventory.h"

#include "text/Counted.h"
#include "text/TextCodec.h"

#include <filesystem>

namespace tarnwick::cli {
namespace {

std::string BareName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string Place(const std::string& path, int line) {
    return line > 0 ? path + ":" + std::to_string(line) : path;
}

} // namespace

InventoryReading ReadReportedInventory(const Chart& chart, const std::string& path, Console& console) {
    InventoryReading reading = chart.Read(InventoryInput::From(InputSource::File(path)));
    for (const UnusableSymbolReport& report : reading.unusable)
        console.Err(Place(path, report.place.line) + ": symbol " + QuotedForMessage(report.symbol) +
                    " can't be used: " + report.reason);
    for (const Finding& finding : reading.warnings)
        console.Err(Place(path, finding.line) + ": warning: " + finding.message);
    return reading;
}

std::string StrictCounts(const InventoryReading& reading) {
    const auto skipped = static_cast<long long>(reading.unusable.size());
    const auto warnings = static_cast<long long>(reading.warnings.size());
    const std::string symbols = skipped > 0 ? Counted(skipped, "unusable symbol", "unusable symbols") : "";
    const std::string repeats = warnings > 0 ? Counted(warnings, "warning", "warnings") : "";
    return symbols + (!symbols.empty() && !repeats.empty() ? " and " : "") + repeats;
}

std::string Described(const FileError& error, const std::string& path) {
    if (error.FileName() != BareName(path))
        return error.what();
    return path + (error.Line() > 0 ? " line " + std::to_string(error.Line()) : "") + ": " + error.Detail();
}

} // namespace tarnwick::cli
