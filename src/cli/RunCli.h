// RunCli: the tarnwick command line — parses the arguments, runs the
// subcommand and gives the exit status. main() and the tests both call it.
#pragma once

#include <ostream>

namespace tarnwick::cli {

// errIsTerminal: err shows on a terminal, so progress may be drawn there.
// Returns the exit status.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool errIsTerminal = false);

} // namespace tarnwick::cli
