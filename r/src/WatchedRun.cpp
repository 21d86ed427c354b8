/*
 * Wraps the core's RunWatched so each poll first checks R for an interrupt, then calls poll if
 * given.
 */
#include "WatchedRun.h"

#include "api/WatchedRun.h"

#include <cpp11/protect.hpp>

namespace tarnwick::r {

void RunWatchingR(const std::function<void()>& work, std::atomic<bool>& cancel, const std::function<void()>& poll) {
    RunWatched(work, cancel, [&] {
        cpp11::check_user_interrupt();
        if (poll)
            poll();
    });
}

} // namespace tarnwick::r
