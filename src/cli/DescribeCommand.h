// DescribeCommand: "tarnwick describe" — the natural-class look-up: whether
// the phones named form a natural class, every shortest definition of it, or
// the smallest class holding them and the phones it adds.
#pragma once

#include "Console.h"
#include "TableOptions.h"

#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace tarnwick::cli {

struct DescribeOptions : TableOptions {
    std::string inventory;
    std::vector<std::string> phones; // by symbol as the inventory writes it, or by label
};

CLI::App* AddDescribeCommand(CLI::App& app, DescribeOptions& options);

// Computes the inventory and prints the description's lines (DescriptionLines)
// on stdout. Unusable symbols and warnings are reported on stderr as calc
// reports them. Returns the status of ExitCode::InputProblems when no symbol
// can be used or a phone named is none of the inventory's; of
// ExitCode::FileError when the inventory can't be read.
int RunDescribe(const DescribeOptions& options, Console& console);

} // namespace tarnwick::cli
