// CliRun: runs the command line for tests — in-process through RunCli, or the
// built program in a child process — and captures its output.
#pragma once

#include <string>
#include <vector>

namespace tarnwick::test {

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// RunCli with "tarnwick" and these arguments.
CliResult RunTarnwick(const std::vector<std::string>& args);

// The built program with these arguments and these extra environment
// variables ("NAME=value"), in the current folder.
CliResult RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});

// The text split at "\n" (a last empty piece dropped).
std::vector<std::string> SplitLines(const std::string& text);

} // namespace tarnwick::test
