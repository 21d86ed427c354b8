#include "RunInterruptibly.h"

#include <pybind11/pybind11.h>

#include <chrono>
#include <future>
#include <optional>

namespace py = pybind11;

namespace tarnwick::python {
namespace {

constexpr std::chrono::milliseconds kSignalPoll{50};

// Waits for the work, running Python's signal handlers between waits; gives
// the error one of them raised, if any.
std::optional<py::error_already_set> WaitWatchingSignals(std::future<void>& done) {
    const py::gil_scoped_release released;
    while (done.wait_for(kSignalPoll) != std::future_status::ready) {
        const py::gil_scoped_acquire held;
        if (PyErr_CheckSignals() != 0)
            return py::error_already_set();
    }
    return std::nullopt;
}

} // namespace

void RunInterruptibly(const std::function<void()>& work, std::atomic<bool>& cancel) {
    std::future<void> done = std::async(std::launch::async, work);
    std::optional<py::error_already_set> raised = WaitWatchingSignals(done);
    if (raised) {
        cancel = true;
        {
            const py::gil_scoped_release released;
            done.wait();
        }
        // The work stopped because it was told to; its error says only that.
        throw *std::move(raised);
    }
    done.get();
}

} // namespace tarnwick::python
