// Threads: the steps of one run split into parts that several threads work
// on at once, the calling thread among them.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tarnwick {

// A WebAssembly build without threads can start none: there a thread asked
// for would never run, and waiting for it would never end.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsToBeHad = false;
#else
inline constexpr bool kThreadsToBeHad = true;
#endif

// Up to `threads` threads in all, the calling thread among them, that run
// one piece of work together as often as asked. The others start the first
// time work is run, so a step that never needs them starts none, and stay
// until the object goes; fewer run where fewer can be started (none but the
// calling thread where kThreadsToBeHad is false), so work takes its share
// from what is left rather than by its number.
class WorkerThreads {
public:
    explicit WorkerThreads(int threads);
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;
    ~WorkerThreads();

    // Runs work(t) on every thread at once, t = 0 on the calling thread, and
    // returns when all have returned, rethrowing the first exception one of
    // them threw.
    void Run(const std::function<void(int thread)>& work);

private:
    // Runs each round's work after round `done`.
    void Serve(int thread, std::uint64_t done);

    const int wanted_;
    std::vector<std::thread> others_;
    std::mutex mutex_;
    std::condition_variable started_;
    std::condition_variable finished_;
    const std::function<void(int)>* work_ = nullptr;
    std::uint64_t round_ = 0; // how many times work was handed out
    int running_ = 0;         // the other threads still on this round's work
    bool ending_ = false;
    std::exception_ptr error_;
};

// Calls work(part) once for each part 0 .. parts - 1, each thread taking the
// next part not yet taken; on the calling thread alone when there is one
// part. Returns when every part is done, and rethrows the first exception a
// part threw once the others have stopped.
void ForEachPart(WorkerThreads& threads, std::size_t parts, const std::function<void(std::size_t part)>& work);

} // namespace tarnwick
