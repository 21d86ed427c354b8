// BackgroundRun: a long job on a worker thread while the GUI thread keeps
// handling events, so windows repaint and questions from the job get shown.
#pragma once

#include <exception>
#include <functional>
#include <string>

namespace tarnwick::gui {

// Runs job on a new thread and returns when it has ended, with what it threw
// (null when it ended normally). The calling thread's event loop turns in the
// meantime; keep input away from windows that must not react (a modal window).
std::exception_ptr RunInBackground(const std::function<void()>& job);

// The message of a thrown exception, for showing to a person.
std::string MessageOf(const std::exception_ptr& failure);

} // namespace tarnwick::gui
