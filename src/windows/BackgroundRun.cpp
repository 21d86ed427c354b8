#include "BackgroundRun.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>

#include <atomic>
#include <thread>

namespace tarnwick::gui {

std::exception_ptr RunInBackground(const std::function<void()>& job) {
    QEventLoop loop;
    std::exception_ptr failure;
    std::atomic<bool> ended = false;
    std::thread worker([&] {
        try {
            job();
        } catch (...) {
            failure = std::current_exception();
        }
        ended = true;
        // Queued: the loop may not be running yet, and then quits as soon as it is.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // Joining before the job has ended would block the questions it waits on,
    // so events go on being handled if something else made the loop quit
    // early (a loop refuses to start once the application is quitting).
    while (!ended) {
        loop.exec();
        if (!ended)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    worker.join();
    return failure;
}

std::string MessageOf(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return "The calculation stopped with an unknown error.";
    }
}

} // namespace tarnwick::gui
