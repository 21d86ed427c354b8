// Person: what the core needs from the person using the program (message
// boxes, the "Error!" window, the screen-wide pointer) and the program's own
// folder. The desktop program answers with real windows, the command line on
// stderr, tests with scripted answers.
#pragma once

#include <string>

namespace tarnwick {

// The buttons a message box offers.
enum class Buttons { Ok, OkCancel, YesNoCancel, YesNo };

enum class Icon { None, Exclamation, Information };

struct MessageStyle {
    Buttons buttons = Buttons::Ok;
    Icon icon = Icon::None;
    friend bool operator==(const MessageStyle&, const MessageStyle&) = default;
};

// The button a message box returns.
enum class Answer { Ok, Cancel, Abort, Retry, Ignore, Yes, No };

// True when a box with these buttons can return this answer. Escape and the
// close button count as Cancel, so only boxes with a Cancel button return it.
bool Offers(Buttons buttons, Answer answer);

enum class Pointer { Default, Hourglass };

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

class Person {
public:
    virtual ~Person() = default;

    // Shows a modal message box; returns the button pressed.
    virtual Answer ShowMessage(const std::string& text, const std::string& title, MessageStyle style) = 0;
    // Shows the "Error!" window modally and returns when the person has closed it.
    virtual void ShowErrorWindow(const UnusableSymbolReport& report) = 0;
    virtual void SetPointer(Pointer pointer) = 0;
    // The folder the program runs from, as the platform gives it.
    virtual std::string ProgramFolder() const = 0;
};

} // namespace tarnwick
