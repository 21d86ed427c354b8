/*
 * Builds the ordered list of folders searched for bundled tables: the package folder, then the
 * folder the kDataVariable environment variable names, if it is set, non-empty and not the same
 * string.
 */
#include "BundledTables.h"

#include "tables/TablePlaces.h"

#include <cstdlib>

namespace tarnwick::python {

std::vector<std::string> BundledTablePlaces(const std::string& packageFolder) {
    std::vector<std::string> places{packageFolder};
    if (const char* data = std::getenv(kDataVariable); data != nullptr && *data != '\0' && packageFolder != data)
        places.emplace_back(data);
    return places;
}

} // namespace tarnwick::python
