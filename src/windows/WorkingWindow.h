// WorkingWindow: the progress window shown while a calculation runs. Its
// title is its only content.
#pragma once

#include <QWidget>

class QCloseEvent;

namespace tarnwick::gui {

class WorkingWindow : public QWidget {
    Q_OBJECT

public:
    // owner keeps the window off the task bar and on top of it.
    explicit WorkingWindow(QWidget* owner);

protected:
    // No control box: the program alone takes the window away.
    void closeEvent(QCloseEvent* event) override;
};

} // namespace tarnwick::gui
