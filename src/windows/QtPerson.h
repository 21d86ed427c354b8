// QtPerson: the person-facing interface answered with Qt windows — message
// boxes, the "Error!" window and the screen-wide pointer. Use it on the GUI
// thread only; GuiThreadPerson passes calls over from other threads.
#pragma once

#include "base/Person.h"

#include <QString>

#include <memory>

namespace tarnwick::gui {

class ErrorMessageWindow;

class QtPerson : public Person {
public:
    explicit QtPerson(QString programFolder);
    ~QtPerson() override;

    Answer ShowMessage(const std::string& text, const std::string& title, MessageStyle style) override;
    // Shows the "Error!" window modally, without an owner window.
    void ShowErrorWindow(const UnusableSymbolReport& report) override;
    // The hourglass shows over every window of the program.
    void SetPointer(Pointer pointer) override;
    // The program's folder in the platform's own notation.
    std::string ProgramFolder() const override;

private:
    QString programFolder_;
    std::unique_ptr<ErrorMessageWindow> errorWindow_; // made when first needed, then shown again
};

} // namespace tarnwick::gui
