/*
 * Builds ModalScript steps as lambdas that act on the modal window the script hands them. They
 * read or press a message box, note the symbol label of the "Error!" window, or double-click an
 * inventory in the chooser. Read and Press cast the widget to QMessageBox, so they suit only steps
 * bound to message box titles.
 */
#include "ScriptSteps.h"

#include "Fixtures.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

namespace tarnwick::gui::test {

BoxSeen Read(QWidget* box) {
    auto* messageBox = qobject_cast<QMessageBox*>(box);
    return {messageBox->text(), messageBox->standardButtons(), messageBox->icon()};
}

void Press(QWidget* box, QMessageBox::StandardButton button) {
    qobject_cast<QMessageBox*>(box)->button(button)->click();
}

ModalScript::Step PressButton(QMessageBox::StandardButton button) {
    return [button](QWidget* box) { Press(box, button); };
}

ModalScript::Step ReadThenPress(BoxSeen& seen, QMessageBox::StandardButton button) {
    // seen is captured by reference, so it must outlive the step; the box is read before the
    // press, while it still shows its text.
    return [&seen, button](QWidget* box) {
        seen = Read(box);
        Press(box, button);
    };
}

ModalScript::Step NoteSymbolThenOk(QStringList& symbols) {
    return [&symbols](QWidget* window) {
        symbols << Child<QLabel>(window, "Label2")->text();
        Child<QPushButton>(window, "Command1")->click();
    };
}

ModalScript::Step OpenInventory(const QString& file, const QString& subfolder) {
    // Captures by value, so the step keeps its own copies of file and subfolder; an empty
    // subfolder, the default, leaves the chooser in its open folder.
    return [=](QWidget* chooser) {
        if (!subfolder.isEmpty())
            DoubleClickFolder(Child<QTreeWidget>(chooser, "Dir1"), subfolder);
        DoubleClickItem(Child<QListWidget>(chooser, "File1"), file);
    };
}

} // namespace tarnwick::gui::test
