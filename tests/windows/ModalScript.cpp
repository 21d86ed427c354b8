#include "ModalScript.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMetaObject>

#include <exception>

namespace tarnwick::gui::test {

ModalScript::ModalScript() {
    QApplication::instance()->installEventFilter(this);
}

ModalScript::~ModalScript() {
    QApplication::instance()->removeEventFilter(this);
}

ModalScript& ModalScript::On(const QString& title, Step step) {
    steps_.push_back({title, std::move(step)});
    return *this;
}

ModalScript& ModalScript::Pass(const QString& title) {
    passed_ << title;
    return *this;
}

bool ModalScript::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->isModal()) {
            seen_ << widget->windowTitle();
            // Queued: a modal window's own event loop runs the step, once the
            // window is up and its caller is waiting for it.
            QMetaObject::invokeMethod(
                this, [this, window = QPointer<QWidget>(widget)] { Handle(window); }, Qt::QueuedConnection);
        }
    }
    return QObject::eventFilter(watched, event);
}

namespace {

void Close(const QPointer<QWidget>& window) {
    if (window.isNull() || !window->isVisible())
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window.data()))
        dialog->done(QDialog::Rejected);
    else
        window->hide();
}

} // namespace

void ModalScript::Handle(const QPointer<QWidget>& window) {
    if (window.isNull() || !window->isVisible())
        return;
    const QString title = window->windowTitle();
    if (passed_.contains(title))
        return;
    if (steps_.empty() || steps_.front().title != title) {
        unexpected_ << title;
        Close(window);
        return;
    }
    const Step step = std::move(steps_.front().step);
    steps_.pop_front();
    try {
        step(window.data());
    } catch (const std::exception& error) {
        // Nothing may be thrown through the window's event loop.
        unexpected_ << title + QStringLiteral(": ") + QString::fromStdString(error.what());
    }
    if (!window.isNull() && window->isVisible() && window->isModal()) {
        unexpected_ << title + QStringLiteral(": still open after its step");
        Close(window);
    }
}

} // namespace tarnwick::gui::test
