#include "BundledTables.h"

#include "FileError.h"
#include "tables/DiacriticTableFormat.h"
#include "tables/FeatureChartFormat.h"

#include <cstdlib>
#include <filesystem>

namespace tarnwick::python {

std::vector<std::string> BundledChartNames() {
    return {"default", "phoible"};
}

std::vector<std::string> BundledTablePlaces(const std::string& packageFolder) {
    std::vector<std::string> places{packageFolder};
    if (const char* data = std::getenv("TARNWICK_DATA"); data != nullptr && *data != '\0')
        places.emplace_back(data);
    return places;
}

TablePaths FindBundledTables(const std::string& chart, const std::vector<std::string>& places) {
    std::string lookedIn;
    for (const std::string& place : places) {
        const std::filesystem::path folder =
            chart == "default" ? std::filesystem::path(place) : place / std::filesystem::path(chart);
        if (std::filesystem::is_regular_file(folder / kFeatureFileName))
            return {(folder / kFeatureFileName).string(), (folder / kDiacriticFileName).string()};
        lookedIn += (lookedIn.empty() ? "" : ", ") + folder.string();
    }
    throw FileError(ErrFileNotFound, "", 0,
                    "can't find the bundled chart '" + chart + "' (looked in " + lookedIn +
                        "); name one with features= and diacritics=");
}

} // namespace tarnwick::python
