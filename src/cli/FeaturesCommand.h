// FeaturesCommand: "tarnwick features" — every phone of an inventory with the
// feature values it has once its diacritics have had their effects.
#pragma once

#include "Console.h"
#include "TableOptions.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tarnwick::cli {

struct FeaturesOptions : TableOptions {
    bool matrix = false;           // one column per feature rather than the bundle as text
    bool strict = false;           // a warning or an unusable symbol fails: nothing is printed
    std::vector<std::string> with; // only the phones with every one of these values ("-voice")
    std::string inventory;
};

CLI::App* AddFeaturesCommand(CLI::App& app, FeaturesOptions& options);

// Prints a tab-separated table on stdout, lines ended LF, fields quoted as
// TsvField does. By default the header "symbol	label	features", then per
// phone in inventory order its symbol as the inventory writes it, its label
// and its bundle as BundleText writes it; with options.matrix the header
// "symbol" and the feature names, then per phone its symbol and its value of
// every feature (+, - or 0). Unusable symbols and repeated phones are reported
// on stderr as calc reports them, and so are value fields of the tables that
// store nothing. With options.with, only the phones having every one of those
// feature values (named as the class report names them, U+2212 taken for
// '-'), in inventory order. Returns the status of ExitCode::InputProblems when no symbol
// can be used, or with options.strict when any of those was reported; of
// ExitCode::FileError when the inventory can't be read; throws FileError when
// the chart or the table can't be.
int RunFeatures(const FeaturesOptions& options, Console& console);

} // namespace tarnwick::cli
