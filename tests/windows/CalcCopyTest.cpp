// The copy of a run the result window keeps: every class with its number,
// values and members, every skippable, and nothing shared with the original.
#include "CalcCopy.h"

#include <QTest>

#include <algorithm>
#include <vector>

using namespace tarnwick;
using namespace tarnwick::gui;

namespace {

// classesOfSize[n - 1] classes of size n, with made-up values and members
// that differ from class to class; a skippable after every third class.
Calc MadeUpRun(int phones, const QList<int>& classesOfSize) {
    Calc calc;
    calc.Values.resize(9);
    calc.ValueMatrix.assign(9, std::vector<Word>(WordsFor(static_cast<std::size_t>(phones)), Word{0}));
    for (int k = 1; k <= 8; ++k) {
        calc.Value(k).Name = (k % 2 == 1 ? "+f" : "-f") + std::to_string(FeatureOfValue(k));
        calc.ValueMatrix[static_cast<std::size_t>(k)][0] = Word{1} << k;
    }
    calc.Classes.Reset(phones);
    int number = 0;
    for (int size = 1; size <= classesOfSize.size(); ++size)
        for (int c = 0; c < classesOfSize[size - 1]; ++c) {
            ++number;
            std::vector<int> values;
            for (int v = 0; v < size; ++v)
                values.push_back(1 + (number + v) % 8);
            std::sort(values.begin(), values.end());
            std::vector<Word> members(WordsFor(static_cast<std::size_t>(phones)), Word{0});
            for (int p = 0; p < phones; ++p)
                if ((p + number) % 3 == 0)
                    SetBit(members, static_cast<std::size_t>(p));
            calc.Classes.Add(values, members);
            if (number % 3 == 0)
                calc.Skippables.Add(number, 1 + number % 8);
        }
    return calc;
}

std::vector<int> Values(const Calc& calc, int c) {
    const auto values = calc.Classes.Values(c);
    return {values.begin(), values.end()};
}

std::vector<Word> Members(const Calc& calc, int c) {
    const auto members = calc.Classes.Members(c);
    return {members.begin(), members.end()};
}

} // namespace

class CalcCopyTest : public QObject {
    Q_OBJECT

private slots:
    void copiesTheWholeRun_data();
    void copiesTheWholeRun();
};

void CalcCopyTest::copiesTheWholeRun_data() {
    QTest::addColumn<int>("phones");
    QTest::addColumn<QList<int>>("classesOfSize");

    QTest::newRow("no class") << 4 << QList<int>{};
    QTest::newRow("a few classes of three sizes") << 4 << QList<int>{3, 2, 1};
    QTest::newRow("more than one block of a size") << 10 << QList<int>{40, 5};
    QTest::newRow("members in two words") << 70 << QList<int>{4, 4};
}

void CalcCopyTest::copiesTheWholeRun() {
    QFETCH(int, phones);
    QFETCH(QList<int>, classesOfSize);
    Calc original = MadeUpRun(phones, classesOfSize);

    const Calc copy = CopyOfCalc(original, phones);

    QCOMPARE(copy.NumValues(), original.NumValues());
    for (int k = 1; k <= original.NumValues(); ++k) {
        QCOMPARE(copy.Value(k).Name, original.Value(k).Name);
        QCOMPARE(copy.PhonesWith(k), original.PhonesWith(k));
    }
    QCOMPARE(copy.NumClasses(), original.NumClasses());
    for (int c = 1; c <= original.NumClasses(); ++c) {
        QCOMPARE(copy.Classes.Size(c), original.Classes.Size(c));
        QCOMPARE(Values(copy, c), Values(original, c));
        QCOMPARE(Members(copy, c), Members(original, c));
    }
    for (int n = 1; n <= classesOfSize.size(); ++n)
        QCOMPARE(copy.SizeCount(n), classesOfSize[n - 1]);
    QCOMPARE(copy.NumSkippables(), original.NumSkippables());
    for (int s = 1; s <= original.NumSkippables(); ++s) {
        QCOMPARE(copy.Skippables.Base(s), original.Skippables.Base(s));
        QCOMPARE(copy.Skippables.Added(s), original.Skippables.Added(s));
    }

    // The next run empties the original; the copy keeps its classes.
    const int classes = original.NumClasses();
    original.Classes.Reset(phones);
    original.Skippables.Reset();
    QCOMPARE(copy.NumClasses(), classes);
    if (classes > 0)
        QCOMPARE(Values(copy, classes), Values(MadeUpRun(phones, classesOfSize), classes));
}

QTEST_MAIN(CalcCopyTest)
#include "CalcCopyTest.moc"
