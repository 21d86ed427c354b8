#include "support/ScriptedPerson.h"

#include <gtest/gtest.h>

namespace tarnwick::test {

int ScriptedPerson::ShowMessage(const std::string& text, const std::string& title, int style) {
    messages.push_back({text, title, style});
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected message box \"" << title << "\": " << text;
        return IdCancel;
    }
    const int answer = answers_.front();
    answers_.pop_front();
    return answer;
}

void ScriptedPerson::ShowErrorWindow(const UnusableSymbolReport& report) {
    errorWindows.push_back(report);
}

} // namespace tarnwick::test
