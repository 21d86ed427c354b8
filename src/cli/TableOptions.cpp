#include "TableOptions.h"

#include "CliPerson.h"
#include "tables/TablePlaces.h"
#include "text/Counted.h"

#include <CLI/CLI.hpp>

#include <string>

namespace tarnwick::cli {

void AddTableOptions(CLI::App& command, TableOptions& options) {
    command
        .add_option("--chart", options.chart,
                    "Bundled feature chart, with its diacritic table: " + Listed(BundledChartNames()) +
                        " (default: " + options.chart + ")")
        ->check(CLI::IsMember(BundledChartNames()).description(""))
        ->type_name("NAME");
    command.add_option("--features", options.features, "Feature chart (default: the bundled chart's)")
        ->type_name("FILE");
    command.add_option("--diacritics", options.diacritics, "Diacritic table (default: the bundled chart's table)")
        ->type_name("FILE");
}

std::vector<std::string> ProgramTablePlaces() {
    const std::string folder = ExecutableFolder();
    return TablePlaces(folder, InstalledTablesFolder(folder));
}

LoadedTables LoadReportedTables(const TableOptions& options, Person& person, Console& console) {
    LoadedTables loaded = LoadTables(ChosenFor(options), person);
    for (const Finding& warning : loaded.warnings)
        console.Err(warning.file + ":" + std::to_string(warning.line) + ":" + std::to_string(warning.column) +
                    ": warning: " + warning.message);
    return loaded;
}

std::string StrictTableCount(const LoadedTables& tables) {
    if (tables.warnings.empty())
        return "";
    return Counted(static_cast<long long>(tables.warnings.size()), "warning", "warnings") + " about the tables";
}

ChosenTables ChosenFor(const TableOptions& options) {
    TableChoice choice;
    choice.chart = options.chart;
    if (!options.features.empty())
        choice.features = InputSource::File(options.features);
    if (!options.diacritics.empty())
        choice.diacritics = InputSource::File(options.diacritics);
    return ChooseTables(choice, ProgramTablePlaces());
}

} // namespace tarnwick::cli
