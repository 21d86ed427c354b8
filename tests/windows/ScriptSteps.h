// ScriptSteps: ready-made ModalScript steps for the windows the tests meet —
// a message box read and answered, the "Error!" window noted and closed, an
// inventory opened in the chooser.
#pragma once

#include "ModalScript.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace tarnwick::gui::test {

// What a message box showed.
struct BoxSeen {
    QString text;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

BoxSeen Read(QWidget* box);
void Press(QWidget* box, QMessageBox::StandardButton button);

ModalScript::Step PressButton(QMessageBox::StandardButton button);
ModalScript::Step ReadThenPress(BoxSeen& seen, QMessageBox::StandardButton button);

// Adds the symbol the "Error!" window shows to symbols, then presses its OK.
ModalScript::Step NoteSymbolThenOk(QStringList& symbols);

// Opens file in the chooser by a double-click, from subfolder of the open
// folder when one is named.
ModalScript::Step OpenInventory(const QString& file, const QString& subfolder = {});

} // namespace tarnwick::gui::test
