#include "CliPerson.h"

#include "TextCodec.h"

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

// Cancel where the box offers OK and Cancel, else No.
Answer CommandLineAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel:
        return Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::No;
    case Buttons::Ok:
        break;
    }
    return Answer::Ok;
}

} // namespace

CliPerson::CliPerson(Console& console, std::string inventoryShownAs)
    : console_(console), inventoryShownAs_(std::move(inventoryShownAs)) {}

Answer CliPerson::ShowMessage(const std::string& text, const std::string& title, MessageStyle style) {
    const Answer answer = CommandLineAnswer(style.buttons);
    console_.Message(title + " (answered " + AnswerName(answer) + "): " + Indented(text));
    return answer;
}

void CliPerson::ShowErrorWindow(const UnusableSymbolReport& report) {
    std::string where = inventoryShownAs_.empty() ? report.place.fileName : inventoryShownAs_;
    if (report.place.line > 0)
        where += ":" + std::to_string(report.place.line);
    console_.Err(where + ": symbol " + QuotedForMessage(report.symbol) + " can't be used: " + report.reason);
}

std::string CliPerson::ProgramFolder() const {
    return ExecutableFolder();
}

std::string ExecutableFolder() {
    std::error_code failed;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", failed);
    return failed ? std::string(".") : program.parent_path().string();
}

} // namespace tarnwick::cli
