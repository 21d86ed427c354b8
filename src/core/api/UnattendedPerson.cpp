/*
 * Answers every box by the fixed policy without waiting, and records each unusable-symbol report
 * before passing it to the front end's hook.
 */
#include "api/UnattendedPerson.h"

namespace tarnwick {

Answer UnattendedAnswer(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel:
        return Answer::Cancel;
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        return Answer::No;
    case Buttons::Ok:
        break;
    }
    // Buttons::Ok, and any value outside the four, ends here with Ok.
    return Answer::Ok;
}

UnattendedPerson::UnattendedPerson(std::string programFolder) : programFolder_(std::move(programFolder)) {}

Answer UnattendedPerson::ShowMessage(const std::string& text, const std::string& title, MessageStyle style) {
    const Answer answer = UnattendedAnswer(style.buttons);
    Answered(text, title, answer);
    return answer;
}

void UnattendedPerson::ShowErrorWindow(const UnusableSymbolReport& report) {
    unusable_.push_back(report);
    ReportedUnusable(report);
}

} // namespace tarnwick
