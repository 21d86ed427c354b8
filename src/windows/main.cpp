// tarnwick-gui [--chart NAME] [--features F] [--diacritics D] [INVENTORY]:
// the desktop program. Its tables are read from its own folder, then from
// $TARNWICK_DATA, then an installed program's share/tarnwick; an inventory
// given on the command line (as a file manager's "Open with" passes it) is
// opened without the chooser.
#include "CoreText.h"
#include "MainWindow.h"
#include "QtPerson.h"

#include "tables/TablePlaces.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QObject::tr("Natural classes and phone similarities of a phoneme inventory."));
    parser.addHelpOption();
    const QCommandLineOption chart(QStringLiteral("chart"),
                                   QObject::tr("Bundled feature chart, with its diacritic table: %1 (default: %2).")
                                       .arg(QString::fromStdString(tarnwick::Listed(tarnwick::BundledChartNames())),
                                            QString::fromUtf8(tarnwick::kDefaultChart)),
                                   QStringLiteral("NAME"), QString::fromUtf8(tarnwick::kDefaultChart));
    const QCommandLineOption features(QStringLiteral("features"),
                                      QObject::tr("Feature chart (default: the bundled chart's)."),
                                      QStringLiteral("FILE"));
    const QCommandLineOption diacritics(QStringLiteral("diacritics"),
                                        QObject::tr("Diacritic table (default: the bundled chart's table)."),
                                        QStringLiteral("FILE"));
    parser.addOptions({chart, features, diacritics});
    parser.addPositionalArgument(QStringLiteral("INVENTORY"),
                                 QObject::tr("The inventory (.inv) to open; without it, a chooser asks for one."),
                                 QStringLiteral("[INVENTORY]"));
    parser.process(app);
    if (parser.positionalArguments().size() > 1) {
        std::fputs(qPrintable(QObject::tr("tarnwick-gui: one inventory at most\n") + parser.helpText()), stderr);
        return 2;
    }
    const QString inventory = parser.positionalArguments().value(0);
    tarnwick::TableChoice choice;
    choice.chart = parser.value(chart).toStdString();
    const auto names = tarnwick::BundledChartNames();
    if (std::find(names.begin(), names.end(), choice.chart) == names.end()) {
        std::fputs(qPrintable(QObject::tr("tarnwick-gui: there is no bundled chart called '%1' (the charts: %2)\n")
                                  .arg(parser.value(chart), QString::fromStdString(tarnwick::Listed(names)))),
                   stderr);
        return 2;
    }
    // Named before start-up makes the program's folder current.
    if (parser.isSet(features))
        choice.features = tarnwick::InputSource::File(
            tarnwick::gui::ToCoreFileName(QFileInfo(parser.value(features)).absoluteFilePath()));
    if (parser.isSet(diacritics))
        choice.diacritics = tarnwick::InputSource::File(
            tarnwick::gui::ToCoreFileName(QFileInfo(parser.value(diacritics)).absoluteFilePath()));

    const QString programFolder = QCoreApplication::applicationDirPath();
    tarnwick::gui::QtPerson person(programFolder);
    tarnwick::gui::MainWindow mainWindow(programFolder, person);
    if (!mainWindow.StartUp(inventory, choice))
        return mainWindow.ExitCode();
    const int exitCode = QApplication::exec();
    return mainWindow.ExitCode() != 0 ? mainWindow.ExitCode() : exitCode;
}
