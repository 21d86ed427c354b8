// RunInterruptibly: long work of the core run so that Ctrl-C still reaches
// Python while it runs.
#pragma once

#include <atomic>
#include <functional>

namespace tarnwick::python {

// Runs work on a thread of its own with the GIL released. The calling thread
// wakes every few hundredths of a second to let Python's signal handlers run
// and to call tick (when given), and calls tick once more when the work is
// done. When a handler or tick raises (Ctrl-C's KeyboardInterrupt, an error
// of a progress callback), cancel turns true, the work is waited for, and that
// Python error is raised. Otherwise the work's own exception, if any, is
// passed on. Call with the GIL held.
void RunInterruptibly(const std::function<void()>& work, std::atomic<bool>& cancel,
                      const std::function<void()>& tick = {});

} // namespace tarnwick::python
