/*
 * Turns a TableChoice into the two tables to read. A table the person gave is taken as it stands.
 * One not given is looked up by its bundled chart's file name among the places. The bundled
 * diacritic table is searched only where the bundled features were looked in: their one place when
 * found, else all places.
 */
#include "api/TableChoice.h"

namespace tarnwick {
namespace {

ChosenTable Given(const InputSource& source) {
    return {source, "", {}, true};
}

ChosenTable Bundled(const std::string& name, const std::vector<std::string>& places) {
    if (const auto place = FirstPlaceHolding(name, places))
        return {InputSource::File(PathInPlace(*place, name)), name, {*place}, true};
    // When no place holds the name, the path is the name in the first place, so places needs at
    // least one entry.
    return {InputSource::File(PathInPlace(places.front(), name)), name, places, false};
}

} // namespace

ChosenTables ChooseTables(const TableChoice& choice, const std::vector<std::string>& places) {
    const TablePaths names = BundledChartFiles(choice.chart);
    ChosenTables chosen;
    chosen.chart = choice.chart;
    chosen.features = choice.features ? Given(*choice.features) : Bundled(names.features, places);
    // A table is read against the features of the chart it came with.
    const bool chartBundled = !choice.features;
    chosen.diacritics = choice.diacritics ? Given(*choice.diacritics)
                                          : Bundled(names.diacritics, chartBundled ? chosen.features.lookedIn : places);
    return chosen;
}

} // namespace tarnwick
