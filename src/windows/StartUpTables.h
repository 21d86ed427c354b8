// StartUpTables: the files start-up loads the feature chart and the diacritic
// table from.
#pragma once

#include "api/TableChoice.h"
#include "tables/TablePlaces.h"

#include <string>

namespace tarnwick::gui {

// The chosen tables (by default the default chart), looked for as every front
// end looks: the program's folder, $TARNWICK_DATA, then ../share/tarnwick. A
// bundled table in the program's folder, which start-up has made current, or
// found nowhere, keeps its bare name ("OLDFEAT.TXT"), so that the person is
// told it is missing from the program's folder; one found elsewhere is read
// from there. A file the person named is read as named.
TablePaths StartUpTables(const std::string& programFolder, const TableChoice& choice = {});

} // namespace tarnwick::gui
