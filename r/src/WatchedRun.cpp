#include "WatchedRun.h"

#include <cpp11/protect.hpp>

#include <chrono>
#include <future>

namespace tarnwick::r {
namespace {

constexpr std::chrono::milliseconds kInterruptPoll{50};

} // namespace

void RunWatched(const std::function<void()>& work, std::atomic<bool>& cancel, const std::function<void()>& poll) {
    std::future<void> done = std::async(std::launch::async, work);
    while (done.wait_for(kInterruptPoll) != std::future_status::ready) {
        try {
            cpp11::check_user_interrupt();
            if (poll)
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

} // namespace tarnwick::r
