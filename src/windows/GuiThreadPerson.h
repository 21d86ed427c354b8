// GuiThreadPerson: passes each call of the person-facing interface to a person
// on the GUI thread and waits for the answer, so that a calculation running on
// a worker thread can still ask its questions in windows.
#pragma once

#include "base/Person.h"

class QObject;

namespace tarnwick::gui {

class GuiThreadPerson : public Person {
public:
    // guiContext lives on the GUI thread (the application object by default).
    explicit GuiThreadPerson(Person& person, QObject* guiContext = nullptr);

    Answer ShowMessage(const std::string& text, const std::string& title, MessageStyle style) override;
    void ShowErrorWindow(const UnusableSymbolReport& report) override;
    void SetPointer(Pointer pointer) override;
    std::string ProgramFolder() const override;

private:
    Person& person_;
    QObject* guiContext_;
};

} // namespace tarnwick::gui
