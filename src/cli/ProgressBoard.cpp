#include "ProgressBoard.h"

#include "text/TextCodec.h"

namespace tarnwick::cli {
namespace {

using namespace std::chrono_literals;

constexpr auto kQuietStart = 1s; // shorter runs show no progress at all
constexpr auto kRedraw = 100ms;
constexpr int kBarWidth = 20;

std::string Bar(long long done, long long total) {
    const long long filled = total > 0 ? done * kBarWidth / total : kBarWidth;
    const long long percent = total > 0 ? done * 100 / total : 100;
    return "[" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(kBarWidth - filled), ' ') + "] " + std::to_string(percent) + "%";
}

std::string JobText(const JobProgress& job) {
    if (job.phones < 0)
        return job.name + ": reading";
    const Progress& p = job.progress;
    if (p.stage == Progress::Stage::Table)
        return job.name + ": pairs " + Bar(p.pairsDone, p.pairsTotal);
    std::string text = job.name + ": " + std::to_string(job.phones) + " phones";
    if (p.size > 0)
        text += ", size " + std::to_string(p.size) + ", " + std::to_string(p.classes) + " classes";
    return text;
}

std::string CutTo(const std::string& text, int width) {
    const std::u32string characters = CodePoints(text);
    if (width < 1 || characters.size() < static_cast<std::size_t>(width))
        return text;
    return ToUtf8(std::u32string_view(characters).substr(0, static_cast<std::size_t>(width - 1)));
}

} // namespace

std::string ProgressLine(const std::vector<JobProgress>& jobs, int done, int width) {
    std::string line;
    if (jobs.size() > 1)
        line = "[" + std::to_string(done) + "/" + std::to_string(jobs.size()) + "]";
    for (const JobProgress& job : jobs)
        if (job.running)
            line += (line.empty() ? "" : line.back() == ']' ? " " : " | ") + JobText(job);
    return CutTo(line, width);
}

ProgressBoard::ProgressBoard(Console& console, std::size_t inventories, bool shown)
    : console_(console), jobs_(inventories) {
    if (shown && console.ErrIsTerminal())
        ticker_ = std::thread([this] { Tick(); });
}

ProgressBoard::~ProgressBoard() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (ticker_.joinable()) {
        ticker_.join();
        console_.ClearStatus();
    }
}

void ProgressBoard::Started(std::size_t job, std::string name) {
    std::lock_guard lock(mutex_);
    jobs_[job].name = std::move(name);
    jobs_[job].running = true;
}

void ProgressBoard::PhonesLoaded(std::size_t job, int phones) {
    std::lock_guard lock(mutex_);
    jobs_[job].phones = phones;
}

void ProgressBoard::Update(std::size_t job, const Progress& progress) {
    std::lock_guard lock(mutex_);
    jobs_[job].progress = progress;
}

void ProgressBoard::Finished(std::size_t job) {
    std::lock_guard lock(mutex_);
    jobs_[job].running = false;
    ++done_;
}

void ProgressBoard::Tick() {
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kRedraw, [this] { return stopping_; })) {
        if (std::chrono::steady_clock::now() - start_ < kQuietStart)
            continue;
        const std::string line = ProgressLine(jobs_, done_, console_.ErrWidth());
        lock.unlock();
        console_.Status(line);
        lock.lock();
    }
}

} // namespace tarnwick::cli
