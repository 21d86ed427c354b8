// TableChoice: which feature chart and diacritic table a front end reads — a
// bundled chart by name, or files or texts of the person's own — and where a
// bundled one is found.
#pragma once

#include "api/InputSource.h"
#include "tables/TablePlaces.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// What the person asked for. A table not given is the bundled chart's.
struct TableChoice {
    std::string chart = kDefaultChart;
    std::optional<InputSource> features;
    std::optional<InputSource> diacritics;
};

// How a front end lets a person name each table, for messages that say what
// to pass: "--features FILE" on the command line, "features=" in Python.
struct TableOptionNames {
    std::string features = "--features";
    std::string diacritics = "--diacritics";
    std::string placeholder = " FILE"; // after an option in "name one with --features FILE"
};

// One table as chosen.
struct ChosenTable {
    InputSource source;
    std::string bundledName;           // "phoible/OLDFEAT.TXT"; empty when the person gave it
    std::vector<std::string> lookedIn; // a bundled one: its place when found, else every place looked in
    bool found = true;                 // false for a bundled one that no place holds: its path is then
                                       // the name in the first place, for the messages

    bool Bundled() const { return !bundledName.empty(); }
};

struct ChosenTables {
    std::string chart; // the bundled chart the tables not given were taken from
    ChosenTable features;
    ChosenTable diacritics;
};

// The tables to read. One not given is the named bundled chart's, from the
// first place that holds it; a bundled diacritic table comes from the place
// of the bundled chart it is read with, or when the chart was given, from the
// first place that holds the table. Throws FileError (52) for an unknown chart.
ChosenTables ChooseTables(const TableChoice& choice, const std::vector<std::string>& places);

} // namespace tarnwick
