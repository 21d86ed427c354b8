// The result window at different sizes: the heat map and the class list grow
// with it, the map's labels stay legible from 10 to 150 phones, and the class
// list's columns fit its width.
#include "HeatMapLayout.h"
#include "HeatMapView.h"
#include "IpaFont.h"
#include "PairTableModel.h"
#include "ResultWindow.h"
#include "ResultWindowFixture.h"
#include "WindowTest.h"

#include <QApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

#include <string>
#include <vector>

using namespace tarnwick;
using namespace tarnwick::gui;
using namespace tarnwick::gui::test;

class ResultWindowSizeTest : public ResultWindowFixture {
    Q_OBJECT

private slots:
    void init() { Start(); }
    void cleanup() { Finish(); }
    void mapAndClassListGrowWithTheWindow();
    void labelsStayLegible_data();
    void labelsStayLegible();
    void classColumnsFitTheList_data();
    void classColumnsFitTheList();
};

void ResultWindowSizeTest::mapAndClassListGrowWithTheWindow() {
    UseBundledTables();
    WriteFile(folder_, "zulu-44.inv", Zulu44());
    ResultWindow* window = Calculated("zulu-44.inv");
    QVERIFY(window != nullptr);
    auto* map = Child<HeatMapView>(window, "picHeatMap");
    // The map's own: the look-up beside it scrolls its answers too.
    auto* scroll = qobject_cast<QScrollArea*>(map->parentWidget()->parentWidget());
    QVERIFY(scroll != nullptr);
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

void ResultWindowSizeTest::labelsStayLegible_data() {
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
void ResultWindowSizeTest::labelsStayLegible() {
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

void ResultWindowSizeTest::classColumnsFitTheList_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("small window") << QSize(900, 600);
    QTest::newRow("large window") << QSize(1600, 1000);
}

void ResultWindowSizeTest::classColumnsFitTheList() {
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

TARNWICK_WINDOW_TEST(ResultWindowSizeTest)
#include "ResultWindowSizeTest.moc"
