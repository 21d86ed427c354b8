// QuietPerson: answers every box with Cancel and shows nothing, for fuzzing.
#pragma once

#include "Interaction.h"

namespace tarnwick::fuzz {

class QuietPerson : public Interaction {
public:
    int ShowMessage(const std::string&, const std::string&, int) override { return IdCancel; }
    void ShowErrorWindow(const UnusableSymbolReport&) override { ++errorWindows; }
    void SetPointer(int) override {}
    std::string ProgramFolder() const override { return "/nonexistent"; }

    int errorWindows = 0;
};

} // namespace tarnwick::fuzz
