// tarnwick-gui [INVENTORY]: the desktop program. Its tables are read from its
// own folder, or an installed program's from share/tarnwick; an inventory
// given on the command line (as a file manager's "Open with" passes it) is
// opened without the chooser.
#include "MainWindow.h"
#include "QtPerson.h"

#include <QApplication>
#include <QCommandLineParser>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QObject::tr("Natural classes and phone similarities of a phoneme inventory."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("INVENTORY"),
                                 QObject::tr("The inventory (.inv) to open; without it, a chooser asks for one."),
                                 QStringLiteral("[INVENTORY]"));
    parser.process(app);
    if (parser.positionalArguments().size() > 1) {
        std::fputs(qPrintable(QObject::tr("tarnwick-gui: one inventory at most\n") + parser.helpText()), stderr);
        return 2;
    }
    const QString inventory = parser.positionalArguments().value(0);

    const QString programFolder = QCoreApplication::applicationDirPath();
    tarnwick::gui::QtPerson person(programFolder);
    tarnwick::gui::MainWindow mainWindow(programFolder, person);
    if (!mainWindow.StartUp(inventory))
        return mainWindow.ExitCode();
    const int exitCode = QApplication::exec();
    return mainWindow.ExitCode() != 0 ? mainWindow.ExitCode() : exitCode;
}
