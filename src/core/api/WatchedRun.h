// WatchedRun: long work of the core run on a thread of its own while the
// calling thread, the one a binding's interpreter listens on, watches for a
// request to stop. A binding supplies only its poll: Python's signal check,
// R's interrupt check, a page's stop flag.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>

namespace tarnwick {

// How often the calling thread wakes to poll while the work runs.
inline constexpr std::chrono::milliseconds kWatchInterval{50};

// Runs work on another thread, calling poll on the calling thread every
// kWatchInterval until the work is done. When poll throws (an interrupt, an
// error of a progress callback), cancel turns true at once, the work is
// waited for (the core's searches watch cancel and stop within moments), and
// poll's exception goes on. Otherwise the work's own exception, if any, is
// passed on.
void RunWatched(const std::function<void()>& work, std::atomic<bool>& cancel, const std::function<void()>& poll);

} // namespace tarnwick
