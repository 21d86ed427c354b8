// MainWindow: the program's start-up window. It loads the feature chart and
// the diacritic table from the program's folder, has the person choose an
// inventory, runs the calculation, and shows its result in a window of its own.
#pragma once

#include "api/Chart.h"
#include "api/TableChoice.h"
#include "base/Person.h"
#include "base/Tables.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QPushButton;

namespace tarnwick::gui {

class ResultWindow;
class WorkingWindow;

class MainWindow : public QWidget {
    Q_OBJECT

public:
    // person answers every question of the core and of the windows; it is
    // used on the GUI thread only.
    MainWindow(QString programFolder, Person& person, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Start-up: makes the program's folder current, loads the two tables,
    // shows the window and then the chooser. Returns true once an inventory
    // is loaded; false when the program ends instead (Exit Program, or an
    // error shown to the person), with the window closed and ExitCode() set.
    // Given an inventory (a path, relative to the current folder at the
    // call), start-up opens it as the chooser's Open would, without the chooser.
    // choice picks the tables (by default the default chart, beside the
    // program); a diacritic table made for another chart ends start-up with
    // an error naming both.
    bool StartUp(const QString& inventory = {}, const TableChoice& choice = {});

    // "Calculate Similarity": one whole calculation under the hourglass and
    // the progress window. An error ends the program as in StartUp.
    void OnCalculateClicked();

    // "Show Result", once a calculation has completed: the result window,
    // which each later calculation brings up to date while it is open.
    void OnShowResultClicked();

    // 0 unless an error has ended the program: then 2.
    int ExitCode() const { return exitCode_; }
    // The tables start-up loaded, with the inventory opened once one is.
    const Tables& LoadedTables() const { return opened_.tables; }

private:
    bool OpenInventory(const QString& folder, const QString& file);
    bool OpenGivenInventory(const QString& path);
    bool ChooseInventory();
    bool Guarded(const std::function<void()>& step);
    void EndWithError(const std::string& message);
    void EndProgram(int exitCode);

    QString programFolder_;
    Person& person_;
    std::optional<Chart> chart_;           // the tables start-up loaded, every inventory read against them
    InventoryReading opened_;              // the inventory opened; until then the tables alone
    std::shared_ptr<const Result> result_; // the last calculation's, while the result window may show it
    QPushButton* calculateButton_;
    QPushButton* showResultButton_;
    WorkingWindow* workingWindow_;
    ResultWindow* resultWindow_;
    int exitCode_ = 0;
    bool ended_ = false;
};

} // namespace tarnwick::gui
