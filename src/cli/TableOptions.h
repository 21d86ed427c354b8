// TableOptions: the options of every command that reads the feature chart and
// the diacritic table, declared once for all of them, and the tables they choose.
#pragma once

#include "Console.h"
#include "api/Chart.h"
#include "api/LoadTables.h"
#include "api/TableChoice.h"
#include "base/Person.h"

#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace tarnwick::cli {

struct TableOptions {
    std::string chart = kDefaultChart; // the bundled chart, and its diacritic table, a file not named is taken from
    std::string features;              // empty: the bundled chart's
    std::string diacritics;            // empty: the bundled chart's table
};

// Adds --chart, --features and --diacritics to the command; parsing fills options.
void AddTableOptions(CLI::App& command, TableOptions& options);

// The tables the options choose: a file an option names, else the bundled
// chart's, from the first place of the program's that holds it.
ChosenTables ChosenFor(const TableOptions& options);

// The tables the options choose, loaded once as the session every inventory
// of the command is read against; each value field that stores nothing is
// warned about on the console as "FILE:LINE:COLUMN: warning: MESSAGE" (the
// values stay as read: none). With strict, any such warning refuses the
// tables: the console says "tarnwick: REFUSAL: 1 warning about the tables
// (--strict)" and there is no chart. Throws LoadTables' errors.
std::optional<Chart> OpenReportedChart(const TableOptions& options, bool strict, const std::string& refusal,
                                       Person& person, Console& console);

// The places the program looks for bundled tables in: its own folder,
// $TARNWICK_DATA, then the install's share/tarnwick.
std::vector<std::string> ProgramTablePlaces();

} // namespace tarnwick::cli
