// ExportOptions: the options of calc that ask for exports, and what its help
// says of them, all from the export table.
#pragma once

#include "InventoryJob.h"

#include <string>

namespace CLI {
class App;
}

namespace tarnwick::cli {

// A flag per row of the export table, in its order ("--matrix": "Also write
// NAME.csv, the similarities as a square matrix"); --cluster follows the first
// export whose phones it orders, and needs it.
void AddExportOptions(CLI::App& calc, JobSettings& job);

// "Output names are ... then .sbs, .stb (and .csv, .svg, .classes.tsv). ...",
// filled to the help's width.
std::string OutputNamesHelp();

// How the table's ratios are written, then what each export's format says,
// filled to the help's width.
std::string FormatsHelp();

// One example per export, for the help:
//   tarnwick calc --matrix english.inv
//       also english.csv, the similarities as a square matrix
std::string ExportExamples(const std::string& inventory);

} // namespace tarnwick::cli
