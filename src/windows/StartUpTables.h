// StartUpTables: the files start-up loads the feature chart and the diacritic
// table from.
#pragma once

#include "tables/TablePlaces.h"

#include <string>

namespace tarnwick::gui {

// With the chart in the program's folder, which start-up has made current, the
// bare names OLDFEAT.TXT and DIACRITICS.TXT. An installed program's folder
// holds no chart: then the default chart's files in the first later place
// that holds it (../share/tarnwick, $TARNWICK_DATA), the table from the chart's
// place when it is there. A file found nowhere keeps its bare name, so the
// person is told it is missing from the program's folder.
TablePaths StartUpTables(const std::string& programFolder);

} // namespace tarnwick::gui
