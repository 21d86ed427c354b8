#include "support/ScriptedPerson.h"

#include <gtest/gtest.h>

namespace tarnwick::test {

Answer ScriptedPerson::ShowMessage(const std::string& text, const std::string& title, MessageStyle style) {
    messages.push_back({text, title, style});
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected message box \"" << title << "\": " << text;
        return Answer::Cancel;
    }
    const Answer answer = answers_.front();
    answers_.pop_front();
    if (!Offers(style.buttons, answer))
        ADD_FAILURE() << "the script answers a button that the box \"" << title << "\" does not offer";
    return answer;
}

void ScriptedPerson::ShowErrorWindow(const UnusableSymbolReport& report) {
    errorWindows.push_back(report);
}

} // namespace tarnwick::test
