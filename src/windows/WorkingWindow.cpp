#include "WorkingWindow.h"

#include "ObjectNames.h"
#include "Twips.h"

#include <QCloseEvent>

namespace tarnwick::gui {

WorkingWindow::WorkingWindow(QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(names::kWorkingWindow);
    setFixedSize(TwipsSize(4680, 3195));
    // While it is up the other windows take no input, as they would not
    // while the calculation held up the program's only thread.
    setWindowModality(Qt::ApplicationModal);
}

void WorkingWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
}

} // namespace tarnwick::gui
