#include "MainWindow.h"

#include "BackgroundRun.h"
#include "ChooseInventoryDialog.h"
#include "CoreText.h"
#include "GuiThreadPerson.h"
#include "MessageBox.h"
#include "ObjectNames.h"
#include "ResultWindow.h"
#include "StartUpTables.h"
#include "Twips.h"
#include "WorkingWindow.h"
#include "calc/RunCalculation.h"
#include "phonecodes/EncodePhone.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace tarnwick::gui {
namespace {

constexpr int kExitOnError = 2;

} // namespace

MainWindow::MainWindow(QString programFolder, Person& person, QWidget* parent)
    : QWidget(parent), programFolder_(std::move(programFolder)), person_(person),
      calculateButton_(new QPushButton(tr("Calculate Similarity"), this)),
      showResultButton_(new QPushButton(tr("Show Result"), this)), workingWindow_(new WorkingWindow(this)),
      resultWindow_(new ResultWindow(this, person_)) {
    setObjectName(names::kMainWindow);
    setWindowTitle(QStringLiteral("Form1"));
    resize(TwipsSize(6165, 2655));
    calculateButton_->setObjectName(names::kCalculateButton);
    calculateButton_->setGeometry(TwipsRect(1800, 960, 2415, 375));
    // Enter presses the button that has the focus, as on any desktop; neither is the window's default button.
    calculateButton_->setAutoDefault(true);
    connect(calculateButton_, &QPushButton::clicked, this, &MainWindow::OnCalculateClicked);
    showResultButton_->setObjectName(names::kShowResultButton);
    showResultButton_->setGeometry(TwipsRect(1800, 1440, 2415, 375));
    showResultButton_->setEnabled(false); // nothing to show before the first calculation
    showResultButton_->setAutoDefault(true);
    connect(showResultButton_, &QPushButton::clicked, this, &MainWindow::OnShowResultClicked);
}

MainWindow::~MainWindow() = default;

bool MainWindow::StartUp(const QString& inventory, const TableChoice& choice) {
    // Before the program's folder becomes current, which a relative path does not name.
    const QString givenInventory = inventory.isEmpty() ? QString() : QFileInfo(inventory).absoluteFilePath();
    // The path names its drive, so this makes both current; the two tables
    // are then found by their bare names, unless the program is an installed
    // one whose tables are elsewhere.
    QDir::setCurrent(programFolder_);
    // Start-up goes on whatever the loaders return, on purpose: Cancel in the
    // missing-file box only leaves that table empty. Inventories without
    // diacritics need no diacritic table, and the chooser's Exit Program stays
    // the person's way out. A table made for another chart would be read out
    // of step with it: that ends start-up as an unreadable table does.
    if (!Guarded([&] {
            const TablePaths files = StartUpTables(person_.ProgramFolder(), choice);
            Tables& tables = opened_.tables;
            if (LoadFeatures(tables, files.features, person_))
                LoadFittingDiacritics(tables, files.diacritics, person_, files.features);
            else // without features any table is read as having none
                LoadDiacritics(tables, files.diacritics, person_);
            chart_.emplace(tables);
        }))
        return false;
    show();
    setWindowTitle(QStringLiteral("Calculate similarity"));
    return givenInventory.isEmpty() ? ChooseInventory() : OpenGivenInventory(givenInventory);
}

bool MainWindow::ChooseInventory() {
    ChooseInventoryDialog chooser(this, std::bind_front(&MainWindow::OpenInventory, this));
    if (chooser.exec() == QDialog::Accepted)
        return true;
    if (!ended_) // Exit Program: the chooser is closed, the main window follows.
        EndProgram(0);
    return false;
}

// What the chooser's Open does for a file picked in its lists.
bool MainWindow::OpenGivenInventory(const QString& path) {
    const QFileInfo file(path);
    const QString folder = QDir::cleanPath(file.absolutePath());
    QDir::setCurrent(folder);
    return OpenInventory(folder, file.fileName());
}

// No file check comes first, unlike the chart and the table: the chooser has
// just listed the file, so a missing one is an error, not a question.
bool MainWindow::OpenInventory(const QString& folder, const QString& file) {
    setWindowTitle(QStringLiteral("Calculate similarity: ") + file);
    return Guarded([&] {
        InventoryReading reading = chart_->Read(
            InventoryInput::From(InputSource::File(ToCoreFileName(QDir(folder).filePath(file)), ToCoreFileName(file))));
        // The chart reads without a person: each symbol it left out is shown
        // now, in the order read, as the person has always been shown them.
        for (const UnusableSymbolReport& report : reading.unusable)
            ReportUnusableSymbol(report.symbol, person_, report.reason, report.place);
        opened_ = std::move(reading);
    });
}

void MainWindow::OnCalculateClicked() {
    person_.SetPointer(Pointer::Hourglass);
    workingWindow_->setWindowTitle(QStringLiteral("Calculating similarity ..."));
    workingWindow_->show();
    // The worker asks its questions (a disk error) through the GUI thread.
    GuiThreadPerson fromWorker(person_, this);
    // With neither file written there was no search, and no result to show.
    std::shared_ptr<const Result> computed;
    const std::exception_ptr failure = RunInBackground([&] {
        Calc calc;
        const RunResult written = RunCalculation(opened_.tables, calc, fromWorker);
        if (written.reportWritten || written.tableWritten)
            computed = std::make_shared<const Result>(
                chart_->Keep({opened_.tables, std::move(calc), opened_.unusable, opened_.warnings, opened_.name}));
    });
    workingWindow_->hide();
    if (failure) {
        EndWithError(MessageOf(failure));
        return;
    }
    setWindowTitle(QStringLiteral("Similarity calculations for ") + FromCoreFileName(opened_.tables.InventoryFile) +
                   QStringLiteral(" complete!"));
    result_ = std::move(computed);
    const bool searched = result_ != nullptr;
    showResultButton_->setEnabled(searched);
    if (!searched)
        resultWindow_->hide();
    else if (resultWindow_->isVisible())
        resultWindow_->ShowResult(result_);
    person_.SetPointer(Pointer::Default);
}

void MainWindow::OnShowResultClicked() {
    if (!result_) // the button is off until a calculation has searched
        return;
    resultWindow_->ShowResult(result_);
    resultWindow_->show();
    resultWindow_->raise();
    resultWindow_->activateWindow();
}

bool MainWindow::Guarded(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& error) {
        EndWithError(error.what());
        return false;
    }
}

// A file the program cannot read or write ends it: the person reads why,
// then every window closes. Output files are only ever replaced whole, so
// nothing half written stays behind.
void MainWindow::EndWithError(const std::string& message) {
    person_.SetPointer(Pointer::Default);
    person_.ShowMessage(message, kErrorTitle, {Buttons::Ok, Icon::Exclamation});
    EndProgram(kExitOnError);
}

void MainWindow::EndProgram(int exitCode) {
    ended_ = true;
    exitCode_ = exitCode;
    // The result window would keep the program running, and shows a run the error has overtaken.
    resultWindow_->close();
    close();
}

} // namespace tarnwick::gui
