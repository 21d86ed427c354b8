// Threads: the steps of one run split into parts that several threads work
// on at once, the calling thread among them.
#pragma once

#include <cstddef>
#include <functional>

namespace tarnwick {

// A WebAssembly build without threads can start none: there a thread asked
// for would never run, and waiting for it would never end.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsToBeHad = false;
#else
inline constexpr bool kThreadsToBeHad = true;
#endif

// Calls work(part) once for each part 0 .. parts - 1, on up to `threads`
// threads at once, each taking the next part not yet taken; on the calling
// thread alone when there is one thread or one part, or no thread can be
// started. Returns when every part is done, and rethrows the first exception
// a part threw once the others have stopped.
void ForEachPart(int threads, std::size_t parts, const std::function<void(std::size_t part)>& work);

// Parts made on up to `threads` threads and taken in their order on the
// calling thread: make(part, slot) writes part's result into slot
// (part % window), take(part, slot) reads it, part 0 first. At most `window`
// parts are made and not yet taken, so `window` slots hold them all, and a
// slot is made again only after it was taken. An exception from either stops
// the rest and is rethrown once every thread has stopped.
void MakeAndTakeInOrder(int threads, std::size_t parts, std::size_t window,
                        const std::function<void(std::size_t part, std::size_t slot)>& make,
                        const std::function<void(std::size_t part, std::size_t slot)>& take);

} // namespace tarnwick
