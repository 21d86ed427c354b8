#include "RunInterruptibly.h"

#include "api/WatchedRun.h"

#include <pybind11/pybind11.h>

#include <optional>

namespace py = pybind11;

namespace tarnwick::python {
namespace {

// Thrown out of the poll to stop the run; the Python error it stands for is
// kept aside, to be raised with the GIL held.
struct PythonRaised {};

} // namespace

void RunInterruptibly(const std::function<void()>& work, std::atomic<bool>& cancel, const std::function<void()>& tick) {
    std::optional<py::error_already_set> raised;
    const auto poll = [&] {
        const py::gil_scoped_acquire held;
        try {
            if (PyErr_CheckSignals() != 0)
                throw py::error_already_set();
            if (tick)
                tick();
        } catch (py::error_already_set& error) {
            raised.emplace(std::move(error));
            throw PythonRaised{};
        }
    };
    try {
        const py::gil_scoped_release released;
        RunWatched(work, cancel, poll);
    } catch (const PythonRaised&) {
        throw *std::move(raised);
    }
    if (tick)
        tick();
}

} // namespace tarnwick::python
