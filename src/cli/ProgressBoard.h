// ProgressBoard: how far the running calculations are, on the console's status
// line: shown once the command has run for a second, redrawn ten times a second.
#pragma once

#include "Console.h"
#include "calc/RunCalculation.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarnwick::cli {

struct JobProgress {
    std::string name;
    int phones = -1; // -1 while the inventory is read
    Progress progress;
    bool running = false;
};

// The status line: "[done/total] " when there are several inventories, then
// each running one ("xhosa.inv: 59 phones, size 3, 1234 classes" or
// "xhosa.inv: pairs [#####     ] 50%"), cut to width - 1 characters.
std::string ProgressLine(const std::vector<JobProgress>& jobs, int done, int width);

class ProgressBoard {
public:
    // Shows nothing unless shown is true and the console's err is a terminal.
    ProgressBoard(Console& console, std::size_t inventories, bool shown);
    ~ProgressBoard();
    ProgressBoard(const ProgressBoard&) = delete;
    ProgressBoard& operator=(const ProgressBoard&) = delete;

    // Calls from the workers, for inventory `job` (its place on the command line).
    void Started(std::size_t job, std::string name);
    void PhonesLoaded(std::size_t job, int phones);
    void Update(std::size_t job, const Progress& progress);
    void Finished(std::size_t job);

private:
    void Tick();

    Console& console_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<JobProgress> jobs_;
    int done_ = 0;
    bool stopping_ = false;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    std::thread ticker_;
};

} // namespace tarnwick::cli
