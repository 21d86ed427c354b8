// ScriptedPerson: an Interaction for tests that answers message boxes from a
// script and records everything the core showed.
#pragma once

#include "Interaction.h"

#include <deque>
#include <string>
#include <vector>

namespace tarnwick::test {

struct ShownMessage {
    std::string text;
    std::string title;
    int style = 0;
};

class ScriptedPerson : public Interaction {
public:
    explicit ScriptedPerson(std::string programFolder = "/opt/tarnwick") : programFolder_(std::move(programFolder)) {}

    // Answers given to the next message boxes, in order. A box with no answer
    // left fails the test.
    void Answer(std::initializer_list<int> answers) { answers_.insert(answers_.end(), answers); }

    int ShowMessage(const std::string& text, const std::string& title, int style) override;
    void ShowErrorWindow(const UnusableSymbolReport& report) override;
    void SetPointer(int pointer) override { pointers.push_back(pointer); }
    std::string ProgramFolder() const override { return programFolder_; }

    std::vector<ShownMessage> messages;
    std::vector<UnusableSymbolReport> errorWindows;
    std::vector<int> pointers; // every pointer set, in order

private:
    std::string programFolder_;
    std::deque<int> answers_;
};

} // namespace tarnwick::test
