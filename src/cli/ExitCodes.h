// ExitCodes: the exit statuses of every tarnwick command, and the help's
// words for what each means.
#pragma once

#include <string>

namespace tarnwick::cli {

// What each means is told once, in the help's words (ExitCodes.cpp).
enum class ExitCode : int {
    Success = 0,
    InputProblems = 1,
    FileError = 2,
};

// The status the process ends with.
constexpr int ExitStatus(ExitCode code) {
    return static_cast<int>(code);
}

// A run a stop signal ended ends as a shell reports a program that signal
// killed.
constexpr int SignalExitStatus(int signal) {
    return 128 + signal;
}

// Whose help tells the statuses: each command may word a status its own way.
enum class HelpOf { Program, Calc, Check, Describe, Features, Import };

// "Exit status:", then one indented line per status: "  0  success".
std::string ExitStatusList(HelpOf help);

// "Exit status: 0 success; 1 ...; 2 ...", one sentence without its full stop.
std::string ExitStatusSentence(HelpOf help);

} // namespace tarnwick::cli
