// Conditions: the core's errors raised as R conditions of the package's
// classes, through the signalling functions in R/conditions.R.
#pragma once

#include "api/ComputeMany.h"
#include "base/FileError.h"

#include <cpp11/R.hpp>

#include <string>
#include <vector>

namespace tarnwick::r {

// A tarnwick_file_error with the file, line, column, number and kind; a search
// stopped past its class limit is a tarnwick_class_limit instead.
[[noreturn]] void RaiseFileError(const FileError& error);

// A tarnwick_class_limit that names max_classes and the limit passed.
[[noreturn]] void RaiseClassLimit(const std::string& inventory, std::size_t maxClasses);

// A tarnwick_nothing_usable: message says which inventory and why, and the
// condition carries the symbols left out (the command line refuses such an
// inventory too).
[[noreturn]] void RaiseNothingUsable(const std::string& inventory, const std::string& message,
                                     const std::vector<UnusableSymbolReport>& unusable);

// The condition for an inventory that was not computed: a file error as
// above, a tarnwick_nothing_usable, a tarnwick_class_limit, or another error
// with the outcome's message.
[[noreturn]] void RaiseFailure(const InventoryOutcome& outcome, std::size_t maxClasses);

// A tarnwick_not_found: a phone or a feature value named that the result has
// not; message says which ("no phone 'q' in english.inv").
[[noreturn]] void RaiseNotFound(const std::string& message);

// Calls body, raising its FileError as RaiseFileError does.
template <typename Body> SEXP Guarded(Body body) {
    try {
        return body();
    } catch (const FileError& error) {
        RaiseFileError(error);
    }
}

// Calls body, a look-up of names a person gave, raising the core's error for
// a name not found (a FileError of kind BadFileName) as RaiseNotFound does:
// it is what a person typed, not a file.
template <typename Body> SEXP LookedUp(Body body) {
    return Guarded([&] {
        try {
            return body();
        } catch (const FileError& error) {
            if (error.Kind() != ErrorKind::BadFileName)
                throw;
            RaiseNotFound(error.Detail());
        }
    });
}

} // namespace tarnwick::r
