// ModalScript: answers the modal windows a test sets off, in the order they
// are expected, by title. A window that comes out of turn is noted and
// closed, so a test fails instead of hanging.
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <functional>

namespace tarnwick::gui::test {

class ModalScript : public QObject {
    Q_OBJECT

public:
    // Acts on the window; it must close the window, or do what closes it.
    using Step = std::function<void(QWidget* window)>;

    ModalScript();
    ~ModalScript() override;

    // The next modal window must have this title; step runs once it is up.
    ModalScript& On(const QString& title, Step step);
    // Modal windows with this title may come and go at any time (a progress window).
    ModalScript& Pass(const QString& title);

    bool Finished() const { return steps_.empty(); }
    // Titles of every modal window shown, in order.
    const QStringList& Seen() const { return seen_; }
    // Titles of the windows no step expected, and of those whose step threw.
    const QStringList& Unexpected() const { return unexpected_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Expected {
        QString title;
        Step step;
    };
    void Handle(const QPointer<QWidget>& window);

    std::deque<Expected> steps_;
    QStringList passed_;
    QStringList seen_;
    QStringList unexpected_;
};

// Widgets of a window by object name.
template <class T> T* Child(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

} // namespace tarnwick::gui::test

// Every window the script expected came, and no other.
#define VERIFY_SCRIPT_PLAYED(script)                                                                                   \
    do {                                                                                                               \
        QVERIFY2((script).Unexpected().isEmpty(), qPrintable((script).Unexpected().join(QStringLiteral(" | "))));      \
        QVERIFY2((script).Finished(), "an expected window never came");                                                \
    } while (false)
