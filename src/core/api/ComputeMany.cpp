#include "api/ComputeMany.h"

#include "base/FileError.h"

#include <algorithm>
#include <mutex>
#include <system_error>
#include <thread>

namespace tarnwick {
namespace {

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

InventoryOutcome Failed(Failure failure, std::string message, std::exception_ptr error, std::string name) {
    InventoryOutcome outcome;
    outcome.failure = failure;
    outcome.message = std::move(message);
    outcome.error = std::move(error);
    outcome.inventory.name = std::move(name);
    return outcome;
}

// What a reading that was not computed keeps: the names of its phones and what it reported.
ComputedInventory ReadOnly(InventoryReading reading) {
    ComputedInventory read;
    read.name = std::move(reading.name);
    read.phones = PhoneNames(reading.tables);
    read.unusable = std::move(reading.unusable);
    read.warnings = std::move(reading.warnings);
    return read;
}

std::string NameOf(const InventoryInput& input) {
    return input.source ? input.source->name : input.name;
}

// Runs the inventories on a number of threads, each taking the next input not yet taken.
class ManyRun {
public:
    ManyRun(const Tables& tables, const std::vector<InventoryInput>& inputs, const ManyOptions& options)
        : tables_(tables), inputs_(inputs), options_(options), outcomes_(inputs.size()),
          cancel_(options.cancel != nullptr ? options.cancel : &ownCancel_) {
        control_.maxClasses = options.maxClasses;
        control_.threads = options.threads;
        control_.cancel = cancel_;
    }

    std::vector<InventoryOutcome> Run() {
        const std::size_t threads = std::clamp<std::size_t>(options_.jobs, 1, std::max<std::size_t>(inputs_.size(), 1));
        std::vector<std::thread> workers;
        for (std::size_t t = 1; t < threads; ++t) {
            // Where no more threads can be had (a build without threads, a
            // process at its limit), the threads there are take the rest.
            try {
                workers.emplace_back([this] { Work(); });
            } catch (const std::system_error&) {
                break;
            }
        }
        Work();
        for (std::thread& worker : workers)
            worker.join();
        return std::move(outcomes_);
    }

private:
    void Work() {
        for (std::size_t input = next_++; input < inputs_.size(); input = next_++) {
            InventoryOutcome outcome =
                cancel_->load()
                    ? Failed(Failure::Interrupted, "not computed: the run was stopped", nullptr, NameOf(inputs_[input]))
                    : ComputeInventory(tables_, inputs_[input], control_);
            if (outcome.failure != Failure::None && options_.stopAtFailure)
                *cancel_ = true;
            Finish(input, std::move(outcome));
        }
    }

    void Finish(std::size_t input, InventoryOutcome outcome) {
        const std::lock_guard lock(mutex_);
        outcomes_[input] = std::move(outcome);
        if (options_.finished)
            options_.finished(input, outcomes_[input]);
    }

    const Tables& tables_;
    const std::vector<InventoryInput>& inputs_;
    const ManyOptions& options_;
    std::vector<InventoryOutcome> outcomes_;
    std::atomic<bool> ownCancel_{false};
    std::atomic<bool>* cancel_;
    RunControl control_;
    std::atomic<std::size_t> next_{0};
    std::mutex mutex_;
};

// As ComputeInventory, less the errors that are not the core's.
InventoryOutcome ReadAndCompute(const Tables& tables, const InventoryInput& input, const RunControl& control) {
    std::optional<InventoryReading> reading;
    try {
        reading.emplace(ReadInventory(tables, input));
    } catch (const FileError& error) {
        return Failed(Failure::FileProblem, error.what(), std::current_exception(), NameOf(input));
    }
    if (const auto why = NothingUsable(*reading)) {
        InventoryOutcome outcome;
        outcome.failure = Failure::NothingUsable;
        outcome.message = NotComputed(reading->name, *why);
        outcome.inventory = ReadOnly(std::move(*reading));
        return outcome;
    }
    ComputeOptions options;
    static_cast<RunControl&>(options) = control;
    try {
        InventoryOutcome outcome;
        outcome.inventory = ComputedInventory::From(Compute(std::move(*reading), options), control.threads);
        return outcome;
    } catch (const FileError& error) {
        return Failed(FailureOf(error), error.what(), std::current_exception(), NameOf(input));
    }
}

} // namespace

unsigned DefaultJobs() {
    return std::max(1u, std::thread::hardware_concurrency());
}

InventoryOutcome ComputeInventory(const Tables& tables, const InventoryInput& input, const RunControl& control) {
    try {
        return ReadAndCompute(tables, input, control);
    } catch (const std::exception& error) { // out of memory and the like: this inventory fails alone
        return Failed(Failure::Other, error.what(), std::current_exception(), NameOf(input));
    }
}

std::vector<InventoryOutcome> ComputeMany(const Tables& tables, const std::vector<InventoryInput>& inputs,
                                          const ManyOptions& options) {
    return ManyRun(tables, inputs, options).Run();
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
        break;
    }
    return "other";
}

} // namespace tarnwick
