// GuiThreadPerson: passes each call of the person-facing interface to a person
// on the GUI thread and waits for the answer, so that a calculation running on
// a worker thread can still ask its questions in windows.
#pragma once

#include "Interaction.h"

class QObject;

namespace tarnwick::gui {

class GuiThreadPerson : public Interaction {
public:
    // guiContext lives on the GUI thread (the application object by default).
    explicit GuiThreadPerson(Interaction& person, QObject* guiContext = nullptr);

    int ShowMessage(const std::string& text, const std::string& title, int style) override;
    void ShowErrorWindow(const UnusableSymbolReport& report) override;
    void SetPointer(int pointer) override;
    std::string ProgramFolder() const override;

private:
    Interaction& person_;
    QObject* guiContext_;
};

} // namespace tarnwick::gui
