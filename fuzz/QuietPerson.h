// QuietPerson: answers every box with Cancel and shows nothing, for fuzzing.
#pragma once

#include "Person.h"

namespace tarnwick::fuzz {

class QuietPerson : public Person {
public:
    Answer ShowMessage(const std::string&, const std::string&, MessageStyle) override { return Answer::Cancel; }
    void ShowErrorWindow(const UnusableSymbolReport&) override { ++errorWindows; }
    void SetPointer(Pointer) override {}
    std::string ProgramFolder() const override { return "/nonexistent"; }

    int errorWindows = 0;
};

} // namespace tarnwick::fuzz
