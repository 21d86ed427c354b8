#include "MainWindow.h"

#include "BackgroundRun.h"
#include "ChooseInventoryDialog.h"
#include "CoreText.h"
#include "GuiThreadPerson.h"
#include "ResultWindow.h"
#include "Twips.h"
#include "WorkingWindow.h"
#include "calc/RunCalculation.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"
#include "tables/LoadInventory.h"

#include <QDir>
#include <QPushButton>

namespace tarnwick::gui {
namespace {

constexpr int kExitOnError = 2;
constexpr const char* kErrorTitle = "Tarnwick";

} // namespace

MainWindow::MainWindow(QString programFolder, Person& person, QWidget* parent)
    : QWidget(parent), programFolder_(std::move(programFolder)), person_(person),
      cmdGo_(new QPushButton(tr("Calculate Similarity"), this)), cmdResult_(new QPushButton(tr("Show Result"), this)),
      frmWorking_(new WorkingWindow(this)), frmResult_(new ResultWindow(this, person_)) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Form1"));
    resize(TwipsSize(6165, 2655));
    cmdGo_->setObjectName(QStringLiteral("cmdGo"));
    cmdGo_->setGeometry(TwipsRect(1800, 960, 2415, 375));
    connect(cmdGo_, &QPushButton::clicked, this, &MainWindow::cmdGo_Click);
    cmdResult_->setObjectName(QStringLiteral("cmdResult"));
    cmdResult_->setGeometry(TwipsRect(1800, 1440, 2415, 375));
    cmdResult_->setEnabled(false); // nothing to show before the first calculation
    connect(cmdResult_, &QPushButton::clicked, this, &MainWindow::cmdResult_Click);
}

MainWindow::~MainWindow() = default;

bool MainWindow::Form_Load() {
    // The path names its drive, so this makes both current; the two tables
    // are then found by their bare names.
    QDir::setCurrent(programFolder_);
    if (!Guarded([this] {
            LoadFeatures(tables_, kFeatureFileName, person_);
            LoadDiacritics(tables_, kDiacriticFileName, person_);
        }))
        return false;
    show();
    setWindowTitle(QStringLiteral("Calculate similarity"));

    ChooseInventoryDialog frmChooseInventory(this, std::bind_front(&MainWindow::OpenInventory, this));
    if (frmChooseInventory.exec() == QDialog::Accepted)
        return true;
    if (!ended_) // Exit Program: the chooser is closed, the main window follows.
        EndProgram(0);
    return false;
}

bool MainWindow::OpenInventory(const QString& /*drive*/, const QString& folder, const QString& file) {
    setWindowTitle(QStringLiteral("Calculate similarity: ") + file);
    tables_.InventoryDir = ToCoreFileName(folder);
    return Guarded([&] { LoadInventory(tables_, ToCoreFileName(file), person_); });
}

void MainWindow::cmdGo_Click() {
    person_.SetPointer(Pointer::Hourglass);
    frmWorking_->setWindowTitle(QStringLiteral("Calculating similarity ..."));
    frmWorking_->show();
    // The worker asks its questions (a disk error) through the GUI thread.
    GuiThreadPerson fromWorker(person_, this);
    RunResult result;
    const std::exception_ptr failure = RunInBackground([&] { result = RunCalculation(tables_, calc_, fromWorker); });
    frmWorking_->hide();
    if (failure) {
        EndWithError(MessageOf(failure));
        return;
    }
    setWindowTitle(QStringLiteral("Similarity calculations for ") + FromCoreFileName(tables_.InventoryFile) +
                   QStringLiteral(" complete!"));
    // With neither file written there was no search, and no result to show.
    const bool searched = result.reportWritten || result.tableWritten;
    cmdResult_->setEnabled(searched);
    if (!searched)
        frmResult_->hide();
    else if (frmResult_->isVisible())
        frmResult_->ShowResult(tables_, calc_);
    person_.SetPointer(Pointer::Default);
}

void MainWindow::cmdResult_Click() {
    frmResult_->ShowResult(tables_, calc_);
    frmResult_->show();
    frmResult_->raise();
    frmResult_->activateWindow();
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
    frmResult_->close();
    close();
}

} // namespace tarnwick::gui
