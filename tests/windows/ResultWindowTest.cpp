// The result window after a real calculation: the heat map against the
// similarity table the run wrote, the grouping by similarity, the class list
// and its filters, and how it follows later runs.
#include "ResultWindow.h"
#include "HeatMapView.h"
#include "PairTableModel.h"
#include "ResultWindowFixture.h"
#include "ScriptSteps.h"
#include "WindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

using namespace tarnwick;
using namespace tarnwick::gui;
using namespace tarnwick::gui::test;

namespace {

// Reads the column headers 0 to rowCount−1; the matrix is square. The labels come out in the map's
// current order, which is either grouped or the inventory's.
QStringList Labels(const PairTableModel* model) {
    QStringList labels;
    for (int k = 0; k < model->rowCount(); ++k)
        labels << model->headerData(k, Qt::Horizontal).toString();
    return labels;
}

// Returns a cell's tool tip, which the checks below expect to be its pair's line in the table.
QString CellLine(const PairTableModel* model, int row, int column) {
    return model->index(row, column).data(Qt::ToolTipRole).toString();
}

// Walks the size groups and their children in display order and collects each class number from
// column 0.
QList<int> ShownClasses(const QTreeWidget* tree) {
    QList<int> numbers;
    for (int g = 0; g < tree->topLevelItemCount(); ++g)
        for (int c = 0; c < tree->topLevelItem(g)->childCount(); ++c)
            numbers << tree->topLevelItem(g)->child(c)->text(0).toInt();
    return numbers;
}

// Returns the group headers' texts, such as "Size 1: 4 classes".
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
    // Gives the event the position within the widget and the matching global position.
    QMouseEvent move(QEvent::MouseMove, place, widget->mapToGlobal(place), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// findText returns −1 when the text is missing from the list. The QVERIFY2 then fails the test and
// returns from this helper only, so the caller goes on.
void Choose(QComboBox* choice, const QString& text) {
    const int index = choice->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    choice->setCurrentIndex(index);
}

} // namespace

// Each slot starts from the state that Start builds and is checked by Finish afterwards.
class ResultWindowTest : public ResultWindowFixture {
    Q_OBJECT

private slots:
    void init() { Start(); }
    void cleanup() { Finish(); }
    void showResultComesWithTheFirstCalculation();
    void matrixAgreesWithTheTableWritten();
    void pairUnderThePointerReadsAsItsTableLine();
    void groupingFollowsTheClusteringAndBack();
    void classesListedBySizeWithFeatureValuesAndMembers();
    void classFilter_data();
    void classFilter();
    void recalculationRefreshesTheOpenWindow();
    void failedRecalculationClosesTheWindow();
};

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
    // Calculate enables Show Result but leaves the window hidden.
    QVERIFY(show->isEnabled());
    QVERIFY(!window->isVisible()); // only when asked for
    QTest::mouseClick(show, Qt::LeftButton);

    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    // The window is a separate top-level window and is not modal, so the main window stays usable
    // while it is open.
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
    // Before grouping, the labels follow the inventory file's order.
    QCOMPARE(labels, QStringList({"p", "b", "m", kVoicelessM}));
    QCOMPARE(model->columnCount(), 4);
    // Four phones give 4·3/2 = 6 pairs, one table line each.
    QCOMPARE(table.size(), 6);

    QSet<QPair<int, int>> pairs;
    for (const TableLine& line : table) {
        const int i = static_cast<int>(labels.indexOf(line.left));
        const int j = static_cast<int>(labels.indexOf(line.right));
        // The table lists each pair with the earlier phone on the left. indexOf gives −1 for a
        // label the model lacks, which this check also rejects.
        QVERIFY2(i >= 0 && i < j, qPrintable(line.text)); // the earlier phone first
        pairs.insert({i, j});
        QCOMPARE(CellLine(model, i, j), line.text);
        QCOMPARE(CellLine(model, j, i), line.text);
        QCOMPARE(model->index(i, j).data(Qt::StatusTipRole).toString(), line.text);
        // "p b 2/4 = 0.5": the ratio in double precision, not the line's single precision.
        const QString counts = line.text.section(QLatin1Char(' '), 2, 2);
        const double ratio =
            counts.section(QLatin1Char('/'), 0, 0).toDouble() / counts.section(QLatin1Char('/'), 1).toDouble();
        // The equality is exact with no tolerance, so the model must divide the counts in double
        // precision.
        QVERIFY2(model->index(i, j).data(PairTableModel::RatioRole).toDouble() == ratio, qPrintable(line.text));
        // The colour is checked below the diagonal, at (j,i), against the colour for the line's
        // single-precision ratio.
        QCOMPARE(model->index(j, i).data(Qt::BackgroundRole).value<QColor>(), Heat(line.ratio));
    }
    // Six distinct pairs from six lines means no pair appears twice.
    QCOMPARE(pairs.size(), 6); // every pair once
    // Each phone's cell with itself has a ratio of 1.
    for (int k = 0; k < 4; ++k)
        QCOMPARE(model->index(k, k).data(PairTableModel::RatioRole).toDouble(), 1.0);
}

void ResultWindowTest::pairUnderThePointerReadsAsItsTableLine() {
    ResultWindow* window = Calculated("toy.inv");
    QVERIFY(window != nullptr);
    auto* map = Child<HeatMapView>(window, "picHeatMap");
    auto* status = Child<QLabel>(window, "lblPair");
    const QList<TableLine> table = ReadTable(folder_ + "/toy.stb");
    // With four phones the lines run (0,1), (0,2), (0,3), (1,2), (1,3), (2,3), so the fifth line,
    // at index 4, is b with the voiceless m.
    const QString bAndVoicelessM = table.at(4).text; // b is row 1, the voiceless m column 3
    QVERIFY(bAndVoicelessM.startsWith("b " + kVoicelessM + " "));

    auto* bundles = Child<QLabel>(window, "lblBundles");
    const QString b = QStringLiteral("b: +voice -nasal -sonorant");
    const QString voicelessM = kVoicelessM + QStringLiteral(": -voice +nasal +sonorant");
    // Each point is (column, row), while CellRect takes the row first. The two cells share one
    // line but list their bundles in opposite orders.
    for (const QPoint cell : {QPoint(3, 1), QPoint(1, 3)}) {
        const QPoint place = map->CellRect(cell.y(), cell.x()).center();
        MovePointer(map, place);
        QCOMPARE(status->text(), bAndVoicelessM);
        // The row's phone first, each with the values its diacritics leave it.
        QCOMPARE(bundles->text(), cell.y() == 1 ? b + "   " + voicelessM : voicelessM + "   " + b);
        // The tool-tip event is sent straight to the map, and QToolTip::text then returns the text
        // it shows.
        QHelpEvent help(QEvent::ToolTip, place, map->mapToGlobal(place));
        QApplication::sendEvent(map, &help);
        QCOMPARE(QToolTip::text(), bAndVoicelessM);
    }
    // A point 3 px above and to the left of the first cell lies outside every cell, so both labels
    // must clear.
    MovePointer(map, map->CellRect(0, 0).topLeft() - QPoint(3, 3)); // among the labels
    QCOMPARE(status->text(), QString());
    QCOMPARE(bundles->text(), QString());
}

void ResultWindowTest::groupingFollowsTheClusteringAndBack() {
    UseBundledTables();
    ResultWindow* window = Calculated("stops-and-vowels.inv");
    QVERIFY(window != nullptr);
    const auto* model = window->findChild<PairTableModel*>();
    auto* grouped = Child<QCheckBox>(window, "chkGrouped");
    QString stopsLine;
    // Picks out the p–t line, which must follow the pair wherever grouping moves it.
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
    // Order gives each shown phone's place in the file, counting from 1: p is 1, t is 3, a is 2
    // and i is 4.
    QCOMPARE(model->Order(), std::vector<int>({1, 3, 2, 4}));

    QTest::mouseClick(grouped, Qt::LeftButton);
    QCOMPARE(Labels(model), QStringList({"p", "a", "t", "i"}));
    // After ungrouping, t is back in column 2, so the same line now sits at (0,2).
    QCOMPARE(CellLine(model, 0, 2), stopsLine);
}

void ResultWindowTest::classesListedBySizeWithFeatureValuesAndMembers() {
    ResultWindow* window = Calculated("three.inv");
    QVERIFY(window != nullptr);
    auto* tree = Child<QTreeWidget>(window, "lstClasses");
    // Classes are grouped by how many feature values define them: classes 1 to 4 have one value
    // and classes 5 and 6 have two.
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
    // Choosing m keeps only the classes that hold m, classes 1 (+voice) and 3 (+nasal), both of
    // size 1.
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
    // b is +voice −nasal, so it is in classes 1, 4 and 6.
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
    // The radio button is clicked only for rows that choose two phones, since it is disabled
    // otherwise.
    if (!relation.isEmpty())
        QTest::mouseClick(Child<QRadioButton>(window, qPrintable(relation)), Qt::LeftButton);

    QCOMPARE(ShownClasses(Child<QTreeWidget>(window, "lstClasses")), classes);
}

void ResultWindowTest::recalculationRefreshesTheOpenWindow() {
    ResultWindow* window = Calculated("toy.inv");
    QVERIFY(window != nullptr);
    // Grouping and the filter are set before the rerun, and the checks below expect both to
    // survive it.
    QTest::mouseClick(Child<QCheckBox>(window, "chkGrouped"), Qt::LeftButton);
    Choose(Child<QComboBox>(window, "cboPhone1"), "b");
    const auto* model = window->findChild<PairTableModel*>();
    QSignalSpy refreshed(model, &QAbstractItemModel::modelReset);
    // The table is removed so that finding it again proves the rerun wrote it anew.
    QVERIFY(QFile::remove(folder_ + "/toy.stb"));

    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdGo"), Qt::LeftButton);

    // The open window's model is reset exactly once by the rerun.
    QCOMPARE(refreshed.count(), 1);
    QVERIFY(window->isVisible());
    QVERIFY(model->Grouped());
    QVERIFY(Child<QCheckBox>(window, "chkGrouped")->isChecked());
    QCOMPARE(Child<QComboBox>(window, "cboPhone1")->currentText(), QStringLiteral("b"));
    QCOMPARE(ShownClasses(Child<QTreeWidget>(window, "lstClasses")), QList<int>({1, 4, 6}));
    const QList<TableLine> table = ReadTable(folder_ + "/toy.stb");
    QCOMPARE(table.size(), 6);
    const QStringList labels = Labels(model);
    // Cells are found through the current grouped labels, so the lines must land on the regrouped
    // cells.
    for (const TableLine& line : table)
        QCOMPARE(
            CellLine(model, static_cast<int>(labels.indexOf(line.left)), static_cast<int>(labels.indexOf(line.right))),
            line.text);

    // A closed window is brought up to date when it is shown again, not before.
    window->close();
    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdGo"), Qt::LeftButton);
    // While the window is closed, a calculation leaves its model untouched. Show Result then
    // resets it once.
    QCOMPARE(refreshed.count(), 1);
    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdResult"), Qt::LeftButton);
    QCOMPARE(refreshed.count(), 2);
    QVERIFY(window->isVisible());
}

void ResultWindowTest::failedRecalculationClosesTheWindow() {
    // The inventory is placed in a subfolder so that removing that folder later makes the
    // inventory unreadable for the next calculation.
    WriteFile(folder_, "inventories/toy.inv", kInventory);
    ResultWindow* window = Calculated("toy.inv", "inventories");
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QVERIFY(QDir(folder_ + "/inventories").removeRecursively());
    // The "Disk Error" box is answered Yes and the following "Tarnwick" box is answered Ok, both
    // in order.
    script_->On("Disk Error", PressButton(QMessageBox::Yes));
    script_->On("Tarnwick", PressButton(QMessageBox::Ok));

    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdGo"), Qt::LeftButton);

    VERIFY_SCRIPT_PLAYED(*script_);
    // The failed calculation ends the program with exit code 2, and both windows must be hidden.
    QCOMPARE(main_->ExitCode(), 2);
    QVERIFY(!main_->isVisible());
    QVERIFY(!window->isVisible());
}

TARNWICK_WINDOW_TEST(ResultWindowTest)
#include "ResultWindowTest.moc"
