// ResultWindow: what a finished calculation found. The similarity heat map,
// in inventory order or grouped by similarity, with the pair under the
// pointer and export as PNG or SVG; beside it the natural classes and the
// natural-class look-up; and the tables the command line exports.
#pragma once

#include "api/Result.h"
#include "base/Person.h"
#include "base/Tables.h"
#include "exports/Exports.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QSplitter;
class QTabWidget;

namespace tarnwick::gui {

class ClassBrowser;
class HeatMapView;
class LookUp;
class PairTableModel;

class ResultWindow : public QWidget {
    Q_OBJECT

public:
    // owner keeps the window on top of it; person hears of a file that can't be written.
    ResultWindow(QWidget* owner, Person& person);

    // Shows this run's result, which stays as it is whatever later runs do.
    // The grouping and the class filter stay as chosen; the look-up starts afresh.
    void ShowResult(std::shared_ptr<const Result> result);

    // The heat map as it is shown, in its present order; the PNG picture
    // width pixels wide, its height in proportion. A file that can't be
    // written is reported to the person; then false.
    bool SavePng(const QString& path, int width);
    bool SaveSvg(const QString& path);
    // An export of kExports, with the bytes the command line writes for this run (written by the result).
    bool SaveExport(const Export& row, const QString& path);

private:
    void OnGroupedToggled(bool grouped);
    void OnPhonesPointedAt(int rowPhone, int columnPhone);
    void OnSavePngClicked();
    void OnSaveSvgClicked();
    void OnSaveExportChosen(const Export& row);
    QToolButton* ExportButton();
    // The save dialog, proposing the inventory's name with extension (".png");
    // empty when the person cancels.
    QString AskFileName(const QString& title, const QString& filter, const QString& extension);
    bool WriteBytes(const QString& path, const std::string& bytes, const QString& what);
    // Tells the person why what at path could not be written, when it could not; returns written.
    bool Written(const QString& path, bool written, const QString& why, const QString& what);
    void FitToResult();

    Person& person_;
    QString inventoryFile_;
    QString inventoryFolder_;
    std::shared_ptr<const Result> result_; // the run shown, for the exports
    Tables tables_;                        // its tables with its inventory, for the phones' feature values
    PairTableModel* model_;
    HeatMapView* heatMap_;
    QScrollArea* scroll_;
    QCheckBox* groupedCheck_;
    QPushButton* savePngButton_;
    QSpinBox* pngWidth_;
    QPushButton* saveSvgButton_;
    QToolButton* saveTableButton_;
    QLabel* pairLine_;
    QLabel* bundleLine_; // the feature values of the two phones under the pointer
    ClassBrowser* classBrowser_;
    LookUp* lookUp_;
    QTabWidget* sideTabs_; // the class browser and the look-up
    QSplitter* splitter_;
};

} // namespace tarnwick::gui
