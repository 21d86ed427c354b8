// tarnwick-gui: the desktop program. Its tables are read from its own folder.
#include "MainWindow.h"
#include "QtPerson.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString programFolder = QCoreApplication::applicationDirPath();
    tarnwick::gui::QtPerson person(programFolder);
    tarnwick::gui::MainWindow mainWindow(programFolder, person);
    if (!mainWindow.StartUp())
        return mainWindow.ExitCode();
    const int exitCode = QApplication::exec();
    return mainWindow.ExitCode() != 0 ? mainWindow.ExitCode() : exitCode;
}
