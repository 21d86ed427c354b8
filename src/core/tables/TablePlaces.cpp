#include "TablePlaces.h"

#include "DiacriticTableFormat.h"
#include "FeatureChartFormat.h"
#include "fileops/CheckFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace tarnwick {
namespace {

struct BundledChart {
    const char* name;
    const char* folder; // below a place; empty: the place itself
};

constexpr BundledChart kBundledCharts[] = {
    {"default", ""},
    {"phoible", "phoible"},
};

std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

void AddPlace(std::vector<std::string>& places, const std::string& place) {
    if (std::find(places.begin(), places.end(), place) == places.end())
        places.push_back(place);
}

} // namespace

std::vector<std::string> TablePlaces(const std::string& programFolder) {
    std::vector<std::string> places{programFolder};
    // bin/../share/tarnwick folded to share/tarnwick, so a message names the folder a person knows.
    AddPlace(places, (std::filesystem::path(programFolder) / ".." / "share" / "tarnwick").lexically_normal().string());
    if (const char* data = std::getenv(kDataVariable); data != nullptr && *data != '\0')
        AddPlace(places, data);
    return places;
}

std::vector<std::string> BundledChartNames() {
    std::vector<std::string> names;
    for (const BundledChart& chart : kBundledCharts)
        names.emplace_back(chart.name);
    return names;
}

TablePaths BundledChartFiles(const std::string& chart) {
    for (const BundledChart& bundled : kBundledCharts)
        if (chart == bundled.name)
            return {PathInPlace(bundled.folder, kFeatureFileName), PathInPlace(bundled.folder, kDiacriticFileName)};
    throw FileError(ErrBadFileName, "", 0,
                    "there is no bundled chart called '" + chart + "' (the charts: " + Listed(BundledChartNames()) +
                        ")");
}

std::optional<std::string> FirstPlaceHolding(const std::string& name, const std::vector<std::string>& places) {
    for (const std::string& place : places)
        if (!FileIsMissing(PathInPlace(place, name)))
            return place;
    return std::nullopt;
}

std::string PathInPlace(const std::string& place, const std::string& name) {
    return (std::filesystem::path(place) / name).string();
}

FileError NotInPlaces(const std::string& what, const std::string& name, const std::vector<std::string>& places) {
    return {ErrFileNotFound, "", 0, "can't find the " + what + " " + name + " (looked in " + Listed(places) + ")"};
}

TablePaths FindBundledTables(const std::string& chart, const std::vector<std::string>& places) {
    const TablePaths files = BundledChartFiles(chart);
    const std::optional<std::string> place = FirstPlaceHolding(files.features, places);
    if (!place)
        throw NotInPlaces("feature chart", files.features, places);
    return {PathInPlace(*place, files.features), PathInPlace(*place, files.diacritics)};
}

} // namespace tarnwick
