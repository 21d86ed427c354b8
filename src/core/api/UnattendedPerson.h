// UnattendedPerson: the person of every front end with nobody at hand to
// answer a box (the command line, Python, R, a browser page, tests of those):
// one answer policy for every box, and a record of what it was told.
#pragma once

#include "base/Person.h"

#include <string>
#include <vector>

namespace tarnwick {

// The policy: never retry, never go on past a problem. A box that offers No
// gets No, so a disk error passes on to the caller as the error it is ("the
// disk is full"); an OK/Cancel box gets Cancel, so a missing required file is
// skipped and the caller says which file it could not go on without; a box
// with OK alone gets OK.
Answer UnattendedAnswer(Buttons buttons);

class UnattendedPerson : public Person {
public:
    // programFolder names the folder the front end runs from, as the "File
    // Message" box's text names it.
    explicit UnattendedPerson(std::string programFolder = {});

    Answer ShowMessage(const std::string& text, const std::string& title, MessageStyle style) override;
    void ShowErrorWindow(const UnusableSymbolReport& report) override;
    void SetPointer(Pointer) override {}
    std::string ProgramFolder() const override { return programFolder_; }

    // The symbols reported as unusable, in order.
    const std::vector<UnusableSymbolReport>& Unusable() const { return unusable_; }

protected:
    // Hooks for a front end that shows what happened as it happens (the
    // command line prints both); the record is kept either way.
    virtual void Answered(const std::string& /*text*/, const std::string& /*title*/, Answer /*answer*/) {}
    virtual void ReportedUnusable(const UnusableSymbolReport& /*report*/) {}

private:
    std::string programFolder_;
    std::vector<UnusableSymbolReport> unusable_;
};

} // namespace tarnwick
