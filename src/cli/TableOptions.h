// TableOptions: the options of every command that reads the feature chart and
// the diacritic table, declared once for all of them.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

namespace tarnwick::cli {

struct TableOptions {
    std::string chart = "default"; // the bundled chart, and its diacritic table, a file not named is taken from
    std::string features;          // empty: the bundled chart's
    std::string diacritics;        // empty: the bundled chart's table
};

// Adds --chart, --features and --diacritics to the command; parsing fills options.
void AddTableOptions(CLI::App& command, TableOptions& options);

} // namespace tarnwick::cli
