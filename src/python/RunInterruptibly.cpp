#include "RunInterruptibly.h"

#include <pybind11/pybind11.h>

#include <chrono>
#include <future>
#include <optional>

namespace py = pybind11;

namespace tarnwick::python {
namespace {

constexpr std::chrono::milliseconds kSignalPoll{50};

// Runs Python's signal handlers, then tick; gives the error one of them raised, if any.
std::optional<py::error_already_set> Tick(const std::function<void()>& tick) {
    if (PyErr_CheckSignals() != 0)
        return py::error_already_set();
    try {
        if (tick)
            tick();
    } catch (py::error_already_set& raised) {
        return std::move(raised);
    }
    return std::nullopt;
}

// Waits for the work, ticking between waits.
std::optional<py::error_already_set> WaitWatchingSignals(std::future<void>& done, const std::function<void()>& tick) {
    const py::gil_scoped_release released;
    while (done.wait_for(kSignalPoll) != std::future_status::ready) {
        const py::gil_scoped_acquire held;
        if (auto raised = Tick(tick))
            return raised;
    }
    return std::nullopt;
}

} // namespace

void RunInterruptibly(const std::function<void()>& work, std::atomic<bool>& cancel, const std::function<void()>& tick) {
    std::future<void> done = std::async(std::launch::async, work);
    std::optional<py::error_already_set> raised = WaitWatchingSignals(done, tick);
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
    if (tick)
        tick();
}

} // namespace tarnwick::python
