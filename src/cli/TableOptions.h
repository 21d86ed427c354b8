// TableOptions: the options of every command that reads the feature chart and
// the diacritic table, declared once for all of them.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace tarnwick::cli {

struct TableOptions {
    std::string features;   // empty: the bundled chart
    std::string diacritics; // empty: the bundled table
};

// Adds --features and --diacritics to the command; parsing fills options.
void AddTableOptions(CLI::App& command, TableOptions& options);

} // namespace tarnwick::cli
