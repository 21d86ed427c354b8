// WatchedRun: long work of the core run on a thread of its own while R's main
// thread, the only one that may call R, watches for Ctrl-C.
#pragma once

#include <atomic>
#include <functional>

namespace tarnwick::r {

// The core's RunWatched with R's poll: R checks for an interrupt (Ctrl-C, or
// the time limit of setTimeLimit()), then poll is called, which may call R (a
// progress bar). When R has an interrupt or poll throws, cancel turns true,
// the work is waited for, and R's interrupt (a cpp11::unwind_exception) or
// poll's exception goes on. Call only from R's main thread.
void RunWatchingR(const std::function<void()>& work, std::atomic<bool>& cancel, const std::function<void()>& poll = {});

} // namespace tarnwick::r
