// windows_screenshots: pictures of the real windows for the documentation.
// Runs start-up in a scratch program folder holding the bundled chart (and,
// at first, no diacritic table), goes through the chooser to an inventory
// with an unusable symbol, runs one calculation, and saves each window with a
// title bar drawn by the style. Then the same for a bundled example, whose
// result window is saved grouped by similarity, with the classes of a pair
// and a pair under the pointer; and for 44 phones of zulu.inv, whose result
// window is saved at two sizes.
//   QT_QPA_PLATFORM=offscreen windows_screenshots <output folder>
#include "Fixtures.h"
#include "HeatMapView.h"
#include "MainWindow.h"
#include "ModalScript.h"
#include "QtPerson.h"
#include "ResultWindow.h"
#include "ScriptSteps.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStyleOptionTitleBar>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

using namespace tarnwick::gui;
using namespace tarnwick::gui::test;
using namespace tarnwick::test;

namespace {

// The client area as grab() gives it, under the title bar the window system would draw.
QImage Framed(QWidget* window) {
    const QPixmap client = window->grab();
    QStyleOptionTitleBar bar;
    bar.initFrom(window);
    bar.text = window->windowTitle();
    bar.icon = window->windowIcon();
    bar.titleBarFlags = window->windowFlags();
    bar.titleBarState = Qt::WindowActive;
    bar.state |= QStyle::State_Active;
    bar.subControls = QStyle::SC_All;
    bar.activeSubControls = QStyle::SC_None;
    const int height = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, &bar, window);
    bar.rect = QRect(0, 0, client.width(), height);

    QImage image(client.width(), height + client.height(), QImage::Format_ARGB32);
    image.fill(window->palette().color(QPalette::Window));
    QPainter painter(&image);
    window->style()->drawComplexControl(QStyle::CC_TitleBar, &bar, &painter, window);
    painter.drawPixmap(0, height, client);
    return image;
}

bool Save(QWidget* window, const QString& path) {
    const bool saved = Framed(window).save(path);
    std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "wrote" : "can't write", qPrintable(path));
    return saved;
}

// The result of spanish.inv as a person would leave it after a look around.
bool SaveResultWindow(MainWindow& mainWindow, const QString& path) {
    mainWindow.OnCalculateClicked();
    mainWindow.OnShowResultClicked();
    auto* resultWindow = Child<ResultWindow>(&mainWindow, "frmResult");
    // The offscreen screen is small: give the window the room a desktop would.
    resultWindow->resize(1240, 760);
    resultWindow->findChild<QSplitter*>()->setSizes({720, 520});
    Child<QCheckBox>(resultWindow, "chkGrouped")->click();
    auto* first = Child<QComboBox>(resultWindow, "cboPhone1");
    auto* second = Child<QComboBox>(resultWindow, "cboPhone2");
    first->setCurrentIndex(first->findText("p"));
    second->setCurrentIndex(second->findText("b"));
    Child<QRadioButton>(resultWindow, "optBoth")->click();
    auto* map = Child<HeatMapView>(resultWindow, "picHeatMap");
    const QPoint place = map->CellRect(0, 1).center();
    QMouseEvent move(QEvent::MouseMove, place, map->mapToGlobal(place), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(map, &move);
    return Save(resultWindow, path);
}

// The result of 44 phones in a small window and in a large one: the map and the class list grow with it.
bool SaveCrowdedResultWindow(MainWindow& mainWindow, const QString& smallPath, const QString& largePath) {
    mainWindow.OnCalculateClicked();
    mainWindow.OnShowResultClicked();
    auto* resultWindow = Child<ResultWindow>(&mainWindow, "frmResult");
    auto* first = Child<QComboBox>(resultWindow, "cboPhone1");
    first->setCurrentIndex(first->findText(QString::fromUtf8("\xC9\xA1\xC7\x83\xCC\xA4"))); // the breathy-voiced click
    resultWindow->resize(1000, 640);
    QApplication::processEvents();
    bool saved = Save(resultWindow, smallPath);
    resultWindow->resize(1600, 1000);
    QApplication::processEvents();
    return Save(resultWindow, largePath) && saved;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: windows_screenshots <output folder>\n");
        return 2;
    }
    // Start-up makes the program's folder current, so the name must not be relative.
    const QDir output(QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath());
    QTemporaryDir scratch;
    const QString programFolder = scratch.path() + "/Tarnwick";
    WriteFile(programFolder, "OLDFEAT.TXT", ReadFile(QString::fromStdString(BundledChart())));
    for (const BundledExample& example : kBundledInventories)
        WriteFile(programFolder, QString::fromStdString(example.name) + ".inv",
                  ReadFile(QString::fromStdString(BundledInventory(example.name))));
    // A student's own inventory, with a glottal stop typed as a question mark.
    WriteFile(programFolder, "my-dialect.inv",
              "p\r\nb\r\nt\r\nd\r\nk\r\n\xC9\xA1\r\nm\r\nn\r\ns\r\nz\r\nEndOfRow\r\n"
              "i\r\nu\r\n?\r\na\r\nNoMorePhones\r\n");
    WriteFile(programFolder, "zulu-44.inv", Zulu44());

    QtPerson person(programFolder);
    MainWindow mainWindow(programFolder, person);
    bool saved = true;
    ModalScript script;
    script.On("File Message", [&](QWidget* box) {
        saved &= Save(box, output.filePath("file-message.png"));
        WriteFile(programFolder, "DIACRITICS.TXT", ReadFile(QString::fromStdString(BundledTable())));
        Press(box, QMessageBox::Ok);
    });
    script.On(kChooserTitle, [&](QWidget* chooser) {
        auto* files = Child<QListWidget>(chooser, "File1");
        ClickItem(files, "my-dialect.inv");
        saved &= Save(chooser, output.filePath("chooser.png"));
        DoubleClickItem(files, "my-dialect.inv");
    });
    script.On("Error!", [&](QWidget* window) {
        saved &= Save(window, output.filePath("error-window.png"));
        Child<QPushButton>(window, "Command1")->click();
    });
    script.Pass(kWorkingTitle);

    if (!mainWindow.StartUp())
        return 1;
    mainWindow.OnCalculateClicked();
    saved &= Save(&mainWindow, output.filePath("main-window.png"));

    MainWindow exampleWindow(programFolder, person);
    script.On(kChooserTitle, OpenInventory("spanish.inv"));
    if (!exampleWindow.StartUp())
        return 1;
    saved &= SaveResultWindow(exampleWindow, output.filePath("result-window.png"));

    MainWindow crowdedWindow(programFolder, person);
    script.On(kChooserTitle, OpenInventory("zulu-44.inv"));
    if (!crowdedWindow.StartUp())
        return 1;
    saved &= SaveCrowdedResultWindow(crowdedWindow, output.filePath("result-window-44-small.png"),
                                     output.filePath("result-window-44-large.png"));
    if (!script.Finished() || !script.Unexpected().isEmpty()) {
        std::fprintf(stderr, "windows out of turn: %s\n", qPrintable(script.Unexpected().join(", ")));
        return 1;
    }
    return saved ? 0 : 1;
}
