// ImportCommand: "tarnwick import" — the files the program reads, made from
// tables people already have: a feature chart from a table of segments by
// features, inventories from PHOIBLE's table, an inventory from a plain list.
#pragma once

#include "Console.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tarnwick::cli {

enum class ImportKind { Chart, Phoible, List };

struct ImportOptions {
    ImportKind kind = ImportKind::Chart; // the subcommand given
    std::string input;                   // the table or list read
    std::string out;                     // chart: the folder; list: the inventory
    std::string outDir;                  // phoible: the folder
    std::string diacritics;              // chart: a diacritic table to copy
    std::vector<int> ids;                // phoible: only these inventories
    std::vector<std::string> sources;    // phoible: only inventories from these sources
    bool dropMarginal = false;           // phoible
};

CLI::App* AddImportCommand(CLI::App& app, ImportOptions& options);

// Writes the files and prints their paths on stdout, a count on stderr.
// Returns the status of ExitCode::InputProblems when the input holds a
// problem (reported with its file, line and column; nothing is written) or an
// --id isn't in the table; throws FileError when a file can't be read or
// written.
int RunImport(const ImportOptions& options, Console& console);

} // namespace tarnwick::cli
