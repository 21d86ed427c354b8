#include "QtPerson.h"

#include "CoreText.h"
#include "ErrorMessageWindow.h"
#include "MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>

namespace tarnwick::gui {

QtPerson::QtPerson(QString programFolder) : programFolder_(std::move(programFolder)) {}

QtPerson::~QtPerson() = default;

Answer QtPerson::ShowMessage(const std::string& text, const std::string& title, MessageStyle style) {
    return ShowMessageBox(ForDisplay(text), FromCoreText(title), style, QApplication::activeWindow());
}

void QtPerson::ShowErrorWindow(const UnusableSymbolReport& report) {
    if (!errorWindow_)
        errorWindow_ = std::make_unique<ErrorMessageWindow>();
    errorWindow_->SetReport(FromCoreText(report.symbol), ForDisplay(report.explanation));
    errorWindow_->exec();
}

void QtPerson::SetPointer(Pointer pointer) {
    // Keep at most one override on Qt's stack, so that one call to the default
    // pointer always ends the hourglass, however often it was set.
    if (pointer == Pointer::Hourglass) {
        if (QGuiApplication::overrideCursor() != nullptr)
            QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

std::string QtPerson::ProgramFolder() const {
    return ToCoreFileName(QDir::toNativeSeparators(programFolder_));
}

} // namespace tarnwick::gui
