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

std::optional<Chart> OpenReportedChart(const TableOptions& options, bool strict, const std::string& refusal,
                                       Person& person, Console& console) {
    Chart chart(ChosenFor(options), person);
    for (const Finding& warning : chart.Warnings())
        console.Err(warning.file + ":" + std::to_string(warning.line) + ":" + std::to_string(warning.column) +
                    ": warning: " + warning.message);
    if (strict && !chart.Warnings().empty()) {
        console.Message(refusal + ": " +
                        Counted(static_cast<long long>(chart.Warnings().size()), "warning", "warnings") +
                        " about the tables (--strict)");
        return std::nullopt;
    }
    return chart;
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
