/*
 * Raises the core's errors as R conditions by calling the package's R signalling functions, each
 * looked up on first use and kept in a function-local static. Every signaller is expected to stop
 * R, so the Unreachable call after it only runs if one returns.
 */
#include "Conditions.h"

#include "ResultLists.h"

#include <cpp11/function.hpp>

#include <stdexcept>

namespace tarnwick::r {
namespace {

// R's error has unwound the stack already; this only keeps [[noreturn]] true.
[[noreturn]] void Unreachable() {
    throw std::logic_error("an R condition was signalled and did not stop");
}

} // namespace

void RaiseFileError(const FileError& error) {
    static auto signal = cpp11::package("tarnwick")["signal_file_error"];
    signal(error.what(), error.Detail(), error.FileName(), error.Line(), error.Column(), error.Number(),
           ErrorKindName(error.Kind()));
    Unreachable();
}

void RaiseClassLimit(const std::string& inventory, std::size_t maxClasses) {
    static auto signal = cpp11::package("tarnwick")["signal_class_limit"];
    signal(inventory, static_cast<double>(maxClasses));
    Unreachable();
}

void RaiseNotFound(const std::string& message) {
    static auto signal = cpp11::package("tarnwick")["signal_not_found"];
    signal(message);
    Unreachable();
}

void RaiseNothingUsable(const std::string& inventory, const std::string& message,
                        const std::vector<UnusableSymbolReport>& unusable) {
    static auto signal = cpp11::package("tarnwick")["signal_nothing_usable"];
    signal(inventory, message, UnusableList(unusable));
    Unreachable();
}

void RaiseFailure(const InventoryOutcome& outcome, std::size_t maxClasses) {
    // The two failure kinds are tested before the stored exception, so either wins even when an
    // error is stored too.
    if (outcome.failure == Failure::NothingUsable)
        RaiseNothingUsable(outcome.result.name, outcome.message, outcome.result.unusable);
    if (outcome.failure == Failure::ClassLimit)
        RaiseClassLimit(outcome.result.name, maxClasses);
    // With no stored exception, the outcome becomes a plain error carrying its message.
    if (!outcome.error)
        throw std::runtime_error(outcome.message);
    // Only a FileError is turned into a condition here; any other stored exception leaves
    // rethrow_exception as it was.
    try {
        std::rethrow_exception(outcome.error);
    } catch (const FileError& error) {
        RaiseFileError(error);
    }
}

} // namespace tarnwick::r
