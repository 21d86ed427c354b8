// CliPerson: the person-facing interface of the command line. No one is there
// to answer, so every box is printed on stderr and answered so that the
// command stops with the error rather than waits or guesses.
#pragma once

#include "Console.h"
#include "Person.h"

#include <string>

namespace tarnwick::cli {

class CliPerson : public Person {
public:
    // inventoryShownAs: how the command line named the inventory being read,
    // used in place of its bare file name in error lines.
    explicit CliPerson(Console& console, std::string inventoryShownAs = {});

    // Prints "tarnwick: TITLE (answered X): TEXT" and answers Cancel where the
    // box offers it (OK/Cancel), else No, so that a missing file stops the run
    // and a disk error is passed on to the caller.
    Answer ShowMessage(const std::string& text, const std::string& title, MessageStyle style) override;
    // Prints "FILE:LINE: symbol 'X' can't be used: REASON".
    void ShowErrorWindow(const UnusableSymbolReport& report) override;
    void SetPointer(Pointer) override {}
    // The folder of the running executable.
    std::string ProgramFolder() const override;

private:
    Console& console_;
    std::string inventoryShownAs_;
};

// The folder of the running executable ("." when the system won't tell).
std::string ExecutableFolder();

} // namespace tarnwick::cli
