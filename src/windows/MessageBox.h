// MessageBox: the modal message box of the person-facing interface.
#pragma once

#include "base/Person.h"

#include <QString>

class QWidget;

namespace tarnwick::gui {

// The title of the program's error boxes.
inline constexpr const char* kErrorTitle = "Tarnwick";

// Shows a modal box with the first button as the default and returns the
// button pressed. Escape and the close button answer Cancel in the sets that
// have it, OK in the OK-only box, and do nothing in the others.
Answer ShowMessageBox(const QString& text, const QString& title, MessageStyle style, QWidget* parent = nullptr);

} // namespace tarnwick::gui
