/*
 * Forwards each Person call to the wrapped person on the thread that owns guiContext_, through
 * OnThreadOf. OnThreadOf runs the call at once when the caller is already on that thread;
 * otherwise it queues the call there and blocks until it has run. Results are written by the
 * lambda into a local captured by reference, which the caller can read afterwards because it
 * waited. An exception thrown on the GUI thread is carried back in an exception_ptr and thrown
 * again in the caller.
 */
#include "GuiThreadPerson.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <exception>
#include <functional>

namespace tarnwick::gui {
namespace {

// Runs call on the context's thread and waits for it; what it throws is
// thrown again here.
void OnThreadOf(QObject* context, const std::function<void()>& call) {
    // A blocking queued call made from the context's own thread would wait on itself, so here the
    // call runs directly.
    if (QThread::currentThread() == context->thread()) {
        call();
        return;
    }
    // An exception must not leave the queued lambda into the event loop, so it is caught there and
    // rethrown here.
    std::exception_ptr failure;
    QMetaObject::invokeMethod(
        context,
        [&] {
            try {
                call();
            } catch (...) {
                failure = std::current_exception();
            }
        },
        Qt::BlockingQueuedConnection);
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

// Without a context, the application object is used; it belongs to the thread that created it.
GuiThreadPerson::GuiThreadPerson(Person& person, QObject* guiContext)
    : person_(person), guiContext_(guiContext != nullptr ? guiContext : QCoreApplication::instance()) {}

Answer GuiThreadPerson::ShowMessage(const std::string& text, const std::string& title, MessageStyle style) {
    // Cancel is only a starting value: the call overwrites it, or it throws, and the rethrow means
    // this value is never returned.
    Answer answer = Answer::Cancel;
    OnThreadOf(guiContext_, [&] { answer = person_.ShowMessage(text, title, style); });
    return answer;
}

void GuiThreadPerson::ShowErrorWindow(const UnusableSymbolReport& report) {
    OnThreadOf(guiContext_, [&] { person_.ShowErrorWindow(report); });
}

void GuiThreadPerson::SetPointer(Pointer pointer) {
    OnThreadOf(guiContext_, [&] { person_.SetPointer(pointer); });
}

std::string GuiThreadPerson::ProgramFolder() const {
    std::string folder;
    OnThreadOf(guiContext_, [&] { folder = person_.ProgramFolder(); });
    return folder;
}

} // namespace tarnwick::gui
