// WatchedRun: long work of the core run on a thread of its own while R's main
// thread, the only one that may call R, watches for Ctrl-C.
#pragma once

#include <atomic>
#include <functional>

namespace tarnwick::r {

// Runs work on another thread. The calling thread wakes every few hundredths
// of a second to let R check for an interrupt (Ctrl-C, or the time limit of
// setTimeLimit()) and to call poll, which may call R (a progress bar). When R
// has an interrupt or poll throws, cancel turns true, the work is waited for,
// and R's interrupt (a cpp11::unwind_exception) or poll's exception goes on.
// Otherwise the work's own exception, if any, is passed on. Call only from
// R's main thread.
void RunWatched(const std::function<void()>& work, std::atomic<bool>& cancel, const std::function<void()>& poll = {});

} // namespace tarnwick::r
