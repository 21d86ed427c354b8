#include "api/WatchedRun.h"

#include <future>

namespace tarnwick {

void RunWatched(const std::function<void()>& work, std::atomic<bool>& cancel, const std::function<void()>& poll) {
    std::future<void> done = std::async(std::launch::async, work);
    while (done.wait_for(kWatchInterval) != std::future_status::ready) {
        try {
            poll();
        } catch (...) {
            cancel = true;
            // The work stops because it was told to; its error says only that.
            done.wait();
            throw;
        }
    }
    done.get();
}

} // namespace tarnwick
