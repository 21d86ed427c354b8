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
    signal(error.what(), error.Detail(), error.FileName(), error.Line(), error.Column(), error.Number());
    Unreachable();
}

void RaiseNothingUsable(const std::string& inventory, const std::string& message,
                        const std::vector<UnusableSymbolReport>& unusable) {
    static auto signal = cpp11::package("tarnwick")["signal_nothing_usable"];
    signal(inventory, message, UnusableList(unusable));
    Unreachable();
}

void RaiseFailure(const InventoryOutcome& outcome) {
    if (outcome.failure == Failure::NothingUsable)
        RaiseNothingUsable(outcome.inventory.name, outcome.message, outcome.inventory.unusable);
    if (!outcome.error)
        throw std::runtime_error(outcome.message);
    try {
        std::rethrow_exception(outcome.error);
    } catch (const FileError& error) {
        RaiseFileError(error);
    }
}

const char* FailureName(Failure failure) {
    switch (failure) {
    case Failure::None:
        return "";
    case Failure::FileProblem:
        return "file";
    case Failure::NothingUsable:
        return "nothing_usable";
    case Failure::ClassLimit:
        return "too_many_classes";
    case Failure::Interrupted:
        return "interrupted";
    case Failure::Other:
        break;
    }
    return "other";
}

} // namespace tarnwick::r
