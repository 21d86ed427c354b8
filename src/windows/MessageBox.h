// MessageBox: the modal message box of the person-facing interface, with its
// button sets, icons and returned buttons given by number.
#pragma once

#include <QString>

class QWidget;

namespace tarnwick::gui {

// Shows a modal box. style is a button set (0 OK, 1 OK and Cancel, 2 Abort,
// Retry and Ignore, 3 Yes, No and Cancel, 4 Yes and No, 5 Retry and Cancel)
// plus an icon (16 stop, 32 question, 48 exclamation, 64 information) plus
// 256 or 512 to make the second or third button the default. Returns the
// button pressed: OK 1, Cancel 2, Abort 3, Retry 4, Ignore 5, Yes 6, No 7.
// Escape and the close button answer Cancel in the sets that have it, OK in
// the OK-only box, and do nothing in the others.
int ShowMessageBox(const QString& text, const QString& title, int style, QWidget* parent = nullptr);

} // namespace tarnwick::gui
