// The result window after a real calculation: the heat map against the
// similarity table the run wrote, the grouping by similarity, the class list
// and its filters, the pictures it saves, and how it follows later runs.
#include "ResultWindow.h"
#include "ClassBrowser.h"
#include "Fixtures.h"
#include "HeatMapLayout.h"
#include "HeatMapView.h"
#include "IpaFont.h"
#include "MainWindow.h"
#include "ModalScript.h"
#include "PairTableModel.h"
#include "QtPerson.h"
#include "ScriptSteps.h"
#include "exports/HeatScale.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFontInfo>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

using namespace tarnwick;
using namespace tarnwick::gui;
using namespace tarnwick::gui::test;

namespace {

const QString kVoicelessM = QString::fromUtf8("m\xCC\xA5");

// Two stops and two vowels, interleaved. With the bundled chart a and i share
// the most classes (4 of 6), then p and t (2 of 6) beat every pair across
// (2 of 7), so grouping puts the stops together and the vowels together.
const QByteArray kStopsAndVowels = "p\r\na\r\nt\r\ni\r\nNoMorePhones\r\n";
// The toy chart's three segments alone: one class, -voice +nasal, holds none of them.
const QByteArray kThreeSegments = "p\r\nb\r\nm\r\nNoMorePhones\r\n";

// A line of the similarity table: "p b 1/5 = 0.2".
struct TableLine {
    QString text;
    QString left;
    QString right;
    double ratio = 0;
};

QList<TableLine> ReadTable(const QString& path) {
    QList<TableLine> lines;
    for (const QString& text : QString::fromUtf8(ReadFile(path)).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        const QStringList words = text.split(QLatin1Char(' '));
        const QStringList counts = words.value(2).split(QLatin1Char('/'));
        // In single precision, as the table computes it.
        const float total = counts.value(1).toFloat();
        const double ratio = total == 0 ? std::numeric_limits<double>::quiet_NaN() : counts.value(0).toFloat() / total;
        lines.append({text, words.value(0), words.value(1), ratio});
    }
    return lines;
}

QStringList Labels(const PairTableModel* model) {
    QStringList labels;
    for (int k = 0; k < model->rowCount(); ++k)
        labels << model->headerData(k, Qt::Horizontal).toString();
    return labels;
}

QString CellLine(const PairTableModel* model, int row, int column) {
    return model->index(row, column).data(Qt::ToolTipRole).toString();
}

QColor Heat(double ratio) {
    const Rgb colour = HeatColour(ratio);
    return {colour.red, colour.green, colour.blue};
}

QList<int> ShownClasses(const QTreeWidget* tree) {
    QList<int> numbers;
    for (int g = 0; g < tree->topLevelItemCount(); ++g)
        for (int c = 0; c < tree->topLevelItem(g)->childCount(); ++c)
            numbers << tree->topLevelItem(g)->child(c)->text(0).toInt();
    return numbers;
}

QStringList Groups(const QTreeWidget* tree) {
    QStringList texts;
    for (int g = 0; g < tree->topLevelItemCount(); ++g)
        texts << tree->topLevelItem(g)->text(0);
    return texts;
}

// A move of the pointer over widget, with no button down. Sent to the widget
// itself: on the offscreen screen every window lies at one place, and a moved
// cursor lands in whichever comes first.
void MovePointer(QWidget* widget, QPoint place) {
    QMouseEvent move(QEvent::MouseMove, place, widget->mapToGlobal(place), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

QString Extension(const Export& row) {
    return QString::fromUtf8(row.extension.data(), static_cast<qsizetype>(row.extension.size()));
}

// The row of kExports for extension; the end when there is none.
const Export* ExportWith(const QString& extension) {
    return std::find_if(kExports.begin(), kExports.end(),
                        [&](const Export& row) { return Extension(row) == extension; });
}

void Choose(QComboBox* choice, const QString& text) {
    const int index = choice->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    choice->setCurrentIndex(index);
}

} // namespace

class ResultWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void showResultComesWithTheFirstCalculation();
    void matrixAgreesWithTheTableWritten();
    void pairUnderThePointerReadsAsItsTableLine();
    void groupingFollowsTheClusteringAndBack();
    void classesListedBySizeWithFeatureValuesAndMembers();
    void classFilter_data();
    void classFilter();
    void savesTheHeatMapAsShown_data();
    void savesTheHeatMapAsShown();
    void saveButtonsAskWhereToSave_data();
    void saveButtonsAskWhereToSave();
    void tableExportsWriteWhatTheCommandLineWrites_data();
    void tableExportsWriteWhatTheCommandLineWrites();
    void unwritableFileIsReported_data();
    void unwritableFileIsReported();
    void mapAndClassListGrowWithTheWindow();
    void labelsStayLegible_data();
    void labelsStayLegible();
    void classColumnsFitTheList_data();
    void classColumnsFitTheList();
    void savedSvgRendersWithRsvgConvert_data();
    void savedSvgRendersWithRsvgConvert();
    void recalculationRefreshesTheOpenWindow();
    void failedRecalculationClosesTheWindow();

private:
    // Start-up that opens inventory, from subfolder of the program's folder when one is named.
    bool StartedOn(const QString& inventory, const QString& subfolder = {});
    // That start-up, one calculation, then Show Result.
    ResultWindow* Calculated(const QString& inventory, const QString& subfolder = {});
    void UseBundledTables();

    std::unique_ptr<ProgramFolder> programFolder_;
    QString folder_; // the program's folder, where the inventories are too
    std::unique_ptr<ModalScript> script_;
    std::unique_ptr<QtPerson> person_;
    std::unique_ptr<MainWindow> main_;
};

void ResultWindowTest::init() {
    programFolder_ = std::make_unique<ProgramFolder>();
    QVERIFY(programFolder_->IsValid());
    folder_ = programFolder_->Path();
    WriteFile(folder_, "three.inv", kThreeSegments);
    WriteFile(folder_, "stops-and-vowels.inv", kStopsAndVowels);
    script_ = std::make_unique<ModalScript>();
    script_->Pass(kWorkingTitle);
    person_ = std::make_unique<QtPerson>(folder_);
    main_ = std::make_unique<MainWindow>(folder_, *person_);
}

void ResultWindowTest::cleanup() {
    QVERIFY2(script_->Unexpected().isEmpty(), qPrintable(script_->Unexpected().join(" | ")));
    main_.reset();
    script_.reset();
    person_.reset();
    programFolder_.reset();
}

void ResultWindowTest::UseBundledTables() {
    WriteFile(folder_, "OLDFEAT.TXT", ReadFile(QString::fromStdString(tarnwick::test::BundledChart())));
    WriteFile(folder_, "DIACRITICS.TXT", ReadFile(QString::fromStdString(tarnwick::test::BundledTable())));
}

bool ResultWindowTest::StartedOn(const QString& inventory, const QString& subfolder) {
    script_->On(kChooserTitle, OpenInventory(inventory, subfolder));
    return main_->StartUp();
}

ResultWindow* ResultWindowTest::Calculated(const QString& inventory, const QString& subfolder) {
    if (!StartedOn(inventory, subfolder))
        return nullptr;
    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdGo"), Qt::LeftButton);
    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdResult"), Qt::LeftButton);
    return Child<ResultWindow>(main_.get(), "frmResult");
}

void ResultWindowTest::showResultComesWithTheFirstCalculation() {
    QVERIFY(StartedOn("toy.inv"));
    auto* calculate = Child<QPushButton>(main_.get(), "cmdGo");
    auto* show = Child<QPushButton>(main_.get(), "cmdResult");
    auto* window = Child<ResultWindow>(main_.get(), "frmResult");
    QCOMPARE(show->text(), QStringLiteral("Show Result"));
    QVERIFY(!show->isEnabled());
    QVERIFY(!window->isVisible());
    // Below Calculate Similarity, inside the window, the same width.
    QCOMPARE(show->geometry(), QRect(120, 96, 161, 25));
    QVERIFY(!show->geometry().intersects(calculate->geometry()));
    QVERIFY(main_->rect().contains(show->geometry()));

    QTest::mouseClick(calculate, Qt::LeftButton);
    QVERIFY(show->isEnabled());
    QVERIFY(!window->isVisible()); // only when asked for
    QTest::mouseClick(show, Qt::LeftButton);

    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    QVERIFY(!window->isModal());
    QCOMPARE(window->windowTitle(), QStringLiteral("Result for toy.inv"));
    QVERIFY(main_->isVisible());
    // The labels' font is one that has the IPA letters and the ring below.
    auto* map = Child<HeatMapView>(window, "picHeatMap");
    QCOMPARE(QFontInfo(map->font()).family(), QStringLiteral("DejaVu Sans"));
    QVERIFY(QFontMetrics(map->font()).inFontUcs4(0x0325));
    QVERIFY(QFontMetrics(map->font()).inFontUcs4(0x0261)); // the IPA g
}

void ResultWindowTest::matrixAgreesWithTheTableWritten() {
    ResultWindow* window = Calculated("toy.inv");
    QVERIFY(window != nullptr);
    const auto* model = window->findChild<PairTableModel*>();
    const QList<TableLine> table = ReadTable(folder_ + "/toy.stb");
    const QStringList labels = Labels(model);
    QCOMPARE(labels, QStringList({"p", "b", "m", kVoicelessM}));
    QCOMPARE(model->columnCount(), 4);
    QCOMPARE(table.size(), 6);

    QSet<QPair<int, int>> pairs;
    for (const TableLine& line : table) {
        const int i = static_cast<int>(labels.indexOf(line.left));
        const int j = static_cast<int>(labels.indexOf(line.right));
        QVERIFY2(i >= 0 && i < j, qPrintable(line.text)); // the earlier phone first
        pairs.insert({i, j});
        QCOMPARE(CellLine(model, i, j), line.text);
        QCOMPARE(CellLine(model, j, i), line.text);
        QCOMPARE(model->index(i, j).data(Qt::StatusTipRole).toString(), line.text);
        QCOMPARE(model->index(i, j).data(PairTableModel::RatioRole).toFloat(), static_cast<float>(line.ratio));
        QCOMPARE(model->index(j, i).data(Qt::BackgroundRole).value<QColor>(), Heat(line.ratio));
    }
    QCOMPARE(pairs.size(), 6); // every pair once
    for (int k = 0; k < 4; ++k)
        QCOMPARE(model->index(k, k).data(PairTableModel::RatioRole).toDouble(), 1.0);
}

void ResultWindowTest::pairUnderThePointerReadsAsItsTableLine() {
    ResultWindow* window = Calculated("toy.inv");
    QVERIFY(window != nullptr);
    auto* map = Child<HeatMapView>(window, "picHeatMap");
    auto* status = Child<QLabel>(window, "lblPair");
    const QList<TableLine> table = ReadTable(folder_ + "/toy.stb");
    const QString bAndVoicelessM = table.at(4).text; // b is row 1, the voiceless m column 3
    QVERIFY(bAndVoicelessM.startsWith("b " + kVoicelessM + " "));

    for (const QPoint cell : {QPoint(3, 1), QPoint(1, 3)}) {
        const QPoint place = map->CellRect(cell.y(), cell.x()).center();
        MovePointer(map, place);
        QCOMPARE(status->text(), bAndVoicelessM);
        QHelpEvent help(QEvent::ToolTip, place, map->mapToGlobal(place));
        QApplication::sendEvent(map, &help);
        QCOMPARE(QToolTip::text(), bAndVoicelessM);
    }
    MovePointer(map, map->CellRect(0, 0).topLeft() - QPoint(3, 3)); // among the labels
    QCOMPARE(status->text(), QString());
}

void ResultWindowTest::groupingFollowsTheClusteringAndBack() {
    UseBundledTables();
    ResultWindow* window = Calculated("stops-and-vowels.inv");
    QVERIFY(window != nullptr);
    const auto* model = window->findChild<PairTableModel*>();
    auto* grouped = Child<QCheckBox>(window, "chkGrouped");
    QString stopsLine;
    for (const TableLine& line : ReadTable(folder_ + "/stops-and-vowels.stb"))
        if (line.left == "p" && line.right == "t")
            stopsLine = line.text;
    QVERIFY(!grouped->isChecked());
    QCOMPARE(Labels(model), QStringList({"p", "a", "t", "i"}));

    QTest::mouseClick(grouped, Qt::LeftButton);
    QVERIFY(grouped->isChecked());
    QCOMPARE(Labels(model), QStringList({"p", "t", "a", "i"}));
    QCOMPARE(CellLine(model, 0, 1), stopsLine);
    QCOMPARE(CellLine(model, 1, 0), stopsLine);
    QCOMPARE(model->Order(), std::vector<int>({0, 2, 1, 3}));

    QTest::mouseClick(grouped, Qt::LeftButton);
    QCOMPARE(Labels(model), QStringList({"p", "a", "t", "i"}));
    QCOMPARE(CellLine(model, 0, 2), stopsLine);
}

void ResultWindowTest::classesListedBySizeWithFeatureValuesAndMembers() {
    ResultWindow* window = Calculated("three.inv");
    QVERIFY(window != nullptr);
    auto* tree = Child<QTreeWidget>(window, "lstClasses");
    QCOMPARE(Groups(tree), QStringList({"Size 1: 4 classes", "Size 2: 2 classes"}));
    QStringList rows;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        QVERIFY(tree->topLevelItem(g)->isExpanded());
        for (int c = 0; c < tree->topLevelItem(g)->childCount(); ++c) {
            const QTreeWidgetItem* item = tree->topLevelItem(g)->child(c);
            rows << item->text(0) + " | " + item->text(1) + " | " + item->text(2);
        }
    }
    QCOMPARE(rows, QStringList({"1 | +voice | b m", "2 | -voice | p", "3 | +nasal | m", "4 | -nasal | p b",
                                "5 | +voice -nasal | b", "6 | -voice +nasal | (no phone)"}));
    QCOMPARE(Child<QLabel>(window, "lblShown")->text(), QStringLiteral("6 of 6 classes shown"));

    Choose(Child<QComboBox>(window, "cboPhone1"), "m");
    QCOMPARE(Groups(tree), QStringList({"Size 1: 2 classes"}));
    QCOMPARE(Child<QLabel>(window, "lblShown")->text(), QStringLiteral("2 of 6 classes shown"));
}

void ResultWindowTest::classFilter_data() {
    QTest::addColumn<QString>("first");  // a phone, or "any phone"
    QTest::addColumn<QString>("second"); // the same
    QTest::addColumn<QString>("relation");
    QTest::addColumn<QList<int>>("classes");

    // p is -voice -nasal, b +voice -nasal, m +voice +nasal, the voiceless m
    // -voice +nasal. The run finds 1 +voice, 2 -voice, 3 +nasal, 4 -nasal,
    // then 5 +voice +nasal, 6 +voice -nasal, 7 -voice +nasal, 8 -voice -nasal.
    const QString any = QStringLiteral("any phone");
    QTest::newRow("no phone chosen") << any << any << "" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("holding b") << "b" << any << "" << QList<int>{1, 4, 6};
    QTest::newRow("holding the voiceless m, chosen second") << any << kVoicelessM << "" << QList<int>{2, 3, 7};
    QTest::newRow("p and b, both") << "p"
                                   << "b"
                                   << "optBoth" << QList<int>{4};
    QTest::newRow("p and b, exactly one") << "p"
                                          << "b"
                                          << "optOne" << QList<int>{1, 2, 6, 8};
    QTest::newRow("p and b, neither") << "p"
                                      << "b"
                                      << "optNeither" << QList<int>{3, 5, 7};
    QTest::newRow("m and the voiceless m, both") << "m" << kVoicelessM << "optBoth" << QList<int>{3};
    QTest::newRow("b with itself, exactly one") << "b"
                                                << "b"
                                                << "optOne" << QList<int>{};
}

void ResultWindowTest::classFilter() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, relation);
    QFETCH(QList<int>, classes);
    ResultWindow* window = Calculated("toy.inv");
    QVERIFY(window != nullptr);

    Choose(Child<QComboBox>(window, "cboPhone1"), first);
    Choose(Child<QComboBox>(window, "cboPhone2"), second);
    // The relation means something only for a pair of phones.
    for (const char* option : {"optBoth", "optOne", "optNeither"})
        QCOMPARE(Child<QRadioButton>(window, option)->isEnabled(), !relation.isEmpty());
    if (!relation.isEmpty())
        QTest::mouseClick(Child<QRadioButton>(window, qPrintable(relation)), Qt::LeftButton);

    QCOMPARE(ShownClasses(Child<QTreeWidget>(window, "lstClasses")), classes);
}

void ResultWindowTest::savesTheHeatMapAsShown_data() {
    QTest::addColumn<QString>("inventory");
    QTest::addColumn<bool>("bundledTables");
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<int>("width"); // of the PNG picture

    QTest::newRow("inventory order, a diacritic")
        << "toy.inv" << false << false << QStringList({"p", "b", "m", kVoicelessM}) << 2000;
    QTest::newRow("grouped") << "stops-and-vowels.inv" << true << true << QStringList({"p", "t", "a", "i"}) << 2000;
    QTest::newRow("small picture") << "toy.inv" << false << false << QStringList({"p", "b", "m", kVoicelessM}) << 300;
    QTest::newRow("large picture") << "toy.inv" << false << false << QStringList({"p", "b", "m", kVoicelessM}) << 5000;
}

void ResultWindowTest::savesTheHeatMapAsShown() {
    QFETCH(QString, inventory);
    QFETCH(bool, bundledTables);
    QFETCH(bool, grouped);
    QFETCH(QStringList, order);
    QFETCH(int, width);
    if (bundledTables)
        UseBundledTables();
    ResultWindow* window = Calculated(inventory);
    QVERIFY(window != nullptr);
    if (grouped)
        QTest::mouseClick(Child<QCheckBox>(window, "chkGrouped"), Qt::LeftButton);
    const QList<TableLine> table = ReadTable(folder_ + "/" + QFileInfo(inventory).completeBaseName() + ".stb");
    auto* map = Child<HeatMapView>(window, "picHeatMap");
    const QString png = folder_ + "/out/heat.png";
    const QString svg = folder_ + "/out/heat.svg";
    QVERIFY(QDir(folder_).mkdir("out"));

    QVERIFY(window->SavePng(png, width));
    QVERIFY(window->SaveSvg(svg));

    const QImage picture(png);
    QVERIFY(!picture.isNull());
    QCOMPARE(picture.width(), width);
    QCOMPARE(picture.size(), map->PictureSize(width));
    // The same picture at any size: in proportion to the one at the screen's size.
    const QSize ordinary = map->sizeHint();
    QVERIFY(qAbs(picture.height() * ordinary.width() - ordinary.height() * width) <= ordinary.width());
    QVERIFY(map->PictureCellRect(width, 0, 0).width() * order.size() < width);
    QVERIFY(map->PictureCellRect(width, 0, 0).width() * order.size() > width / 8);
    // Each square in the colour of its pair's ratio in the table, in the order shown.
    for (const TableLine& line : table) {
        const int i = static_cast<int>(order.indexOf(line.left));
        const int j = static_cast<int>(order.indexOf(line.right));
        QCOMPARE(picture.pixelColor(map->PictureCellRect(width, i, j).center()), Heat(line.ratio));
        QCOMPARE(picture.pixelColor(map->PictureCellRect(width, j, i).center()), Heat(line.ratio));
    }
    QCOMPARE(picture.pixelColor(map->PictureCellRect(width, 1, 1).center()), Heat(1.0));

    const QString text = QString::fromUtf8(ReadFile(svg));
    QVERIFY(text.startsWith("<?xml"));
    QVERIFY(text.contains("<svg "));
    for (const TableLine& line : table)
        QCOMPARE(text.count("<title>" + line.text + "</title>"), 2);
    QStringList rows;
    const QRegularExpression rowLabel(QStringLiteral("<text class=\"row\"[^>]*>([^<]*)</text>"));
    for (const QRegularExpressionMatch& match : rowLabel.globalMatch(text))
        rows << match.captured(1);
    QCOMPARE(rows, order);
}

void ResultWindowTest::saveButtonsAskWhereToSave_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("proposed");
    QTest::addColumn<QString>("typed"); // empty: Cancel
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("width"); // set in the window before the click; 0: as it opens

    QTest::newRow("PNG, name without suffix") << "cmdSavePng"
                                              << "Save the heat map as PNG"
                                              << "toy.png"
                                              << "picture"
                                              << "picture.png" << 0;
    QTest::newRow("PNG, a width chosen") << "cmdSavePng"
                                         << "Save the heat map as PNG"
                                         << "toy.png"
                                         << "toy.png"
                                         << "toy.png" << 1234;
    QTest::newRow("SVG, proposed name") << "cmdSaveSvg"
                                        << "Save the heat map as SVG"
                                        << "toy.svg"
                                        << "toy.svg"
                                        << "toy.svg" << 0;
    QTest::newRow("matrix, proposed name") << "actSave.csv"
                                           << "Save the matrix"
                                           << "toy.csv"
                                           << "toy.csv"
                                           << "toy.csv" << 0;
    QTest::newRow("class table, name without suffix") << "actSave.classes.tsv"
                                                      << "Save the class table"
                                                      << "toy.classes.tsv"
                                                      << "classes"
                                                      << "classes.classes.tsv" << 0;
    QTest::newRow("SVG, cancelled") << "cmdSaveSvg"
                                    << "Save the heat map as SVG"
                                    << "toy.svg"
                                    << ""
                                    << "" << 0;
}

void ResultWindowTest::saveButtonsAskWhereToSave() {
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, proposed);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(int, width);
    ResultWindow* window = Calculated("toy.inv");
    QVERIFY(window != nullptr);
    auto* pngWidth = Child<QSpinBox>(window, "spnPngWidth");
    QCOMPARE(pngWidth->value(), 2000); // wide enough for print
    if (width > 0)
        pngWidth->setValue(width);
    const QStringList before = FolderEntries(folder_);
    QStringList proposedFiles;
    script_->On(title, [&](QWidget* dialogWindow) {
        auto* dialog = qobject_cast<QFileDialog*>(dialogWindow);
        proposedFiles = dialog->selectedFiles();
        if (typed.isEmpty()) {
            dialog->reject();
            return;
        }
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        name->setText(typed);
        QTest::keyClick(name, Qt::Key_Return);
    });

    if (button.startsWith("act")) // an entry of the Save table menu
        Child<QAction>(window, qPrintable(button))->trigger();
    else
        QTest::mouseClick(Child<QPushButton>(window, qPrintable(button)), Qt::LeftButton);

    VERIFY_SCRIPT_PLAYED(*script_);
    QCOMPARE(proposedFiles, QStringList({folder_ + "/" + proposed})); // beside the inventory
    QStringList after = before;
    if (!written.isEmpty()) {
        after = QStringList(before) << written;
        after.sort();
        QVERIFY(!ReadFile(folder_ + "/" + written).isEmpty());
    }
    QCOMPARE(FolderEntries(folder_), after);
    if (written.endsWith(".png"))
        QCOMPARE(QImage(folder_ + "/" + written).width(), width > 0 ? width : 2000);
}

void ResultWindowTest::tableExportsWriteWhatTheCommandLineWrites_data() {
    QTest::addColumn<QString>("inventory");
    QTest::addColumn<bool>("grouped"); // the map's order, which the tables don't follow

    QTest::newRow("a diacritic, a class without phones") << "toy.inv" << false;
    QTest::newRow("zulu, 44 phones, grouped") << "zulu-44.inv" << true;
}

void ResultWindowTest::tableExportsWriteWhatTheCommandLineWrites() {
    QFETCH(QString, inventory);
    QFETCH(bool, grouped);
    if (inventory == "zulu-44.inv") {
        UseBundledTables();
        WriteFile(folder_, inventory, Zulu44());
    }
    ResultWindow* window = Calculated(inventory);
    QVERIFY(window != nullptr);
    if (grouped)
        QTest::mouseClick(Child<QCheckBox>(window, "chkGrouped"), Qt::LeftButton);
    QVERIFY(QDir(folder_).mkdir("cli"));
    QVERIFY(QDir(folder_).mkdir("window"));
    // Every table the command line exports: the window must offer each.
    QStringList tables;
    QStringList arguments = {"calc",         "--quiet",
                             "--features",   folder_ + "/OLDFEAT.TXT",
                             "--diacritics", folder_ + "/DIACRITICS.TXT",
                             "--out-dir",    folder_ + "/cli"};
    for (const Export& row : kExports)
        if (!row.ordered) {
            tables << Extension(row);
            arguments << QString::fromUtf8(row.flag.data(), static_cast<qsizetype>(row.flag.size()));
        }
    QProcess cli;
    cli.start(TARNWICK_PROGRAM, arguments << folder_ + "/" + inventory);
    QVERIFY(cli.waitForFinished(120000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());

    const QString stem = QFileInfo(inventory).completeBaseName();
    QStringList compared;
    for (const auto* action : window->findChildren<QAction*>(QRegularExpression("^actSave"))) {
        const QString extension = action->objectName().mid(QStringLiteral("actSave").size());
        const Export* row = ExportWith(extension);
        QVERIFY2(row != kExports.end(), qPrintable(extension));
        const QString saved = folder_ + "/window/" + stem + extension;

        QVERIFY(window->SaveExport(*row, saved));

        const QByteArray written = ReadFile(folder_ + "/cli/" + stem + extension);
        QVERIFY2(!written.isEmpty(), qPrintable(extension));
        QCOMPARE(ReadFile(saved), written);
        compared << extension;
    }
    QCOMPARE(compared, tables);
    QVERIFY(tables.contains(".csv") && tables.contains(".pairs.csv") && tables.contains(".classes.tsv"));
}

void ResultWindowTest::unwritableFileIsReported_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("what"); // as the message names it
    QTest::newRow("PNG") << "png"
                         << "the heat map";
    QTest::newRow("SVG") << "svg"
                         << "the heat map";
    QTest::newRow("matrix") << "csv"
                            << "the matrix";
}

void ResultWindowTest::unwritableFileIsReported() {
    QFETCH(QString, format);
    QFETCH(QString, what);
    ResultWindow* window = Calculated("toy.inv");
    QVERIFY(window != nullptr);
    const QString path = folder_ + "/gone/heat." + format;
    BoxSeen error;
    script_->On("Tarnwick", ReadThenPress(error, QMessageBox::Ok));

    bool saved = true;
    if (format == "png")
        saved = window->SavePng(path, 2000);
    else if (format == "svg")
        saved = window->SaveSvg(path);
    else
        saved = window->SaveExport(*ExportWith(".csv"), path);

    QVERIFY(!saved);
    VERIFY_SCRIPT_PLAYED(*script_);
    QVERIFY2(error.text.startsWith(QDir::toNativeSeparators(path) + ": " + what + " can't be written"),
             qPrintable(error.text));
    QCOMPARE(error.icon, QMessageBox::Warning);
    QVERIFY(!QFileInfo::exists(folder_ + "/gone"));
    QVERIFY(window->isVisible()); // the program goes on
}

void ResultWindowTest::mapAndClassListGrowWithTheWindow() {
    UseBundledTables();
    WriteFile(folder_, "zulu-44.inv", Zulu44());
    ResultWindow* window = Calculated("zulu-44.inv");
    QVERIFY(window != nullptr);
    auto* map = Child<HeatMapView>(window, "picHeatMap");
    auto* scroll = window->findChild<QScrollArea*>();
    auto* classes = Child<QTreeWidget>(window, "lstClasses");
    struct Seen {
        QSize room; // for the map
        QSize map;
        int cell = 0;
        int text = 0;
        QSize classes;
    };
    const auto seenAt = [&](QSize size) {
        window->resize(size);
        QApplication::processEvents();
        return Seen{scroll->viewport()->size(), map->size(), map->CellRect(0, 0).width(), map->LabelFont().pixelSize(),
                    classes->size()};
    };

    const Seen small = seenAt({900, 600});
    const Seen large = seenAt({1600, 1000});

    QCOMPARE(window->findChild<PairTableModel*>()->rowCount(), kZulu44Phones);
    for (const auto& [before, after] : {std::pair{small.room, large.room}, std::pair{small.map, large.map},
                                        std::pair{small.classes, large.classes}}) {
        QVERIFY2(after.width() > before.width(),
                 qPrintable(QString("%1 -> %2").arg(before.width()).arg(after.width())));
        QVERIFY2(after.height() > before.height(),
                 qPrintable(QString("%1 -> %2").arg(before.height()).arg(after.height())));
    }
    QVERIFY2(large.cell > small.cell, qPrintable(QString("%1 -> %2").arg(small.cell).arg(large.cell)));
    QVERIFY(large.text >= small.text);
    // The larger map is all in view.
    QVERIFY(large.map.width() <= large.room.width() && large.map.height() <= large.room.height());
}

void ResultWindowTest::labelsStayLegible_data() {
    QTest::addColumn<int>("phones");
    QTest::addColumn<QSize>("room");
    QTest::addColumn<bool>("scrolls");

    QTest::newRow("10 phones") << 10 << QSize(700, 520) << false;
    QTest::newRow("44 phones, large window") << 44 << QSize(1100, 1000) << false;
    QTest::newRow("44 phones, small window") << 44 << QSize(500, 400) << true;
    QTest::newRow("150 phones") << 150 << QSize(700, 520) << true;
    QTest::newRow("150 phones, full screen") << 150 << QSize(1900, 1000) << true;
}

// Views the map as the result window does, for an inventory of any size: its
// labels are the zulu symbols over and over.
void ResultWindowTest::labelsStayLegible() {
    QFETCH(int, phones);
    QFETCH(QSize, room);
    QFETCH(bool, scrolls);
    const QStringList symbols = QString::fromUtf8(Zulu44()).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    std::vector<std::string> labels;
    std::vector<int> shared, total;
    for (int i = 0; i < phones; ++i) {
        labels.push_back(symbols.at(i % 30).toStdString());
        for (int j = 0; j < phones; ++j) {
            shared.push_back(i == j ? 3 : (i + j) % 3);
            total.push_back(i == j ? 3 : 4);
        }
    }
    PairTableModel model;
    model.SetMatrix(PairMatrix(labels, shared, total));
    QScrollArea scroll;
    auto* map = new HeatMapView(&model);
    map->setFont(IpaFont(map->font()));
    map->SetTitle("Similarity of the phones of many.inv");
    scroll.setWidget(map);
    scroll.setWidgetResizable(true);
    scroll.resize(room);
    scroll.show();
    QApplication::processEvents();

    const QFont text = map->LabelFont();
    const int cell = map->CellRect(0, 0).width();
    QVERIFY2(text.pixelSize() >= 10 && text.pixelSize() <= 18, qPrintable(QString::number(text.pixelSize())));
    QVERIFY2(cell >= HeatMapLayout::kSmallestCell, qPrintable(QString::number(cell)));
    // Each label stays within its own row: no two overlap.
    QVERIFY2(QFontMetrics(text).ascent() <= cell,
             qPrintable(QString("%1 in %2").arg(QFontMetrics(text).ascent()).arg(cell)));
    const bool scrolled = scroll.horizontalScrollBar()->maximum() > 0 || scroll.verticalScrollBar()->maximum() > 0;
    QCOMPARE(scrolled, scrolls);
    if (scrolls)
        QCOMPARE(cell, HeatMapLayout::kSmallestCell); // no smaller than legible
    else
        QVERIFY(map->CellRect(phones - 1, phones - 1).bottom() < scroll.viewport()->height());
}

void ResultWindowTest::classColumnsFitTheList_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("small window") << QSize(900, 600);
    QTest::newRow("large window") << QSize(1600, 1000);
}

void ResultWindowTest::classColumnsFitTheList() {
    QFETCH(QSize, size);
    UseBundledTables();
    WriteFile(folder_, "zulu-44.inv", Zulu44());
    ResultWindow* window = Calculated("zulu-44.inv");
    QVERIFY(window != nullptr);
    window->resize(size);
    QApplication::processEvents();
    auto* classes = Child<QTreeWidget>(window, "lstClasses");
    const QHeaderView* header = classes->header();
    const int room = classes->viewport()->width();

    // The members have a good part of the list and end at its edge: no column is pushed out of view.
    QVERIFY2(header->sectionSize(2) >= room / 3,
             qPrintable(QString("members %1 wide of %2").arg(header->sectionSize(2)).arg(room)));
    QVERIFY(header->sectionViewportPosition(2) + header->sectionSize(2) <= room + 1);
    QCOMPARE(classes->horizontalScrollBar()->maximum(), 0);
    // A row cut short is whole in its tool tip.
    const QTreeWidgetItem* first = classes->topLevelItem(0)->child(0);
    QCOMPARE(first->toolTip(1), first->text(1));
    QCOMPARE(first->toolTip(2), first->text(2));
}

void ResultWindowTest::savedSvgRendersWithRsvgConvert_data() {
    QTest::addColumn<QString>("inventory");
    QTest::addColumn<bool>("grouped");
    QTest::newRow("toy, a diacritic") << "toy.inv" << false;
    QTest::newRow("zulu, 44 phones, grouped") << "zulu-44.inv" << true;
}

// Pictures in papers go through converters; librsvg's is a common one.
void ResultWindowTest::savedSvgRendersWithRsvgConvert() {
    QFETCH(QString, inventory);
    QFETCH(bool, grouped);
    const QString converter = QStandardPaths::findExecutable("rsvg-convert");
    if (converter.isEmpty())
        QSKIP("rsvg-convert is not installed (Debian: librsvg2-bin)");
    if (inventory == "zulu-44.inv") {
        UseBundledTables();
        WriteFile(folder_, inventory, Zulu44());
    }
    ResultWindow* window = Calculated(inventory);
    QVERIFY(window != nullptr);
    if (grouped)
        QTest::mouseClick(Child<QCheckBox>(window, "chkGrouped"), Qt::LeftButton);
    QVERIFY(window->SaveSvg(folder_ + "/heat.svg"));

    QProcess convert;
    convert.start(converter, {"--format", "png", "--output", folder_ + "/heat.png", folder_ + "/heat.svg"});
    QVERIFY(convert.waitForFinished(60000));
    QCOMPARE(convert.exitStatus(), QProcess::NormalExit);
    QVERIFY2(convert.exitCode() == 0, convert.readAllStandardError().constData());
    const QImage rendered(folder_ + "/heat.png");
    QVERIFY(!rendered.isNull());
    // The diagonal's colour is there: the squares were drawn, not only the text.
    bool diagonal = false;
    for (int y = 0; y < rendered.height() && !diagonal; ++y)
        for (int x = 0; x < rendered.width() && !diagonal; ++x)
            diagonal = rendered.pixelColor(x, y).rgb() == Heat(1.0).rgb();
    QVERIFY(diagonal);
}

void ResultWindowTest::recalculationRefreshesTheOpenWindow() {
    ResultWindow* window = Calculated("toy.inv");
    QVERIFY(window != nullptr);
    QTest::mouseClick(Child<QCheckBox>(window, "chkGrouped"), Qt::LeftButton);
    Choose(Child<QComboBox>(window, "cboPhone1"), "b");
    const auto* model = window->findChild<PairTableModel*>();
    QSignalSpy refreshed(model, &QAbstractItemModel::modelReset);
    QVERIFY(QFile::remove(folder_ + "/toy.stb"));

    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdGo"), Qt::LeftButton);

    QCOMPARE(refreshed.count(), 1);
    QVERIFY(window->isVisible());
    QVERIFY(model->Grouped());
    QVERIFY(Child<QCheckBox>(window, "chkGrouped")->isChecked());
    QCOMPARE(Child<QComboBox>(window, "cboPhone1")->currentText(), QStringLiteral("b"));
    QCOMPARE(ShownClasses(Child<QTreeWidget>(window, "lstClasses")), QList<int>({1, 4, 6}));
    const QList<TableLine> table = ReadTable(folder_ + "/toy.stb");
    QCOMPARE(table.size(), 6);
    const QStringList labels = Labels(model);
    for (const TableLine& line : table)
        QCOMPARE(
            CellLine(model, static_cast<int>(labels.indexOf(line.left)), static_cast<int>(labels.indexOf(line.right))),
            line.text);

    // A closed window is brought up to date when it is shown again, not before.
    window->close();
    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdGo"), Qt::LeftButton);
    QCOMPARE(refreshed.count(), 1);
    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdResult"), Qt::LeftButton);
    QCOMPARE(refreshed.count(), 2);
    QVERIFY(window->isVisible());
}

void ResultWindowTest::failedRecalculationClosesTheWindow() {
    WriteFile(folder_, "inventories/toy.inv", kInventory);
    ResultWindow* window = Calculated("toy.inv", "inventories");
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QVERIFY(QDir(folder_ + "/inventories").removeRecursively());
    script_->On("Disk Error", PressButton(QMessageBox::Yes));
    script_->On("Tarnwick", PressButton(QMessageBox::Ok));

    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdGo"), Qt::LeftButton);

    VERIFY_SCRIPT_PLAYED(*script_);
    QCOMPARE(main_->ExitCode(), 2);
    QVERIFY(!main_->isVisible());
    QVERIFY(!window->isVisible());
}

QTEST_MAIN(ResultWindowTest)
#include "ResultWindowTest.moc"
