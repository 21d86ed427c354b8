/*
 * Gives the command line's unattended person its output. The constructor hands the executable's
 * folder to UnattendedPerson, and each answered box comes back through Answered, which prints
 * title, answer and text as one stderr message.
 */
#include "CliPerson.h"

#include <filesystem>

namespace tarnwick::cli {
namespace {

const char* AnswerName(Answer answer) {
    switch (answer) {
    case Answer::Cancel:
        return "Cancel";
    case Answer::No:
        return "No";
    default:
        return "OK";
    }
}

// The box's lines as one message: blank lines dropped, the rest indented.
std::string Indented(const std::string& text) {
    std::string result;
    std::size_t start = 0;
    // Start may equal text.size(), so a last line without a line end is still read, and \r\n
    // counts as one break. For example "A\r\n\r\nB" gives "A", a newline, then "  B".
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        if (end > start)
            result += (result.empty() ? "" : "\n  ") + text.substr(start, end - start);
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return result;
}

} // namespace

CliPerson::CliPerson(Console& console) : UnattendedPerson(ExecutableFolder()), console_(console) {}

void CliPerson::Answered(const std::string& text, const std::string& title, Answer answer) {
    console_.Message(title + " (answered " + AnswerName(answer) + "): " + Indented(text));
}

std::string ExecutableFolder() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::string(".") : program.parent_path().string();
}

} // namespace tarnwick::cli
