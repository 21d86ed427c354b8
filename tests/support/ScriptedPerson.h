// ScriptedPerson: an Person for tests that answers message boxes from a
// script and records everything the core showed.
#pragma once

#include "base/Person.h"

#include <deque>
#include <string>
#include <vector>

namespace tarnwick::test {

struct ShownMessage {
    std::string text;
    std::string title;
    MessageStyle style;
};

class ScriptedPerson : public Person {
public:
    explicit ScriptedPerson(std::string programFolder = "/opt/tarnwick") : programFolder_(std::move(programFolder)) {}

    // Answers given to the next message boxes, in order. A box with no answer
    // left fails the test.
    // A scripted answer the box does not offer fails the test too.
    void WillAnswer(std::initializer_list<Answer> answers) { answers_.insert(answers_.end(), answers); }

    Answer ShowMessage(const std::string& text, const std::string& title, MessageStyle style) override;
    void ShowErrorWindow(const UnusableSymbolReport& report) override;
    void SetPointer(Pointer pointer) override { pointers.push_back(pointer); }
    std::string ProgramFolder() const override { return programFolder_; }

    std::vector<ShownMessage> messages;
    std::vector<UnusableSymbolReport> errorWindows;
    std::vector<Pointer> pointers; // every pointer set, in order

private:
    std::string programFolder_;
    std::deque<Answer> answers_;
};

} // namespace tarnwick::test
