// Conditions: the core's errors raised as R conditions of the package's
// classes, through the signalling functions in R/conditions.R.
#pragma once

#include "api/ComputeMany.h"
#include "base/FileError.h"

#include <cpp11/R.hpp>

#include <string>
#include <vector>

namespace tarnwick::r {

// A tarnwick_file_error with the file, line, column and number; one the
// search stopped past max_classes is a tarnwick_too_many_classes too.
[[noreturn]] void RaiseFileError(const FileError& error);

// A tarnwick_nothing_usable: message says which inventory and why, and the
// condition carries the symbols left out (the command line refuses such an
// inventory too).
[[noreturn]] void RaiseNothingUsable(const std::string& inventory, const std::string& message,
                                     const std::vector<UnusableSymbolReport>& unusable);

// The condition for an inventory that was not computed: a file error as
// above, a tarnwick_nothing_usable, or another error with the outcome's message.
[[noreturn]] void RaiseFailure(const InventoryOutcome& outcome);

// What R/conditions.R calls a failure: "file", "nothing_usable", ...
const char* FailureName(Failure failure);

// Calls body, raising its FileError as RaiseFileError does.
template <typename Body> SEXP Guarded(Body body) {
    try {
        return body();
    } catch (const FileError& error) {
        RaiseFileError(error);
    }
}

} // namespace tarnwick::r
