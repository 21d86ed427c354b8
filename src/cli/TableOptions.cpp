#include "TableOptions.h"

#include "tables/TablePlaces.h"

#include <string>

namespace tarnwick::cli {
namespace {

std::string ChartNames() {
    std::string names;
    for (const std::string& name : BundledChartNames())
        names += (names.empty() ? "" : ", ") + name;
    return names;
}

} // namespace

void AddTableOptions(CLI::App& command, TableOptions& options) {
    command
        .add_option("--chart", options.chart,
                    "Bundled feature chart, with its diacritic table: " + ChartNames() + " (default: " + options.chart +
                        ")")
        ->check(CLI::IsMember(BundledChartNames()).description(""))
        ->type_name("NAME");
    command.add_option("--features", options.features, "Feature chart (default: the bundled chart's)")
        ->type_name("FILE");
    command.add_option("--diacritics", options.diacritics, "Diacritic table (default: the bundled chart's)")
        ->type_name("FILE");
}

} // namespace tarnwick::cli
