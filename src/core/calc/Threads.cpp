#include "calc/Threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace tarnwick {
namespace {

// work(t) on `threads` threads, t = 0 on the calling thread; fewer where
// fewer can be started. The first exception is rethrown after every thread
// has returned, so nothing a thread reads goes while it runs.
void RunOnThreads(int threads, const std::function<void(int thread)>& work) {
    std::mutex mutex;
    std::exception_ptr error;
    const auto run = [&](int thread) {
        try {
            work(thread);
        } catch (...) {
            const std::lock_guard lock(mutex);
            if (!error)
                error = std::current_exception();
        }
    };
    std::vector<std::thread> others;
    if (kThreadsToBeHad) {
        for (int t = 1; t < threads; ++t) {
            try {
                others.emplace_back(run, t);
            } catch (const std::system_error&) {
                break; // the process is at its limit: the threads there are do the work
            }
        }
    }
    run(0);
    for (std::thread& thread : others)
        thread.join();
    if (error)
        std::rethrow_exception(error);
}

// No more threads than parts.
int Needed(int threads, std::size_t parts) {
    return static_cast<int>(std::min(static_cast<std::size_t>(std::max(threads, 1)), parts));
}

} // namespace

void ForEachPart(int threads, std::size_t parts, const std::function<void(std::size_t part)>& work) {
    if (threads <= 1 || parts <= 1) {
        for (std::size_t part = 0; part < parts; ++part)
            work(part);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    RunOnThreads(Needed(threads, parts), [&](int) {
        try {
            for (std::size_t part = next++; part < parts && !failed; part = next++)
                work(part);
        } catch (...) {
            failed = true;
            throw;
        }
    });
}

void MakeAndTakeInOrder(int threads, std::size_t parts, std::size_t window,
                        const std::function<void(std::size_t part, std::size_t slot)>& make,
                        const std::function<void(std::size_t part, std::size_t slot)>& take) {
    window = std::max<std::size_t>(window, 1);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0;  // the first part not yet claimed
    std::size_t taken = 0; // the parts taken
    std::vector<char> ready(window, 0);
    bool stopped = false;

    // Under the lock: the next part, when one may be made now.
    const auto claim = [&]() -> std::size_t {
        if (stopped || next == parts || next == taken + window)
            return parts;
        return next++;
    };
    const auto makeOne = [&](std::size_t part) {
        make(part, part % window);
        {
            const std::lock_guard lock(mutex);
            ready[part % window] = 1;
        }
        changed.notify_all();
    };
    // The calling thread takes each part as soon as it is made, and makes
    // parts meanwhile; the other threads only make them.
    const auto takeAll = [&] {
        std::unique_lock lock(mutex);
        while (taken < parts && !stopped) {
            const std::size_t slot = taken % window;
            if (ready[slot] != 0) {
                ready[slot] = 0;
                lock.unlock();
                take(taken, slot);
                lock.lock();
                ++taken; // the slot may be made again only now
                changed.notify_all();
            } else if (const std::size_t part = claim(); part < parts) {
                lock.unlock();
                makeOne(part);
                lock.lock();
            } else {
                changed.wait(lock);
            }
        }
    };
    const auto makeAll = [&] {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stopped || next == parts || next < taken + window; });
            const std::size_t part = claim();
            if (part == parts)
                return;
            lock.unlock();
            makeOne(part);
            lock.lock();
        }
    };
    RunOnThreads(Needed(threads, parts), [&](int thread) {
        try {
            if (thread == 0)
                takeAll();
            else
                makeAll();
        } catch (...) {
            {
                const std::lock_guard lock(mutex);
                stopped = true;
            }
            changed.notify_all();
            throw;
        }
    });
}

} // namespace tarnwick
