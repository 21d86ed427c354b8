// Interaction: what the core needs from a person (message boxes, the "Error!"
// window, the screen-wide pointer) and the program's own folder. The desktop
// program answers with real windows, the command line on stderr, tests with
// scripted answers.
#pragma once

#include <string>

namespace tarnwick {

// Message box styles: a button set plus an icon.
enum MessageStyle : int {
    MbOkCancel = 1,
    MbYesNoCancel = 3,
    MbYesNo = 4,
    MbExclamation = 48,
    MbInformation = 64,
};

// Buttons a message box returns.
enum MessageAnswer : int {
    IdOk = 1,
    IdCancel = 2,
    IdAbort = 3,
    IdRetry = 4,
    IdIgnore = 5,
    IdYes = 6,
    IdNo = 7,
};

enum Pointer : int {
    PointerDefault = 0,
    PointerHourglass = 11,
};

// Where a symbol stood in its file; line and column count from 1, 0 when unknown.
struct SourcePlace {
    std::string fileName;
    int line = 0;
    int column = 0;
};

// What the "Error!" window shows for a symbol that cannot be used, with the
// reason and place for front ends that print instead of showing a window.
struct UnusableSymbolReport {
    std::string symbol;      // shown unchanged in the window
    std::string explanation; // the four fixed lines, joined by CR LF
    std::string reason;      // e.g. "no base segment"
    SourcePlace place;
};

class Interaction {
public:
    virtual ~Interaction() = default;

    // Shows a modal message box; returns the button pressed (MessageAnswer).
    virtual int ShowMessage(const std::string& text, const std::string& title, int style) = 0;
    // Shows the "Error!" window modally and returns when the person has closed it.
    virtual void ShowErrorWindow(const UnusableSymbolReport& report) = 0;
    virtual void SetPointer(int pointer) = 0;
    // The folder the program runs from, as the platform gives it.
    virtual std::string ProgramFolder() const = 0;
};

} // namespace tarnwick
