// The program as a person meets it: start-up from the program's folder, the
// chooser, the calculation under the hourglass and the progress window, and
// the errors that end it. Every box and window is the real one.
#include "MainWindow.h"
#include "Fixtures.h"
#include "ModalScript.h"
#include "QtPerson.h"
#include "ScriptSteps.h"
#include "WindowTest.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <vector>

using namespace tarnwick;
using namespace tarnwick::gui;
using namespace tarnwick::gui::test;
using tarnwick::test::ScopedVariable;

namespace {

// The real windows, with a note of every pointer the program asks for.
class RecordingPerson : public QtPerson {
public:
    using QtPerson::QtPerson;
    // Records the pointer first, then passes it on, so the real cursor still changes and a test
    // can compare the whole sequence.
    void SetPointer(Pointer pointer) override {
        pointers.push_back(pointer);
        QtPerson::SetPointer(pointer);
    }
    // Every pointer asked for, in order; a test clears it before the part whose pointers it
    // compares.
    std::vector<Pointer> pointers;
};

// Title of the box that ends the program on an error; the script steps pick windows by their
// titles.
const QString kEndsWithError = QStringLiteral("Tarnwick");

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startUpLoadsTablesAndOpensTheChosenInventory();
    void missingTableAsksForIt_data();
    void missingTableAsksForIt();
    void tablesOutsideTheProgramFolder_data();
    void tablesOutsideTheProgramFolder();
    void unreadableChartEndsProgram_data();
    void unreadableChartEndsProgram();
    void diacriticTableOfAnotherChartEndsStartUp();
    void chartChosenByNameIsComputedWith();
    void exitProgramEndsStartUp();
    void inventoryThatCannotBeReadEndsProgram();
    void calculationWritesBothFilesBesideInventoryTwice();
    void fileErrorDuringCalculationEndsProgram();
    void unusableSymbolShowsErrorWindowAndLeavesHourglass();
    void givenInventoryOpensWithoutTheChooser_data();
    void givenInventoryOpensWithoutTheChooser();
    void givenInventoryThatCannotBeReadEndsProgram();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();

private:
    // Start-up of a program in the test's folder; steps answer its windows.
    bool StartUp(ModalScript& script, const QString& inventory = {}, const TableChoice& choice = {});
    // Start-up that opens toy.inv from the folder "inventories" of the program's folder.
    bool StartUpOnInventoriesFolder(ModalScript& script);
    // The boxes show folders with native separators, so the expected texts are built with this.
    QString Native(const QString& path) const { return QDir::toNativeSeparators(path); }

    std::unique_ptr<ProgramFolder> programFolder_;
    QString folder_; // the program's folder
    std::unique_ptr<RecordingPerson> person_;
    std::unique_ptr<MainWindow> main_;
};

// Each test gets a fresh program folder; notes.txt is there so the chooser's listing can show that
// a file that is not .inv is left out.
void MainWindowTest::init() {
    programFolder_ = std::make_unique<ProgramFolder>();
    QVERIFY(programFolder_->IsValid());
    folder_ = programFolder_->Path();
    WriteFile(folder_, "notes.txt", "not an inventory");
    person_ = std::make_unique<RecordingPerson>(folder_);
    main_ = std::make_unique<MainWindow>(folder_, *person_);
}

// The main window goes before the person it was given, and the pointer is reset so that no
// override cursor is carried into the next test; the program folder goes last, restoring the
// current folder.
void MainWindowTest::cleanup() {
    main_.reset();
    person_->SetPointer(Pointer::Default);
    person_.reset();
    programFolder_.reset();
}

// Mismatches of the script are only warned about here; the tests fail on them through
// VERIFY_SCRIPT_PLAYED.
bool MainWindowTest::StartUp(ModalScript& script, const QString& inventory, const TableChoice& choice) {
    // Start-up must not depend on where the process happened to be.
    QDir::setCurrent(QDir::tempPath());
    // Returns only after every window of start-up has been answered by the script's steps.
    const bool loaded = main_->StartUp(inventory, choice);
    if (!script.Finished() || !script.Unexpected().isEmpty())
        qWarning() << "windows left:" << script.Finished() << "unexpected:" << script.Unexpected();
    return loaded;
}

// toy.inv is copied into a subfolder so that the calculation's files land beside the chosen file,
// away from the program's folder.
bool MainWindowTest::StartUpOnInventoriesFolder(ModalScript& script) {
    WriteFile(folder_, "inventories/toy.inv", kInventory);
    script.On(kChooserTitle, OpenInventory("toy.inv", "inventories"));
    return StartUp(script);
}

// The step reads the main window and the chooser while the chooser is open, because StartUp does
// not return before it is answered.
void MainWindowTest::startUpLoadsTablesAndOpensTheChosenInventory() {
    QString titleWhileChoosing;
    bool mainShownWhileChoosing = false, openEnabledAtFirst = true, openEnabledAfterClick = false;
    QStringList listed;
    ModalScript script;
    script.On(kChooserTitle, [&](QWidget* chooser) {
        titleWhileChoosing = main_->windowTitle();
        mainShownWhileChoosing = main_->isVisible();
        auto* files = Child<QListWidget>(chooser, "File1");
        listed = Entries(files);
        // Open is disabled until an entry is picked; the two reads before and after the click
        // check that.
        openEnabledAtFirst = Child<QPushButton>(chooser, "cmdOpen")->isEnabled();
        ClickItem(files, "toy.inv");
        openEnabledAfterClick = Child<QPushButton>(chooser, "cmdOpen")->isEnabled();
        // Return opens the picked file from the chooser.
        QTest::keyClick(chooser, Qt::Key_Return);
    });

    QVERIFY(StartUp(script));

    VERIFY_SCRIPT_PLAYED(script);
    QCOMPARE(titleWhileChoosing, QStringLiteral("Calculate similarity"));
    QVERIFY(mainShownWhileChoosing);
    QCOMPARE(listed, QStringList({"toy.inv"}));
    QVERIFY(!openEnabledAtFirst);
    QVERIFY(openEnabledAfterClick);
    QCOMPARE(main_->windowTitle(), QStringLiteral("Calculate similarity: toy.inv"));
    QVERIFY(main_->isVisible());
    // The temporary folder set in StartUp has been replaced by the inventory's folder, which here
    // is the program's folder.
    QCOMPARE(QDir::currentPath(), folder_);

    const Tables& tables = main_->LoadedTables();
    QCOMPARE(tables.NumFeatures(), 3);
    QCOMPARE(tables.NumSegments(), 3);
    QCOMPARE(tables.NumDiacritics(), 1);
    QCOMPARE(tables.NumPhones(), 4);
    QCOMPARE(tables.InventoryFile, std::string("toy.inv"));
    QCOMPARE(QString::fromStdString(tables.InventoryDir), folder_);

    // 6165 x 2655 twips; the button at 1800, 960, 2415 x 375.
    QCOMPARE(main_->size(), QSize(411, 177));
    auto* calculate = Child<QPushButton>(main_.get(), "cmdGo");
    QCOMPARE(calculate->text(), QStringLiteral("Calculate Similarity"));
    // At 15 twips a pixel: 1800/15 = 120, 960/15 = 64, 2415/15 = 161, 375/15 = 25, just as the
    // window's 6165 x 2655 gives 411 x 177.
    QCOMPARE(calculate->geometry(), QRect(120, 64, 161, 25));
    // Not the default button, so Return acts only on whichever button has the focus (see
    // enterPressesTheFocusedButton).
    QVERIFY(!calculate->isDefault());
}

// features and diacritics are the counts loaded once start-up has gone on past the box; 0 features
// when the chart was never read.
void MainWindowTest::missingTableAsksForIt_data() {
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("answer"); // "Cancel", "Escape", or "OK" once the file has been put back
    QTest::addColumn<int>("features");
    QTest::addColumn<int>("diacritics"); // -1: not looked at

    QTest::newRow("chart, Cancel") << "OLDFEAT.TXT"
                                   << "Cancel" << 0 << -1;
    QTest::newRow("chart, Escape") << "OLDFEAT.TXT"
                                   << "Escape" << 0 << -1;
    QTest::newRow("chart, OK once moved") << "OLDFEAT.TXT"
                                          << "OK" << 3 << 1;
    QTest::newRow("diacritics, Cancel") << "DIACRITICS.TXT"
                                        << "Cancel" << 3 << 0;
    QTest::newRow("diacritics, OK once moved") << "DIACRITICS.TXT"
                                               << "OK" << 3 << 1;
}

void MainWindowTest::missingTableAsksForIt() {
    QFETCH(QString, missing);
    QFETCH(QString, answer);
    QFETCH(int, features);
    QFETCH(int, diacritics);
    // The bytes are kept so that the OK step can put the file back while the box is still open.
    const QByteArray bytes = ReadFile(QDir(folder_).filePath(missing));
    QVERIFY(QFile::remove(QDir(folder_).filePath(missing)));

    BoxSeen box;
    bool chooserShown = false;
    ModalScript script;
    // The box is found by its title, "File Message"; its text, buttons and icon are kept for the
    // checks below.
    script.On("File Message", [&](QWidget* window) {
        box = Read(window);
        if (answer == "OK") {
            WriteFile(folder_, missing, bytes); // the instructor has moved it in meanwhile
            Press(window, QMessageBox::Ok);
        } else if (answer == "Escape") {
            QTest::keyClick(window, Qt::Key_Escape);
        } else {
            Press(window, QMessageBox::Cancel);
        }
    });
    script.On(kChooserTitle, [&](QWidget* chooser) {
        chooserShown = true;
        QTest::keyClick(chooser, Qt::Key_Escape);
    });

    // Every row ends with Escape in the chooser, so no inventory is loaded and StartUp returns
    // false.
    QVERIFY(!StartUp(script));

    VERIFY_SCRIPT_PLAYED(script);
    QCOMPARE(box.text, "Tarnwick needs the file " + missing +
                           " to operate, but can't find it.\n"
                           "Students: please alert your instructor.\n"
                           "\n"
                           "Instructors: please move " +
                           missing + " into " + Native(folder_) +
                           "\n"
                           "\n"
                           "Choose OK if you've moved the file, Cancel to stop.");
    // OK lets the program look for the file again, and Cancel stops the search; Escape acts as
    // Cancel.
    QCOMPARE(box.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(box.icon, QMessageBox::Information);
    QVERIFY(chooserShown); // start-up goes on whatever was read
    QCOMPARE(main_->LoadedTables().NumFeatures(), features);
    if (diacritics >= 0)
        QCOMPARE(main_->LoadedTables().NumDiacritics(), diacritics);
    // Declining the box is no error end: the exit code stays 0, unlike the 2 of an unreadable
    // chart.
    QCOMPARE(main_->ExitCode(), 0);
}

// In "the program's folder first" nothing is moved, so the two-feature chart written elsewhere
// must lose to the folder's three-feature one; in the last two rows a deleted file is missing
// everywhere and is asked for.
void MainWindowTest::tablesOutsideTheProgramFolder_data() {
    QTest::addColumn<QString>("place");       // "share" or "variable": where the tables are put
    QTest::addColumn<QStringList>("moved");   // from the program's folder to there
    QTest::addColumn<QStringList>("deleted"); // from the program's folder
    QTest::addColumn<int>("features");
    QTest::addColumn<int>("diacritics");
    QTest::addColumn<QString>("asksFor"); // the file the "File Message" box names, Cancel pressed; empty: no box

    const QStringList both = {"OLDFEAT.TXT", "DIACRITICS.TXT"};
    QTest::newRow("installed") << "share" << both << QStringList() << 3 << 1 << "";
    QTest::newRow("named by TARNWICK_DATA") << "variable" << both << QStringList() << 3 << 1 << "";
    QTest::newRow("the program's folder first") << "share" << QStringList() << QStringList() << 3 << 1 << "";
    QTest::newRow("installed chart without its table")
        << "share" << QStringList({"OLDFEAT.TXT"}) << QStringList({"DIACRITICS.TXT"}) << 3 << 0 << "DIACRITICS.TXT";
    QTest::newRow("a table alone is not taken")
        << "share" << QStringList() << QStringList({"OLDFEAT.TXT"}) << 0 << -1 << "OLDFEAT.TXT";
}

// An installed program's folder holds no tables: they are taken from the
// installation's share/tarnwick or from $TARNWICK_DATA, and a file found
// nowhere is asked for in the program's folder as before.
void MainWindowTest::tablesOutsideTheProgramFolder() {
    QFETCH(QString, place);
    QFETCH(QStringList, moved);
    QFETCH(QStringList, deleted);
    QFETCH(int, features);
    QFETCH(int, diacritics);
    QFETCH(QString, asksFor);
    // "variable" rows put the tables in my-tables, beside bin/, which is not the installed
    // share/tarnwick.
    const QString elsewhere =
        place == "share" ? programFolder_->InstalledTables() : QDir(folder_).filePath("../my-tables");
    // Set only for "variable" rows, and only until the test ends; other rows keep the variable
    // unset.
    const ScopedVariable dataVariable("TARNWICK_DATA",
                                      place == "variable" ? std::optional(elsewhere.toStdString()) : std::nullopt);
    // Another chart, of two features, where nothing is moved: the program's own wins.
    WriteFile(elsewhere, "OLDFEAT.TXT", "voice,nasal,NoMoreFeatures\r\np,,-,-,\r\nNoMoreSegments\r\n");
    WriteFile(elsewhere, "DIACRITICS.TXT", kDiacritics);
    // The copy written elsewhere is removed first, because QFile::rename does not overwrite an
    // existing file.
    for (const QString& name : moved) {
        QVERIFY(QFile::remove(QDir(elsewhere).filePath(name)));
        QVERIFY(QFile::rename(QDir(folder_).filePath(name), QDir(elsewhere).filePath(name)));
    }
    for (const QString& name : deleted) {
        QVERIFY(QFile::remove(QDir(folder_).filePath(name)));
        // The file then exists in neither place, so nothing can find it.
        QFile::remove(QDir(elsewhere).filePath(name));
    }

    BoxSeen box;
    ModalScript script;
    // A step for the box is added only for rows that expect the box to come up.
    if (!asksFor.isEmpty())
        script.On("File Message", ReadThenPress(box, QMessageBox::Cancel));
    script.On(kChooserTitle, [](QWidget* chooser) { QTest::keyClick(chooser, Qt::Key_Escape); });

    QVERIFY(!StartUp(script));

    VERIFY_SCRIPT_PLAYED(script);
    if (!asksFor.isEmpty())
        QCOMPARE(box.text, "Tarnwick needs the file " + asksFor +
                               " to operate, but can't find it.\n"
                               "Students: please alert your instructor.\n\n"
                               "Instructors: please move " +
                               asksFor + " into " + Native(folder_) +
                               "\n\nChoose OK if you've moved the file, Cancel to stop.");
    // 3 features means the moved or kept three-feature chart was read; 2 would be the chart
    // written elsewhere.
    QCOMPARE(main_->LoadedTables().NumFeatures(), features);
    if (diacritics >= 0)
        QCOMPARE(main_->LoadedTables().NumDiacritics(), diacritics);
    // Even with tables taken from elsewhere, start-up ends in the program's folder.
    QCOMPARE(QDir::currentPath(), folder_);
}

void MainWindowTest::unreadableChartEndsProgram_data() {
    QTest::addColumn<QByteArray>("chart"); // empty: none, and OK in the box that asks for it
    QTest::addColumn<QString>("says");     // besides the file's name

    // The chart is deleted and OK pressed without putting it back, so the next read fails.
    QTest::newRow("still missing after OK") << QByteArray() << "can't open the file";
    // The chart's text is read, but it stops before NoMoreSegments, which the error must name.
    QTest::newRow("cut off before its end marker") << kTruncatedChart << "NoMoreSegments";
}

void MainWindowTest::unreadableChartEndsProgram() {
    QFETCH(QByteArray, chart);
    QFETCH(QString, says);
    ModalScript script;
    if (chart.isEmpty()) {
        QVERIFY(QFile::remove(QDir(folder_).filePath("OLDFEAT.TXT")));
        script.On("File Message", PressButton(QMessageBox::Ok));
    } else {
        WriteFile(folder_, "OLDFEAT.TXT", chart);
    }
    BoxSeen error;
    // This error box is the last window: the chooser never comes after it.
    script.On(kEndsWithError, ReadThenPress(error, QMessageBox::Ok));

    QVERIFY(!StartUp(script));

    VERIFY_SCRIPT_PLAYED(script); // the chooser never came
    QVERIFY2(error.text.startsWith("OLDFEAT.TXT"), qPrintable(error.text));
    QVERIFY2(error.text.contains(says), qPrintable(error.text));
    QCOMPARE(error.icon, QMessageBox::Warning);
    // Exit code 2 marks an end on an error, here as in the other tests that end with
    // kEndsWithError.
    QCOMPARE(main_->ExitCode(), 2);
    QVERIFY(!main_->isVisible());
    // No override cursor is left behind by the failed start-up.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// A table made for another chart would be read out of step with it: start-up
// ends, and the person is told which two files don't fit.
void MainWindowTest::diacriticTableOfAnotherChartEndsStartUp() {
    // Each diacritic row has two values, but kChart has three features, which is the mismatch the
    // message spells out.
    WriteFile(folder_, "DIACRITICS.TXT", "aspirated,h,superscript,None,None\r\nEndOfRequirements\r\nNone,None\r\n");
    ModalScript script;
    BoxSeen error;
    script.On(kEndsWithError, ReadThenPress(error, QMessageBox::Ok));

    QVERIFY(!StartUp(script));

    VERIFY_SCRIPT_PLAYED(script); // the chooser never came
    QCOMPARE(error.text, QStringLiteral("DIACRITICS.TXT: 2 values per diacritic, but the chart has 3 features (the "
                                        "feature chart OLDFEAT.TXT)"));
    QCOMPARE(main_->ExitCode(), 2);
    QVERIFY(!main_->isVisible());
}

// tarnwick-gui --chart phoible: the bundled PHOIBLE chart and its table, found
// below the program's folder, and a calculation that writes what the command
// line writes with --chart phoible.
void MainWindowTest::chartChosenByNameIsComputedWith() {
#ifndef TARNWICK_PROGRAM
    // Without the command line there is nothing to compare the calculation's files with.
    QSKIP("built without the command line to compare with");
#else
    // The bundled chart and table are copied into phoible/ below the program's folder, where
    // --chart phoible is looked up.
    const QString bundled = QStringLiteral(TARNWICK_BUNDLED_DATA) + "/phoible/";
    if (!QFile::exists(bundled + "OLDFEAT.TXT"))
        QSKIP("data/phoible is not in this checkout");
    QVERIFY(QDir(folder_).mkpath("phoible"));
    for (const QString name : {"OLDFEAT.TXT", "DIACRITICS.TXT"})
        QVERIFY(QFile::copy(bundled + name, folder_ + "/phoible/" + name));
    // Six phones and no NoMorePhones line; the count of 6 below shows that the last line is still
    // read.
    WriteFile(folder_, "inventories/pbm.inv", "p\r\nb\r\nm\r\na\r\ni\r\nb\xCA\xB1\r\n");
    ModalScript script;
    TableChoice choice;
    choice.chart = "phoible";
    // A given inventory skips the chooser, so the script needs no step for start-up.
    QVERIFY(StartUp(script, folder_ + "/inventories/pbm.inv", choice));
    // A feature named tone shows that the PHOIBLE chart was loaded, not the folder's three-feature
    // kChart.
    QCOMPARE(QString::fromStdString(main_->LoadedTables().FeatureName(1)), QStringLiteral("tone"));
    QCOMPARE(main_->LoadedTables().NumPhones(), 6);

    // The progress window comes up during the calculation and is let through without a step.
    script.Pass(kWorkingTitle);
    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdGo"), Qt::LeftButton);
    QVERIFY(QDir(folder_).mkpath("cli"));
    QProcess cli;
    // The command line writes into cli/, so its files can be compared byte for byte with those
    // written beside pbm.inv.
    cli.start(TARNWICK_PROGRAM, {"calc", "--quiet", "--chart", "phoible", "--out-dir", folder_ + "/cli",
                                 folder_ + "/inventories/pbm.inv"});
    QVERIFY(cli.waitForFinished(60000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    for (const QString extension : {".sbs", ".stb"})
        QCOMPARE(ReadFile(folder_ + "/inventories/pbm" + extension), ReadFile(folder_ + "/cli/pbm" + extension));
#endif
}

// Exit is pressed after an entry has been picked, to show that the pick alone loads nothing.
void MainWindowTest::exitProgramEndsStartUp() {
    ModalScript script;
    script.On(kChooserTitle, [](QWidget* chooser) {
        ClickItem(Child<QListWidget>(chooser, "File1"), "toy.inv");
        QTest::mouseClick(Child<QPushButton>(chooser, "cmdExit"), Qt::LeftButton);
    });

    QVERIFY(!StartUp(script));

    VERIFY_SCRIPT_PLAYED(script);
    QVERIFY(!main_->isVisible());
    QCOMPARE(main_->ExitCode(), 0);
    // No phones were read, but the 3 features show that the tables were loaded before the chooser
    // came up.
    QCOMPARE(main_->LoadedTables().NumPhones(), 0);
    QCOMPARE(main_->LoadedTables().NumFeatures(), 3);
    QCOMPARE(QDir::currentPath(), folder_);
}

void MainWindowTest::inventoryThatCannotBeReadEndsProgram() {
    BoxSeen error;
    bool chooserOpenDuringBox = false;
    QPointer<QWidget> chooserWindow;
    ModalScript script;
    script.On(kChooserTitle, [&](QWidget* chooser) {
        chooserWindow = chooser;
        // Removed after the chooser has listed it, so the double-click picks a file that can't be
        // read.
        QFile::remove(folder_ + "/toy.inv"); // gone after it was listed
        DoubleClickItem(Child<QListWidget>(chooser, "File1"), "toy.inv");
    });
    script.On(kEndsWithError, [&](QWidget* window) {
        // The error box comes up while the chooser is still on screen.
        chooserOpenDuringBox = chooserWindow && chooserWindow->isVisible();
        ReadThenPress(error, QMessageBox::Ok)(window);
    });

    QVERIFY(!StartUp(script));

    VERIFY_SCRIPT_PLAYED(script);
    QVERIFY2(error.text.contains("toy.inv"), qPrintable(error.text));
    QVERIFY(chooserOpenDuringBox);
    QCOMPARE(main_->ExitCode(), 2);
    QVERIFY(!main_->isVisible());
    QCOMPARE(main_->LoadedTables().NumPhones(), 0);
}

// The second calculation overwrites both files with the same bytes and adds no file.
void MainWindowTest::calculationWritesBothFilesBesideInventoryTwice() {
    const QString inventories = folder_ + "/inventories";
    ModalScript script;
    QVERIFY(StartUpOnInventoriesFolder(script));
    QCOMPARE(main_->windowTitle(), QStringLiteral("Calculate similarity: toy.inv"));
    script.Pass(kWorkingTitle);
    // The pointers of start-up are cleared, so that only those of the calculations are compared.
    person_->pointers.clear();
    auto* calculate = Child<QPushButton>(main_.get(), "cmdGo");

    QTest::mouseClick(calculate, Qt::LeftButton);

    QCOMPARE(FolderEntries(inventories), QStringList({"toy.inv", "toy.sbs", "toy.stb"}));
    const QByteArray report = ReadFile(inventories + "/toy.sbs");
    const QByteArray table = ReadFile(inventories + "/toy.stb");
    QVERIFY(!report.isEmpty());
    QVERIFY(report.contains("+nasal"));
    QVERIFY(table.contains("m\xCC\xA5")); // the voiceless m has its pairs
    QVERIFY(!QFile::exists(folder_ + "/toy.sbs"));
    QCOMPARE(main_->windowTitle(), QStringLiteral("Similarity calculations for toy.inv complete!"));
    // One Hourglass and one Default for each calculation, with no override cursor left afterwards.
    QCOMPARE(person_->pointers, std::vector<Pointer>({Pointer::Hourglass, Pointer::Default}));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(!Child<QWidget>(main_.get(), "frmWorking")->isVisible());

    QTest::mouseClick(calculate, Qt::LeftButton);

    QCOMPARE(FolderEntries(inventories), QStringList({"toy.inv", "toy.sbs", "toy.stb"}));
    QCOMPARE(ReadFile(inventories + "/toy.sbs"), report);
    QCOMPARE(ReadFile(inventories + "/toy.stb"), table);
    QCOMPARE(main_->windowTitle(), QStringLiteral("Similarity calculations for toy.inv complete!"));
    QCOMPARE(person_->pointers,
             std::vector<Pointer>({Pointer::Hourglass, Pointer::Default, Pointer::Hourglass, Pointer::Default}));
    // The chooser once, then the progress window once for each calculation.
    QCOMPARE(script.Seen(), QStringList({kChooserTitle, kWorkingTitle, kWorkingTitle}));
    VERIFY_SCRIPT_PLAYED(script);
}

// This also removes toy.inv, so the calculation has no folder to write into.
void MainWindowTest::fileErrorDuringCalculationEndsProgram() {
    ModalScript script;
    QVERIFY(StartUpOnInventoriesFolder(script));
    // The folder goes away between the choice and the calculation.
    QVERIFY(QDir(folder_ + "/inventories").removeRecursively());

    BoxSeen diskError, error;
    bool workingShown = false;
    QString workingTitle;
    Qt::CursorShape pointerDuring = Qt::ArrowCursor;
    script.Pass(kWorkingTitle);
    // The Disk Error box comes up while the progress window and the wait cursor are still showing;
    // both are read inside the step.
    script.On("Disk Error", [&](QWidget* window) {
        auto* working = Child<QWidget>(main_.get(), "frmWorking");
        workingShown = working->isVisible();
        workingTitle = working->windowTitle();
        if (QGuiApplication::overrideCursor() != nullptr)
            pointerDuring = QGuiApplication::overrideCursor()->shape();
        // Yes is pressed; the program still ends with an error box that names toy.sbs.
        ReadThenPress(diskError, QMessageBox::Yes)(window);
    });
    script.On(kEndsWithError, ReadThenPress(error, QMessageBox::Ok));

    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdGo"), Qt::LeftButton);

    VERIFY_SCRIPT_PLAYED(script);
    QCOMPARE(diskError.text, QStringLiteral("That path doesn't exist."));
    QCOMPARE(diskError.buttons, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(diskError.icon, QMessageBox::Warning);
    QVERIFY(workingShown);
    QCOMPARE(workingTitle, kWorkingTitle);
    QCOMPARE(pointerDuring, Qt::WaitCursor);
    QVERIFY2(error.text.contains("toy.sbs"), qPrintable(error.text));
    QCOMPARE(main_->ExitCode(), 2);
    QVERIFY(!main_->isVisible());
    QVERIFY(!Child<QWidget>(main_.get(), "frmWorking")->isVisible());
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // Nothing was written into the program's folder, and the inventories folder is gone.
    QCOMPARE(FolderEntries(folder_), QStringList({"DIACRITICS.TXT", "OLDFEAT.TXT", "notes.txt", "toy.inv"}));
}

void MainWindowTest::unusableSymbolShowsErrorWindowAndLeavesHourglass() {
    // kInventoryWithUnusableSymbol holds p, the unusable symbol and b; only p and b count as
    // phones.
    WriteFile(folder_, "bad.inv", kInventoryWithUnusableSymbol);
    QString symbol, explanation;
    bool defaultPointerDuring = false;
    ModalScript script;
    script.On(kChooserTitle, [](QWidget* chooser) {
        ClickItem(Child<QListWidget>(chooser, "File1"), "bad.inv");
        QTest::mouseClick(Child<QPushButton>(chooser, "cmdOpen"), Qt::LeftButton);
    });
    script.On("Error!", [&](QWidget* window) {
        symbol = Child<QLabel>(window, "Label2")->text();
        explanation = Child<QLabel>(window, "Label1")->text();
        // While the Error! window is open the pointer is the default one.
        defaultPointerDuring = QGuiApplication::overrideCursor() == nullptr;
        QTest::keyClick(window, Qt::Key_Return);
    });

    QVERIFY(StartUp(script));

    VERIFY_SCRIPT_PLAYED(script);
    QCOMPARE(symbol, QString::fromUtf8(kUnusableSymbol));
    QCOMPARE(explanation.split('\n'),
             QStringList({"This symbol can't be used",
                          "Either the base symbol or one or more diacritics has not been defined.",
                          "Students: Please alert your instructor.",
                          "Instructors: Please correct the files features.txt and/or diacritics.txt"}));
    QVERIFY(defaultPointerDuring);
    QCOMPARE(main_->windowTitle(), QStringLiteral("Calculate similarity: bad.inv"));
    // Start-up goes on after the window: the inventory is open with its two usable phones.
    QCOMPARE(main_->LoadedTables().NumPhones(), 2);
    // The report leaves the hourglass on until the next change of pointer.
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    script.Pass(kWorkingTitle);
    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdGo"), Qt::LeftButton);

    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // The first Default and Hourglass come from start-up's report, the second Hourglass and
    // Default from the calculation.
    QCOMPARE(person_->pointers,
             std::vector<Pointer>({Pointer::Default, Pointer::Hourglass, Pointer::Hourglass, Pointer::Default}));
    QCOMPARE(main_->windowTitle(), QStringLiteral("Similarity calculations for bad.inv complete!"));
    // bad.inv lies in the program's folder, so its files are written there.
    QVERIFY(QFile::exists(folder_ + "/bad.sbs"));
    QVERIFY(QFile::exists(folder_ + "/bad.stb"));
}

// {program} stands for the program's folder and is replaced in the test; an empty inventoryFolder
// means the program's folder itself.
void MainWindowTest::givenInventoryOpensWithoutTheChooser_data() {
    QTest::addColumn<QString>("startFolder"); // relative to the program's folder: where the program was started
    QTest::addColumn<QString>("given");       // the command line's argument
    QTest::addColumn<QString>("inventoryFolder");

    QTest::newRow("bare name, started beside it") << "inventories"
                                                  << "toy.inv"
                                                  << "inventories";
    QTest::newRow("relative path") << "notes"
                                   << "../inventories/toy.inv"
                                   << "inventories";
    QTest::newRow("absolute path") << "notes"
                                   << "{program}/inventories/toy.inv"
                                   << "inventories";
    QTest::newRow("in the program's folder") << "notes"
                                             << "{program}/toy.inv"
                                             << "";
}

void MainWindowTest::givenInventoryOpensWithoutTheChooser() {
    QFETCH(QString, startFolder);
    QFETCH(QString, given);
    QFETCH(QString, inventoryFolder);
    WriteFile(folder_, "inventories/toy.inv", kInventory);
    QVERIFY(QDir(folder_).mkpath("notes"));
    const QString expectedFolder = inventoryFolder.isEmpty() ? folder_ : folder_ + "/" + inventoryFolder;
    ModalScript script; // no step: no chooser, no other window
    // Acts as the folder the program was started in, against which a relative argument is
    // resolved; StartUp is called directly, since the helper would move to the temporary folder
    // first.
    QDir::setCurrent(folder_ + "/" + startFolder);

    // A relative argument such as ../inventories/toy.inv resolves from notes/ to the inventories
    // folder.
    QVERIFY(main_->StartUp(QString(given).replace("{program}", folder_)));

    VERIFY_SCRIPT_PLAYED(script);
    QVERIFY(script.Seen().isEmpty());
    QVERIFY(main_->isVisible());
    QCOMPARE(main_->windowTitle(), QStringLiteral("Calculate similarity: toy.inv"));
    QCOMPARE(main_->LoadedTables().InventoryFile, std::string("toy.inv"));
    QCOMPARE(QString::fromStdString(main_->LoadedTables().InventoryDir), expectedFolder);
    QCOMPARE(main_->LoadedTables().NumPhones(), 4);
    QCOMPARE(main_->LoadedTables().NumFeatures(), 3); // the tables still come from the program's folder
    // Start-up leaves the current folder at the given inventory's folder.
    QCOMPARE(QDir::currentPath(), expectedFolder);

    // The calculation then writes beside the given file, as after the chooser.
    script.Pass(kWorkingTitle);
    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdGo"), Qt::LeftButton);
    QVERIFY(QFile::exists(expectedFolder + "/toy.sbs"));
    QVERIFY(QFile::exists(expectedFolder + "/toy.stb"));
    QCOMPARE(main_->windowTitle(), QStringLiteral("Similarity calculations for toy.inv complete!"));
}

void MainWindowTest::givenInventoryThatCannotBeReadEndsProgram() {
    BoxSeen error;
    ModalScript script;
    script.On(kEndsWithError, ReadThenPress(error, QMessageBox::Ok));

    // A missing given file brings the error box and no chooser.
    QVERIFY(!main_->StartUp(folder_ + "/missing.inv"));

    VERIFY_SCRIPT_PLAYED(script); // the chooser never came
    QVERIFY2(error.text.contains("missing.inv"), qPrintable(error.text));
    QCOMPARE(main_->ExitCode(), 2);
    QVERIFY(!main_->isVisible());
    QCOMPARE(main_->LoadedTables().NumPhones(), 0);
}

void MainWindowTest::enterPressesTheFocusedButton_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("key");

    QTest::newRow("Calculate Similarity, Return") << "cmdGo" << int(Qt::Key_Return);
    QTest::newRow("Calculate Similarity, Enter of the keypad") << "cmdGo" << int(Qt::Key_Enter);
    QTest::newRow("Show Result, Return") << "cmdResult" << int(Qt::Key_Return);
}

void MainWindowTest::enterPressesTheFocusedButton() {
    QFETCH(QString, button);
    QFETCH(int, key);
    ModalScript script;
    QVERIFY(StartUpOnInventoriesFolder(script));
    script.Pass(kWorkingTitle);
    auto* calculate = Child<QPushButton>(main_.get(), "cmdGo");
    auto* pressed = Child<QPushButton>(main_.get(), qPrintable(button));
    auto* result = Child<QWidget>(main_.get(), "frmResult");
    // Show Result works only after a calculation, so one is run first with click().
    if (button == "cmdResult")
        calculate->click(); // Show Result waits for a calculation
    const QString titleBefore = main_->windowTitle();
    // The key goes to the focused button, so focus is set on the button under test.
    pressed->setFocus();

    QTest::keyClick(pressed, static_cast<Qt::Key>(key));

    if (button == "cmdGo") {
        QCOMPARE(main_->windowTitle(), QStringLiteral("Similarity calculations for toy.inv complete!"));
        QVERIFY(titleBefore != main_->windowTitle());
        QVERIFY(QFile::exists(folder_ + "/inventories/toy.stb"));
    } else {
        QVERIFY(result->isVisible());
    }
    // The button's place, size and text stay; it is still no default button.
    QCOMPARE(calculate->geometry(), QRect(120, 64, 161, 25));
    QCOMPARE(calculate->text(), QStringLiteral("Calculate Similarity"));
    QVERIFY(!calculate->isDefault());
    VERIFY_SCRIPT_PLAYED(script);
}

TARNWICK_WINDOW_TEST(MainWindowTest)
#include "MainWindowTest.moc"
