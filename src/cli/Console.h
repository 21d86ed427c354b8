// Console: the command line's output streams, shared by the worker threads, and
// the one status line that a progress display keeps at the foot of a terminal.
#pragma once

#include <mutex>
#include <ostream>
#include <string>
#include <string_view>

namespace tarnwick::cli {

// How the program names itself: in its usage line and before its own messages.
inline constexpr std::string_view kProgramName = "tarnwick";

class Console {
public:
    // errIsTerminal: err shows on a terminal, so a status line can be drawn there.
    Console(std::ostream& out, std::ostream& err, bool errIsTerminal);

    // Whole lines; a line end is added. Safe to call from any thread.
    void Out(std::string_view line);
    void Err(std::string_view line);
    // The program's own message on err, after its name: "tarnwick: TEXT".
    void Message(std::string_view text);

    bool ErrIsTerminal() const { return errIsTerminal_; }
    // Columns of the terminal err shows on; 80 when it can't be told.
    int ErrWidth() const;

    // Replaces the status line with text (a terminal only); error lines are
    // written above it.
    void Status(std::string_view text);
    void ClearStatus();

private:
    void ClearStatusLocked();

    std::mutex mutex_;
    std::ostream& out_;
    std::ostream& err_;
    bool errIsTerminal_;
    bool statusShown_ = false;
};

} // namespace tarnwick::cli
