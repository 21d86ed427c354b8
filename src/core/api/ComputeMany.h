// ComputeMany: many inventories computed against one loaded chart and table,
// a number of them at once, each kept as a lean Result; one flag stops them
// all, and a hook hears of each as it finishes. The pool that runs them is
// every front end's: RunEach.
#pragma once

#include "api/Compute.h"
#include "api/Result.h"
#include "base/FileError.h"

#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tarnwick {

// Why an inventory was not computed.
enum class Failure {
    None,
    FileProblem,   // it could not be read
    NothingUsable, // symbols were given and none of them can be used: the outcome's unusable lists them
    ClassLimit,    // its search passed the class limit
    Interrupted,   // the cancel flag stopped it, or it was never started
    Other,         // another error, such as memory running out
};

// The failure a core error stands for: the class limit, an interrupt, else a file problem.
Failure FailureOf(const FileError& error);

// How a front end names a failure: "", "file", "nothing_usable", "class_limit",
// "interrupted", "other".
const char* FailureName(Failure failure);

struct InventoryOutcome {
    Failure failure = Failure::None;
    std::string message;      // why, as a person reads it ("x.inv line 4: ..."); empty when computed
    std::exception_ptr error; // the core's error, for a front end's own translation; null when
                              // computed or when nothing was usable
    Result result;            // what was read: the name, phones, unusable symbols and warnings;
                              // the classes and pair counts when computed
};

// Reads and computes one inventory, as ComputeMany computes each; every error
// becomes the outcome's failure.
// chart: the tables the inventory is read against, which the result shares.
InventoryOutcome ComputeInventory(const std::shared_ptr<const Tables>& chart, const InventoryInput& input,
                                  const RunControl& control = {});

// Inventories computed at once when none is said: one per core of the machine
// (at least 1). Every front end's default for its jobs.
unsigned DefaultJobs();

// Threads for each inventory when none is said, with `jobs` inventories
// computed at once: the cores those leave, shared out (at least 1).
unsigned DefaultThreads(unsigned jobs);

// Calls job(0), job(1) ... job(count - 1), each once, on up to `jobs` threads
// (the calling one among them), each taking the next number not yet taken;
// returns when all are done. Where no more threads can be had (a build
// without threads, a process at its limit), the threads there are take the
// rest. A job that should stop early checks its own flag.
void RunEach(std::size_t count, unsigned jobs, const std::function<void(std::size_t)>& job);

struct ManyOptions {
    unsigned jobs = 1; // inventories computed at once: the calling thread and jobs - 1 more
    int threads = 1;   // threads each of them may use for its search and counts
    std::size_t maxClasses = kDefaultMaxClasses;
    // Watched by every search; when it turns true, the inventories running stop
    // and the rest are not started (all Interrupted).
    std::atomic<bool>* cancel = nullptr;
    // The first failure also sets the cancel flag (one of ComputeMany's own when none is given).
    bool stopAtFailure = false;
    // Called as each inventory finishes, on the thread that computed it, one call at a time.
    std::function<void(std::size_t input, const InventoryOutcome& outcome)> finished;
};

// The outcomes in the order of the inputs. The tables are shared by every
// thread and only read.
std::vector<InventoryOutcome> ComputeMany(const std::shared_ptr<const Tables>& chart,
                                          const std::vector<InventoryInput>& inputs, const ManyOptions& options = {});

} // namespace tarnwick
