// BundledTables: where the module looks for the charts and diacritic tables it
// ships, for a call that names no files of its own.
#pragma once

#include <string>
#include <vector>

namespace tarnwick::python {

// The places looked in, in order: the package's own folder, which holds the
// tables it was installed with, then the folder $TARNWICK_DATA names. Unlike
// the programs, the package has no share/ folder of an install beside it.
std::vector<std::string> BundledTablePlaces(const std::string& packageFolder);

} // namespace tarnwick::python
