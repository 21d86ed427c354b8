// tarnwick-gui: the desktop program. Its tables are read from its own folder.
#include "MainWindow.h"
#include "QtPerson.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QString programFolder = QCoreApplication::applicationDirPath();
    tarnwick::gui::QtPerson person(programFolder);
    tarnwick::gui::MainWindow frmMain(programFolder, person);
    if (!frmMain.Form_Load())
        return frmMain.ExitCode();
    const int exitCode = QApplication::exec();
    return frmMain.ExitCode() != 0 ? frmMain.ExitCode() : exitCode;
}
