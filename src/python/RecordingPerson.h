// RecordingPerson: the person-facing interface of the Python module. Nobody is
// asked anything: symbols that can't be used are kept for the result, and a
// box is answered Cancel where it offers Cancel, else No, so that a missing
// file or a disk error ends in an exception rather than a wait.
#pragma once

#include "Person.h"

#include <string>
#include <vector>

namespace tarnwick::python {

class RecordingPerson : public Person {
public:
    // packageFolder: where the module and its bundled tables are.
    explicit RecordingPerson(std::string packageFolder) : packageFolder_(std::move(packageFolder)) {}

    Answer ShowMessage(const std::string&, const std::string&, MessageStyle style) override;
    void ShowErrorWindow(const UnusableSymbolReport& report) override { unusable_.push_back(report); }
    void SetPointer(Pointer) override {}
    std::string ProgramFolder() const override { return packageFolder_; }

    // The symbols reported unusable, in the order reported.
    const std::vector<UnusableSymbolReport>& Unusable() const { return unusable_; }

private:
    std::string packageFolder_;
    std::vector<UnusableSymbolReport> unusable_;
};

} // namespace tarnwick::python
