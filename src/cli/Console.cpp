/*
 * Serialises the worker threads' output behind one mutex and keeps at most one status line on a
 * terminal's stderr. Status draws that line without a line end, and every Out or Err clears it
 * first, so a whole line never lands after the status text. The status stays gone until the next
 * Status call draws it again.
 */
#include "Console.h"

#include <sys/ioctl.h>
#include <unistd.h>

namespace tarnwick::cli {
namespace {

// Back to the start of the line and clear it.
constexpr std::string_view kClearLine = "\r\x1b[K";

} // namespace

Console::Console(std::ostream& out, std::ostream& err, bool errIsTerminal)
    : out_(out), err_(err), errIsTerminal_(errIsTerminal) {}

void Console::Out(std::string_view line) {
    std::lock_guard lock(mutex_);
    ClearStatusLocked(); // out may share the terminal
    out_ << line << '\n';
    out_.flush();
}

void Console::Err(std::string_view line) {
    std::lock_guard lock(mutex_);
    ClearStatusLocked();
    err_ << line << '\n';
    err_.flush();
}

void Console::Message(std::string_view text) {
    Err(std::string(kProgramName) + ": " + std::string(text));
}

int Console::ErrWidth() const {
    winsize size{};
    // ioctl asks about the process's standard error, not err_, and it is only consulted when err
    // was marked as a terminal.
    if (errIsTerminal_ && ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    return 80;
}

void Console::Status(std::string_view text) {
    if (!errIsTerminal_)
        return;
    std::lock_guard lock(mutex_);
    err_ << kClearLine << text;
    err_.flush();
    statusShown_ = true;
}

void Console::ClearStatus() {
    std::lock_guard lock(mutex_);
    ClearStatusLocked();
}

void Console::ClearStatusLocked() {
    if (!statusShown_)
        return;
    err_ << kClearLine;
    err_.flush();
    statusShown_ = false;
}

} // namespace tarnwick::cli
