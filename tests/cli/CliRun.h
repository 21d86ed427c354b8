// CliRun: runs the command line for tests — in-process through RunCli, or the
// built program in a child process — and captures its output.
#pragma once

#include "support/TempFolder.h"

#include <chrono>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tarnwick::test {

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
    int signal = 0; // the signal that ended the program, if one did
};

// RunCli with "tarnwick" and these arguments.
CliResult RunTarnwick(const std::vector<std::string>& args);

// The built program running in a child process, with these arguments and
// these extra environment variables ("NAME=value"), in the current folder.
class RunningProgram {
public:
    explicit RunningProgram(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
    ~RunningProgram(); // kills a program still running
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    pid_t Pid() const { return child_; }
    // Waits for it to end, for at most `limit`; nothing when it is still running.
    std::optional<CliResult> Wait(std::chrono::milliseconds limit);
    CliResult Wait();

private:
    CliResult Collect(int status);

    TempFolder capture_;
    pid_t child_ = 0;
    bool ended_ = false;
};

// The built program run to its end.
CliResult RunProgram(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});

// The text split at "\n" (a last empty piece dropped).
std::vector<std::string> SplitLines(const std::string& text);

} // namespace tarnwick::test
