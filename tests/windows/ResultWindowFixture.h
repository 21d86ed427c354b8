// ResultWindowFixture: what the tests of the result window share — a program
// folder with small inventories, the real main window under a modal script,
// start-up on an inventory followed by a calculation and Show Result, and a
// reader of the similarity table the run wrote.
#pragma once

#include "Fixtures.h"
#include "MainWindow.h"
#include "ModalScript.h"
#include "QtPerson.h"
#include "ResultWindow.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

namespace tarnwick::gui::test {

// The toy inventory's m with the ring below.
inline const QString kVoicelessM = QString::fromUtf8("m\xCC\xA5");

// A line of the similarity table: "p b 1/5 = 0.2".
struct TableLine {
    QString text;
    QString left;
    QString right;
    double ratio = 0;
};

QList<TableLine> ReadTable(const QString& path);

// The heat map's colour of a ratio.
QColor Heat(double ratio);

// The test classes derive from it and call Start from init and Finish from cleanup.
class ResultWindowFixture : public QObject {
protected:
    // A fresh program folder holding the toy chart and table, toy.inv,
    // three.inv and stops-and-vowels.inv, and a main window on it.
    void Start();
    // Fails the test when a window came that no step expected.
    void Finish();

    // The bundled chart and diacritic table in place of the toy ones.
    void UseBundledTables();
    // Start-up that opens inventory, from subfolder of the program's folder when one is named.
    bool StartedOn(const QString& inventory, const QString& subfolder = {});
    // That start-up, one calculation, then Show Result.
    ResultWindow* Calculated(const QString& inventory, const QString& subfolder = {});

    std::unique_ptr<ProgramFolder> programFolder_;
    QString folder_; // the program's folder, where the inventories are too
    std::unique_ptr<ModalScript> script_;
    std::unique_ptr<QtPerson> person_;
    std::unique_ptr<MainWindow> main_;
};

} // namespace tarnwick::gui::test
