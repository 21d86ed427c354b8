/*
 * Runs one piece of work on several threads in rounds. Run starts the missing threads, publishes
 * the work under the mutex, bumps round_ and sets running_ to the number of other threads, then
 * does its own share. Each Serve loop wakes on started_, runs the work with the mutex released and
 * counts itself off, while the caller waits on finished_ until running_ reaches zero. ForEachPart
 * builds on Run: every thread pulls part numbers from one shared atomic counter. The destructor
 * sets ending_, wakes the waiting threads and joins them.
 */
#include "calc/Threads.h"

#include <algorithm>
#include <atomic>
#include <system_error>

namespace tarnwick {

// Where threads can't be had, wanted_ is 1 whatever is asked, so Run takes its single-threaded
// path; a request of 0 or less also becomes 1.
WorkerThreads::WorkerThreads(int threads) : wanted_(kThreadsToBeHad ? std::max(threads, 1) : 1) {}

WorkerThreads::~WorkerThreads() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    started_.notify_all();
    for (std::thread& thread : others_)
        thread.join();
}

void WorkerThreads::Run(const std::function<void(int thread)>& work) {
    if (wanted_ == 1) {
        work(0);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        // Threads started now wait for this round, the one after those they missed.
        for (int t = static_cast<int>(others_.size()) + 1; t < wanted_; ++t) {
            try {
                others_.emplace_back([this, t, seen = round_] { Serve(t, seen); });
            } catch (const std::system_error&) {
                break; // the process is at its limit: the threads there are do the work
            }
        }
        work_ = &work;
        // Only the threads actually started are counted, so a thread that could not be started
        // never leaves the caller waiting on finished_.
        running_ = static_cast<int>(others_.size());
        error_ = nullptr;
        ++round_;
    }
    started_.notify_all();
    std::exception_ptr error;
    try {
        work(0);
    } catch (...) {
        error = std::current_exception();
    }
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [&] { return running_ == 0; });
    // The calling thread's own exception takes precedence over one caught on another thread.
    if (!error)
        error = error_;
    if (error)
        std::rethrow_exception(error);
}

void WorkerThreads::Serve(int thread, std::uint64_t done) {
    std::unique_lock lock(mutex_);
    for (;;) {
        started_.wait(lock, [&] { return ending_ || round_ != done; });
        if (ending_)
            return;
        done = round_;
        // The reference to the caller's function stays valid after unlocking, because Run does not
        // return until running_ is back to 0.
        const std::function<void(int)>& work = *work_;
        lock.unlock();
        try {
            work(thread);
        } catch (...) {
            lock.lock();
            if (!error_)
                error_ = std::current_exception();
            lock.unlock();
        }
        lock.lock();
        if (--running_ == 0)
            finished_.notify_all();
    }
}

void ForEachPart(WorkerThreads& threads, std::size_t parts, const std::function<void(std::size_t part)>& work) {
    if (parts <= 1) {
        for (std::size_t part = 0; part < parts; ++part)
            work(part);
        return;
    }
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    threads.Run([&](int) {
        try {
            // Once a part has thrown, no thread takes a new part, but parts already begun run to
            // their end before Run returns.
            for (std::size_t part = next++; part < parts && !failed; part = next++)
                work(part);
        } catch (...) {
            failed = true;
            throw;
        }
    });
}

} // namespace tarnwick
