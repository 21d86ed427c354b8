/*
 * Reads and computes many inventories against one shared chart, turning every error into a Failure
 * on its outcome instead of letting it escape. ComputeMany hands input indices to RunEach, whose
 * threads pull them from an atomic counter; each index goes to ComputeInventory, which wraps
 * ReadAndCompute in a catch for std::exception. One cancel flag, the caller's or a local one, goes
 * into the RunControl every search sees. Outcomes are stored by input index under a mutex that
 * also keeps the finished hook to one call at a time.
 */
#include "api/ComputeMany.h"

#include "base/FileError.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>

namespace tarnwick {
namespace {

// The result carries only the name, so a front end can still say which input failed.
InventoryOutcome Failed(Failure failure, std::string message, std::exception_ptr error, std::string name) {
    InventoryOutcome outcome;
    outcome.failure = failure;
    outcome.message = std::move(message);
    outcome.error = std::move(error);
    outcome.result.name = std::move(name);
    return outcome;
}

std::string NameOf(const InventoryInput& input) {
    return input.source ? input.source->name : input.name;
}

// As ComputeInventory, less the errors that are not the core's.
InventoryOutcome ReadAndCompute(const std::shared_ptr<const Tables>& chart, const InventoryInput& input,
                                const RunControl& control) {
    std::optional<InventoryReading> reading;
    try {
        reading.emplace(ReadInventory(*chart, input));
    } catch (const FileError& error) {
        return Failed(Failure::FileProblem, error.what(), std::current_exception(), NameOf(input));
    }
    // When nothing is usable, the reading is kept as a read-only result, so the outcome still
    // lists phones and unusable symbols while error stays null.
    if (const auto why = NothingUsable(*reading)) {
        InventoryOutcome outcome;
        outcome.failure = Failure::NothingUsable;
        outcome.message = NotComputed(reading->name, *why);
        outcome.result = Result::ReadOnly(std::move(*reading), chart);
        return outcome;
    }
    ComputeOptions options;
    // Copies the caller's class limit, threads and cancel flag into the RunControl base of the
    // options; the other option fields keep their defaults.
    static_cast<RunControl&>(options) = control;
    try {
        InventoryOutcome outcome;
        outcome.result = Result::From(Compute(std::move(*reading), options), chart, control.threads);
        return outcome;
    } catch (const FileError& error) {
        // A FileError from the search becomes ClassLimit or Interrupted where its kind says so,
        // else FileProblem.
        return Failed(FailureOf(error), error.what(), std::current_exception(), NameOf(input));
    }
}

} // namespace

Failure FailureOf(const FileError& error) {
    switch (error.Kind()) {
    case ErrorKind::ClassLimit:
        return Failure::ClassLimit;
    case ErrorKind::UserInterrupt:
        return Failure::Interrupted;
    default:
        return Failure::FileProblem;
    }
}

unsigned DefaultThreads(unsigned jobs) {
    // Example: 8 cores and 3 jobs give 8 / 3 = 2 threads each; 0 jobs count as 1, so there is no
    // division by zero, and 16 jobs on 8 cores still give 1.
    return std::max(1u, DefaultJobs() / std::max(1u, jobs));
}

unsigned DefaultJobs() {
    return std::max(1u, std::thread::hardware_concurrency());
}

void RunEach(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        // The atomic post-increment gives each index to exactly one thread; the counter may run
        // past count, which only ends the loop.
        for (std::size_t index = next++; index < count; index = next++)
            job(index);
    };
    // At least one thread, so the caller always runs the loop, even for count 0; at most count, so
    // no thread starts with nothing to take.
    const std::size_t threads = std::clamp<std::size_t>(jobs, 1, std::max<std::size_t>(count, 1));
    std::vector<std::thread> workers;
    for (std::size_t t = 1; t < threads; ++t) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            // When no more threads can be made, the ones already started and the caller share the
            // remaining indices.
            break;
        }
    }
    work();
    for (std::thread& worker : workers)
        worker.join();
}

InventoryOutcome ComputeInventory(const std::shared_ptr<const Tables>& chart, const InventoryInput& input,
                                  const RunControl& control) {
    try {
        return ReadAndCompute(chart, input, control);
    } catch (const std::exception& error) { // out of memory and the like: this inventory fails alone
        return Failed(Failure::Other, error.what(), std::current_exception(), NameOf(input));
    }
}

std::vector<InventoryOutcome> ComputeMany(const std::shared_ptr<const Tables>& chart,
                                          const std::vector<InventoryInput>& inputs, const ManyOptions& options) {
    std::vector<InventoryOutcome> outcomes(inputs.size());
    std::atomic<bool> ownCancel{false};
    // A local flag lets stopAtFailure halt the others even when the caller gives no flag.
    std::atomic<bool>* cancel = options.cancel != nullptr ? options.cancel : &ownCancel;
    RunControl control;
    control.maxClasses = options.maxClasses;
    control.threads = options.threads;
    control.cancel = cancel;
    std::mutex finishing;
    RunEach(inputs.size(), options.jobs, [&](std::size_t input) {
        // Inputs reached after the flag is set are never read, only marked Interrupted.
        InventoryOutcome outcome = cancel->load() ? Failed(Failure::Interrupted, "not computed: the run was stopped",
                                                           nullptr, NameOf(inputs[input]))
                                                  : ComputeInventory(chart, inputs[input], control);
        if (outcome.failure != Failure::None && options.stopAtFailure)
            *cancel = true;
        // The lock is taken only after computing, so inventories still run in parallel while the
        // hook is serialised.
        const std::lock_guard lock(finishing);
        outcomes[input] = std::move(outcome);
        if (options.finished)
            options.finished(input, outcomes[input]);
    });
    return outcomes;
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
        return "class_limit";
    case Failure::Interrupted:
        return "interrupted";
    case Failure::Other:
        // Other falls through to the final return, which also answers any value outside the enum.
        break;
    }
    return "other";
}

} // namespace tarnwick
