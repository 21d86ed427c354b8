/*
 * Builds the ordered list of folders searched for bundled tables, maps a bundled chart's name to
 * its two files below a place, and finds the first place that holds a file. Names and folders come
 * from the compiled-in kBundledCharts, which BundledChartNames and BundledChartFiles both walk in
 * its order. A caller typically gets the places from TablePlaces, the file names from
 * BundledChartFiles, then calls FirstPlaceHolding for each file and throws NotInPlaces when it
 * gives nothing. Failures are FileErrors whose messages use Listed.
 */
#include "tables/TablePlaces.h"

#include "fileops/CheckFile.h"
#include "tables/DiacriticTableFormat.h"
#include "tables/FeatureChartFormat.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace tarnwick {
namespace {

// One entry per bundled chart; BundledChartFiles matches name exactly and uses folder to build
// both file names.
struct BundledChart {
    const char* name;
    const char* folder; // below a place; "." the place itself
};

// Generated from data/charts.txt.
constexpr BundledChart kBundledCharts[] = {
#include "tables/BundledCharts.inc"
};

// Keeps the first occurrence and the order; comparison is by exact string, so "a" and "a/" are
// both kept.
void AddPlace(std::vector<std::string>& places, const std::string& place) {
    if (std::find(places.begin(), places.end(), place) == places.end())
        places.push_back(place);
}

std::string InFolder(const std::string& folder, const char* name) {
    // Folder "phoible" and name "OLDFEAT.TXT" give "phoible/OLDFEAT.TXT", joined with the
    // platform's separator; "." gives the name alone.
    return folder == "." ? std::string(name) : PathInPlace(folder, name);
}

} // namespace

// {"A", "B"} gives "A, B"; an empty list gives an empty string.
std::string Listed(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items)
        text += (text.empty() ? "" : ", ") + item;
    return text;
}

std::vector<std::string> TablePlaces(const std::string& ownFolder, const std::optional<std::string>& installFolder) {
    // ownFolder is always first, even when empty; later places are only checked against those
    // already listed.
    std::vector<std::string> places{ownFolder};
    if (const char* data = std::getenv(kDataVariable); data != nullptr && *data != '\0')
        AddPlace(places, data);
    if (installFolder)
        AddPlace(places, *installFolder);
    return places;
}

std::string InstalledTablesFolder(const std::string& programFolder) {
    // lexically_normal folds the ".." without touching the disk: "/usr/bin" gives
    // "/usr/share/tarnwick".
    return (std::filesystem::path(programFolder) / ".." / "share" / "tarnwick").lexically_normal().string();
}

std::vector<std::string> BundledChartNames() {
    std::vector<std::string> names;
    for (const BundledChart& chart : kBundledCharts)
        names.emplace_back(chart.name);
    return names;
}

// Case-sensitive match; the first entry with that name wins.
TablePaths BundledChartFiles(const std::string& chart) {
    for (const BundledChart& bundled : kBundledCharts)
        if (chart == bundled.name)
            return {InFolder(bundled.folder, kFeatureFileName), InFolder(bundled.folder, kDiacriticFileName)};
    throw FileError(ErrorKind::BadFileName, "", 0,
                    "there is no bundled chart called '" + chart + "' (the charts: " + Listed(BundledChartNames()) +
                        ")");
}

// Checks places in order and returns the place itself, not the joined path.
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
    return {ErrorKind::FileNotFound, "", 0,
            "can't find the " + what + " " + name + " (looked in " + Listed(places) + ")"};
}

} // namespace tarnwick
