// The natural-class look-up in the result window, after a real calculation:
// phones and feature values picked in the lists or typed, the verdicts, the
// definitions, the smallest class and what it adds, and what is picked out.
#include "ResultWindow.h"
#include "ResultWindowFixture.h"
#include "WindowTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace tarnwick;
using namespace tarnwick::gui;
using namespace tarnwick::gui::test;

namespace {

// Three consonants and three vowels. The run finds 1 +syllabic (i a e),
// 2 -syllabic (p b m), 3 +voice (b), 4 -voice (p), 5 +nasal (m), 6 -nasal
// (p b), 7 +sonorant (m i a e), 8 +high (i), 9 -high (a), 10 +syllabic +voice
// (no phone); -sonorant picks out p b as -nasal does, so it is skipped. e,
// neither high nor low, is in no class of its own. The tilde, which makes a
// phone nasal, is for the inventory that writes a phone otherwise than its label.
const QByteArray kVowelsChart = "syllabic,voice,nasal,sonorant,high,NoMoreFeatures\r\n"
                                "p,,-,-,-,-,0,\r\n"
                                "b,,-,+,-,-,0,\r\n"
                                "m,,-,0,+,+,0,\r\n"
                                "i,,+,0,0,+,+,\r\n"
                                "a,,+,0,0,+,-,\r\n"
                                "e,,+,0,0,+,0,\r\n"
                                "NoMoreSegments\r\n";
const QByteArray kVowelsTable = "voiceless,\xCC\xA5,subscript,None,+,None,None,None\r\n"
                                "nasalized,\xCC\x83,superscript,None,None,None,None,None\r\n"
                                "EndOfRequirements\r\n"
                                "None,-,None,None,None\r\n"
                                "None,None,+,None,None\r\n";
const QByteArray kVowelsInventory = "p\r\nb\r\nm\r\ni\r\na\r\ne\r\nNoMorePhones\r\n";
// p, a and the nasal a written precomposed, which the program labels a and
// the combining tilde. The run finds 1 +syllabic (a \u00E3, as +sonorant and
// -high do too), 2 -syllabic (p), 3 +voice (no phone), 4 +nasal (\u00E3).
const QByteArray kWrittenInventory = "p\r\na\r\n\xC3\xA3\r\nNoMorePhones\r\n";
const QString kComposedNasalA = QStringLiteral("\u00E3");
const QString kNasalALabel = QStringLiteral("a\u0303");

const QString kPickPhones = QStringLiteral("Pick phones above.");
const QString kPickValues = QStringLiteral("Pick feature values above.");

QStringList Picked(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            texts << list->item(row)->text();
    return texts;
}

// Clicks each entry named, as a person picks it (or drops it again).
void ClickEntries(QListWidget* list, const QStringList& texts) {
    for (const QString& text : texts) {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        QVERIFY2(found.size() == 1, qPrintable(text));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
    }
}

// Typed key by key; keys beyond Latin-1 (a minus sign) as a keyboard layout sends them.
void Type(QLineEdit* line, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class LookUpTest : public ResultWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup() { Finish(); }
    void phones_data();
    void phones();
    void values_data();
    void values();
    void phonesByTheirLabels_data();
    void phonesByTheirLabels();
    void namesNotFound();
    void startedAfreshByANewRun();

private:
    // Calculates the inventory on the chart and table above and brings the look-up forward.
    void OpenLookUp(const QString& name, const QByteArray& inventory);

    QWidget* lookUp_ = nullptr;
};

void LookUpTest::init() {
    Start();
    OpenLookUp("six.inv", kVowelsInventory);
}

void LookUpTest::OpenLookUp(const QString& name, const QByteArray& inventory) {
    WriteFile(folder_, "OLDFEAT.TXT", kVowelsChart);
    WriteFile(folder_, "DIACRITICS.TXT", kVowelsTable);
    WriteFile(folder_, name, inventory);
    ResultWindow* window = Calculated(name);
    QVERIFY(window != nullptr);
    // Beside the class list, brought forward by a click on its tab.
    auto* tabs = Child<QTabWidget>(window, "tabSide");
    lookUp_ = Child<QWidget>(window, "fraLookUp");
    const int index = tabs->indexOf(lookUp_);
    QVERIFY(index > 0);
    QCOMPARE(tabs->tabText(index), QStringLiteral("Look-up"));
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
    QCOMPARE(tabs->currentWidget(), lookUp_);
}

void LookUpTest::phones_data() {
    QTest::addColumn<QStringList>("phones"); // as typed and as clicked, in this order
    QTest::addColumn<QStringList>("picked"); // in inventory order
    QTest::addColumn<QString>("answer");

    QTest::newRow("a natural class with two shortest definitions")
        << QStringList{"b", "p"} << QStringList{"p", "b"}
        << "p b form a natural class (class 6).\nIts 2 shortest definitions:\n\u2022 [-nasal]\n\u2022 [-sonorant]";
    QTest::newRow("one phone")
        << QStringList{"m"} << QStringList{"m"}
        << "m is a natural class by itself (class 5).\nIts shortest definition:\n\u2022 [+nasal]";
    QTest::newRow("not natural: the smallest class adds a phone")
        << QStringList{"p", "m"} << QStringList{"p", "m"}
        << "p m are not a natural class.\nThe smallest natural class holding them (class 2) is p b m; it adds b. "
           "Defined by:\n\u2022 [-syllabic]";
    QTest::newRow("not natural: one phone") << QStringList{"e"} << QStringList{"e"}
                                            << "e is not a natural class.\nThe smallest natural class holding them "
                                               "(class 1) is i a e; it adds i a. Defined by:\n\u2022 [+syllabic]";
    QTest::newRow("not natural: a class of four holds them")
        << QStringList{"i", "a", "m"} << QStringList{"m", "i", "a"}
        << "m i a are not a natural class.\nThe smallest natural class holding them (class 7) is m i a e; it adds e. "
           "Defined by:\n\u2022 [+sonorant]";
    QTest::newRow("no class holds them") << QStringList{"p", "i"} << QStringList{"p", "i"}
                                         << "p i are not a natural class.\nNo natural class holds them all.";
    QTest::newRow("every phone") << QStringList{"p", "b", "m", "i", "a", "e"}
                                 << QStringList{"p", "b", "m", "i", "a", "e"}
                                 << "p b m i a e are not a natural class.\nNo natural class holds them all.";
}

void LookUpTest::phones() {
    QFETCH(QStringList, phones);
    QFETCH(QStringList, picked);
    QFETCH(QString, answer);
    auto* list = Child<QListWidget>(lookUp_, "lstPhones");
    auto* typed = Child<QLineEdit>(lookUp_, "txtPhones");
    auto* shown = Child<QLabel>(lookUp_, "lblPhoneAnswer");
    QCOMPARE(shown->text(), kPickPhones);

    ClickEntries(list, phones);
    QCOMPARE(Picked(list), picked);
    QCOMPARE(shown->text(), answer);
    QCOMPARE(typed->text(), picked.join(' ')); // ready to be edited

    // Typed, the same phones are picked and answered alike; a name twice counts once.
    QTest::mouseClick(Child<QPushButton>(lookUp_, "cmdClearPhones"), Qt::LeftButton);
    QCOMPARE(Picked(list), QStringList());
    QCOMPARE(shown->text(), kPickPhones);
    Type(typed, phones.join("  ") + " " + phones.first());
    QCOMPARE(Picked(list), picked);
    QCOMPARE(shown->text(), answer);
}

void LookUpTest::values_data() {
    QTest::addColumn<QStringList>("values"); // as clicked, in this order
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer");

    QTest::newRow("values picking out nothing") << QStringList{"+nasal", "+voice"} << "+voice +nasal"
                                                << "[+voice +nasal] picks out no phone.";
    QTest::newRow("both values of a feature") << QStringList{"-voice", "+voice"} << "+voice -voice"
                                              << "[+voice -voice] picks out no phone.";
    // The phones' own shortest definition, not the values picked.
    QTest::newRow("a longer definition of a class")
        << QStringList{"+sonorant", "-syllabic"} << "-syllabic +sonorant"
        << "[-syllabic +sonorant] picks out m.\nm is a natural class by itself (class 5).\nIts shortest "
           "definition:\n\u2022 [+nasal]";
    QTest::newRow("a value the search skipped, typed with a minus sign and brackets")
        << QStringList{"-sonorant"} << "[\u2212sonorant]"
        << "[-sonorant] picks out p b.\np b form a natural class (class 6).\nIts 2 shortest definitions:\n\u2022 "
           "[-nasal]\n\u2022 [-sonorant]";
    QTest::newRow("one value") << QStringList{"+sonorant"} << "+sonorant"
                               << "[+sonorant] picks out m i a e.\nm i a e form a natural class (class 7).\nIts "
                                  "shortest definition:\n\u2022 [+sonorant]";
}

void LookUpTest::values() {
    QFETCH(QStringList, values);
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    auto* list = Child<QListWidget>(lookUp_, "lstValues");
    auto* line = Child<QLineEdit>(lookUp_, "txtValues");
    auto* shown = Child<QLabel>(lookUp_, "lblValueAnswer");
    QCOMPARE(list->count(), 10); // + and - of each of the five features
    QCOMPARE(shown->text(), kPickValues);

    ClickEntries(list, values);
    QCOMPARE(shown->text(), answer);
    QCOMPARE(line->text(), answer.section(QStringLiteral(" picks out"), 0, 0)); // "[+voice +nasal]"

    QTest::mouseClick(Child<QPushButton>(lookUp_, "cmdClearValues"), Qt::LeftButton);
    QCOMPARE(shown->text(), kPickValues);
    QCOMPARE(line->text(), QString());
    Type(line, typed + " " + typed); // each value once, however often typed
    QCOMPARE(shown->text(), answer);
    QStringList picked = Picked(list);
    QStringList clicked = values;
    clicked.sort();
    picked.sort();
    QCOMPARE(picked, clicked);
}

void LookUpTest::phonesByTheirLabels_data() {
    QTest::addColumn<QString>("written");    // as the inventory writes them, typed
    QTest::addColumn<QStringList>("labels"); // as the picker names them, clicked
    QTest::addColumn<QString>("answer");

    QTest::newRow("a natural class by itself")
        << kComposedNasalA << QStringList{kNasalALabel}
        << kNasalALabel + " is a natural class by itself (class 4).\nIts shortest definition:\n\u2022 [+nasal]";
    QTest::newRow("the smallest class adds it")
        << "a" << QStringList{"a"}
        << "a is not a natural class.\nThe smallest natural class holding them (class 1) is a " + kNasalALabel +
               "; it adds " + kNasalALabel + ". Defined by:\n\u2022 [+syllabic]\n\u2022 [+sonorant]\n\u2022 [-high]";
    QTest::newRow("no class holds them") << "p " + kComposedNasalA << QStringList{"p", kNasalALabel}
                                         << "p " + kNasalALabel +
                                                " are not a natural class.\nNo natural class holds them all.";
}

// The answers name phones as the picker does, however the inventory writes them.
void LookUpTest::phonesByTheirLabels() {
    QFETCH(QString, written);
    QFETCH(QStringList, labels);
    QFETCH(QString, answer);
    // A run of its own inventory, in place of the one init calculated.
    Finish();
    Start();
    OpenLookUp("written.inv", kWrittenInventory);
    if (QTest::currentTestFailed())
        return;
    auto* list = Child<QListWidget>(lookUp_, "lstPhones");
    auto* typed = Child<QLineEdit>(lookUp_, "txtPhones");
    auto* shown = Child<QLabel>(lookUp_, "lblPhoneAnswer");
    QCOMPARE(list->count(), 3);

    ClickEntries(list, labels);
    QCOMPARE(shown->text(), answer);
    QCOMPARE(typed->text(), labels.join(' '));

    QTest::mouseClick(Child<QPushButton>(lookUp_, "cmdClearPhones"), Qt::LeftButton);
    QCOMPARE(shown->text(), kPickPhones);
    Type(typed, written);
    QCOMPARE(Picked(list), labels);
    QCOMPARE(shown->text(), answer);
}

void LookUpTest::namesNotFound() {
    auto* phones = Child<QLineEdit>(lookUp_, "txtPhones");
    Type(phones, "p q");
    QCOMPARE(Child<QLabel>(lookUp_, "lblPhoneAnswer")->text(), QStringLiteral("six.inv: no phone 'q' in six.inv"));
    // The phones named before stay picked.
    QCOMPARE(Picked(Child<QListWidget>(lookUp_, "lstPhones")), QStringList{"p"});

    Type(Child<QLineEdit>(lookUp_, "txtValues"), "+voice +round");
    QCOMPARE(Child<QLabel>(lookUp_, "lblValueAnswer")->text(),
             QStringLiteral("six.inv: no feature value '+round' in the chart"));
}

void LookUpTest::startedAfreshByANewRun() {
    auto* list = Child<QListWidget>(lookUp_, "lstPhones");
    ClickEntries(list, {"p", "b"});
    Type(Child<QLineEdit>(lookUp_, "txtValues"), "+nasal");

    QTest::mouseClick(Child<QPushButton>(main_.get(), "cmdGo"), Qt::LeftButton);

    QCOMPARE(Child<QLabel>(lookUp_, "lblPhoneAnswer")->text(), kPickPhones);
    QCOMPARE(Child<QLabel>(lookUp_, "lblValueAnswer")->text(), kPickValues);
    QCOMPARE(Child<QLineEdit>(lookUp_, "txtPhones")->text(), QString());
    QCOMPARE(Child<QLineEdit>(lookUp_, "txtValues")->text(), QString());
    QCOMPARE(Picked(list), QStringList());
    QCOMPARE(Picked(Child<QListWidget>(lookUp_, "lstValues")), QStringList());
    QCOMPARE(list->count(), 6);
    ClickEntries(list, {"m"});
    QCOMPARE(Child<QLabel>(lookUp_, "lblPhoneAnswer")->text(),
             QStringLiteral("m is a natural class by itself (class 5).\nIts shortest definition:\n\u2022 [+nasal]"));
}

TARNWICK_WINDOW_TEST(LookUpTest)
#include "LookUpTest.moc"
