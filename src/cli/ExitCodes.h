// ExitCodes: the exit status of every tarnwick command.
#pragma once

namespace tarnwick::cli {

enum ExitCode : int {
    ExitSuccess = 0,
    ExitInputProblems = 1, // unusable symbols under --strict, check findings
    ExitFileError = 2,     // a file that can't be read or written, or a usage error
};

} // namespace tarnwick::cli
