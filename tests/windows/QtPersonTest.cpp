// The person-facing interface in real windows: message boxes, the "Error!"
// window and the screen-wide pointer.
#include "QtPerson.h"
#include "ModalScript.h"
#include "ScriptSteps.h"
#include "WindowTest.h"
#include "phonecodes/EncodePhone.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace tarnwick;
using namespace tarnwick::gui;
using namespace tarnwick::gui::test;

Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)
Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(tarnwick::MessageStyle)
Q_DECLARE_METATYPE(tarnwick::Answer)

class QtPersonTest : public QObject {
    Q_OBJECT

private slots:
    void messageBoxShowsStyleAndReturnsButton_data();
    void messageBoxShowsStyleAndReturnsButton();
    void messageBoxTextIsPlainWithLineBreaks();
    void errorWindowShowsSymbolAndExplanation_data();
    void errorWindowShowsSymbolAndExplanation();
    void errorWindowIsShownAgainWithNewSymbol();
    void pointerIsHourglassUntilDefault();
};

void QtPersonTest::messageBoxShowsStyleAndReturnsButton_data() {
    QTest::addColumn<MessageStyle>("style");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<int>("key");                           // pressed first; 0 for none
    QTest::addColumn<bool>("openAfterKey");                 // the key left the box up
    QTest::addColumn<QMessageBox::StandardButton>("click"); // clicked if the box is still up
    QTest::addColumn<Answer>("answer");

    const QMessageBox::StandardButtons okCancel = QMessageBox::Ok | QMessageBox::Cancel;
    const QMessageBox::StandardButtons yesNo = QMessageBox::Yes | QMessageBox::No;
    const QMessageBox::StandardButtons yesNoCancel = yesNo | QMessageBox::Cancel;
    const auto none = QMessageBox::NoButton;
    const auto info = QMessageBox::Information;
    const auto warning = QMessageBox::Warning;
    const MessageStyle okCancelInfo{Buttons::OkCancel, Icon::Information};
    const MessageStyle yesNoCancelWarning{Buttons::YesNoCancel, Icon::Exclamation};
    const MessageStyle yesNoWarning{Buttons::YesNo, Icon::Exclamation};
    const MessageStyle okWarning{Buttons::Ok, Icon::Exclamation};

    QTest::newRow("OK/Cancel: OK") << okCancelInfo << okCancel << info << 0 << true << QMessageBox::Ok << Answer::Ok;
    QTest::newRow("OK/Cancel: Cancel") << okCancelInfo << okCancel << info << 0 << true << QMessageBox::Cancel
                                       << Answer::Cancel;
    QTest::newRow("OK/Cancel: Escape is Cancel")
        << okCancelInfo << okCancel << info << int(Qt::Key_Escape) << false << none << Answer::Cancel;
    QTest::newRow("OK/Cancel: Enter is OK")
        << okCancelInfo << okCancel << info << int(Qt::Key_Return) << false << none << Answer::Ok;
    QTest::newRow("Yes/No/Cancel: No") << yesNoCancelWarning << yesNoCancel << warning << 0 << true << QMessageBox::No
                                       << Answer::No;
    QTest::newRow("Yes/No/Cancel: Escape is Cancel")
        << yesNoCancelWarning << yesNoCancel << warning << int(Qt::Key_Escape) << false << none << Answer::Cancel;
    QTest::newRow("Yes/No: Yes") << yesNoWarning << yesNo << warning << 0 << true << QMessageBox::Yes << Answer::Yes;
    QTest::newRow("Yes/No: Enter is Yes")
        << yesNoWarning << yesNo << warning << int(Qt::Key_Return) << false << none << Answer::Yes;
    QTest::newRow("Yes/No: Escape does nothing")
        << yesNoWarning << yesNo << warning << int(Qt::Key_Escape) << true << QMessageBox::No << Answer::No;
    QTest::newRow("OK alone: Escape is OK") << okWarning << QMessageBox::StandardButtons(QMessageBox::Ok) << warning
                                            << int(Qt::Key_Escape) << false << none << Answer::Ok;
}

void QtPersonTest::messageBoxShowsStyleAndReturnsButton() {
    QFETCH(MessageStyle, style);
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(int, key);
    QFETCH(bool, openAfterKey);
    QFETCH(QMessageBox::StandardButton, click);
    QFETCH(Answer, answer);

    QtPerson person(QStringLiteral("/opt/tarnwick"));
    QMessageBox::StandardButtons shownButtons;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    bool stillOpen = false;
    ModalScript script;
    script.On("Disk Error", [&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        shownButtons = box->standardButtons();
        shownIcon = box->icon();
        if (key != 0)
            QTest::keyClick(box, Qt::Key(key));
        stillOpen = box->isVisible();
        if (box->isVisible() && click != QMessageBox::NoButton)
            box->button(click)->click();
    });

    const Answer returned = person.ShowMessage("Disk is full. Continue?", "Disk Error", style);

    VERIFY_SCRIPT_PLAYED(script);
    QCOMPARE(shownButtons, buttons);
    QCOMPARE(shownIcon, icon);
    QCOMPARE(stillOpen, openAfterKey);
    QCOMPARE(returned, answer);
}

void QtPersonTest::messageBoxTextIsPlainWithLineBreaks() {
    QtPerson person(QStringLiteral("/opt/tarnwick"));
    QString shownText;
    bool closeRefused = false;
    ModalScript script;
    script.On("File Message", [&](QWidget* window) {
        auto* box = qobject_cast<QMessageBox*>(window);
        shownText = box->text();
        closeRefused = !box->close();
        box->button(QMessageBox::Yes)->click();
    });

    // Yes and No only: the box cannot be closed but by its buttons.
    const Answer returned =
        person.ShowMessage("Move <b>OLDFEAT.TXT</b>\r\nthen choose OK.", "File Message", {Buttons::YesNo, Icon::None});

    VERIFY_SCRIPT_PLAYED(script);
    QCOMPARE(shownText, QStringLiteral("Move <b>OLDFEAT.TXT</b>\nthen choose OK."));
    QVERIFY(closeRefused);
    QCOMPARE(returned, Answer::Yes);
}

void QtPersonTest::errorWindowShowsSymbolAndExplanation_data() {
    QTest::addColumn<QString>("closedBy");
    QTest::newRow("OK button") << "OK";
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("close button") << "close";
}

void QtPersonTest::errorWindowShowsSymbolAndExplanation() {
    QFETCH(QString, closedBy);
    QtPerson person(QStringLiteral("/opt/tarnwick"));
    QString symbol, explanation;
    bool modal = false, owned = true, resizable = false, escapeKeptItOpen = false, wraps = false;
    Qt::WindowFlags flags;
    QSize size;
    QRect symbolPlace, explanationPlace, okPlace;
    ModalScript script;
    script.On("Error!", [&](QWidget* window) {
        symbol = Child<QLabel>(window, "Label2")->text();
        explanation = Child<QLabel>(window, "Label1")->text();
        wraps = Child<QLabel>(window, "Label1")->wordWrap();
        modal = window->isModal();
        owned = window->parentWidget() != nullptr;
        flags = window->windowFlags();
        resizable = window->minimumSize() != window->maximumSize();
        size = window->size();
        symbolPlace = Child<QLabel>(window, "Label2")->geometry();
        explanationPlace = Child<QLabel>(window, "Label1")->geometry();
        okPlace = Child<QPushButton>(window, "Command1")->geometry();
        QTest::keyClick(window, Qt::Key_Escape);
        escapeKeptItOpen = window->isVisible();
        if (closedBy == "OK")
            QTest::mouseClick(Child<QPushButton>(window, "Command1"), Qt::LeftButton);
        else if (closedBy == "Enter")
            QTest::keyClick(window, Qt::Key_Return);
        else
            window->close();
    });

    person.ShowErrorWindow({"\xC9\xA3\xCC\x83", UnusableSymbolExplanation(), "no base segment", {}});

    VERIFY_SCRIPT_PLAYED(script);
    QCOMPARE(symbol, QStringLiteral(u"\u0263\u0303"));
    QCOMPARE(explanation, QStringLiteral("This symbol can't be used\n"
                                         "Either the base symbol or one or more diacritics has not been defined.\n"
                                         "Students: Please alert your instructor.\n"
                                         "Instructors: Please correct the files features.txt and/or diacritics.txt"));
    QVERIFY(wraps);
    QVERIFY(modal);
    QVERIFY(!owned);
    QVERIFY(resizable);
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(escapeKeptItOpen);
    // 4680 x 5865 twips; labels and button at their twips places, 15 twips a pixel.
    QCOMPARE(size, QSize(312, 391));
    QCOMPARE(symbolPlace, QRect(104, 16, 73, 33));
    QCOMPARE(explanationPlace, QRect(16, 80, 273, 265));
    QCOMPARE(okPlace, QRect(96, 352, 121, 25));
}

void QtPersonTest::errorWindowIsShownAgainWithNewSymbol() {
    QtPerson person(QStringLiteral("/opt/tarnwick"));
    QStringList symbols;
    ModalScript script;
    script.On("Error!", NoteSymbolThenOk(symbols)).On("Error!", NoteSymbolThenOk(symbols));

    person.ShowErrorWindow({"x", UnusableSymbolExplanation(), {}, {}});
    person.ShowErrorWindow({"", UnusableSymbolExplanation(), {}, {}});

    VERIFY_SCRIPT_PLAYED(script);
    QCOMPARE(symbols, QStringList({"x", ""}));
}

void QtPersonTest::pointerIsHourglassUntilDefault() {
    QtPerson person(QStringLiteral("/opt/tarnwick"));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    person.SetPointer(Pointer::Hourglass);
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // Set twice, the hourglass still ends with one return to the default.
    person.SetPointer(Pointer::Hourglass);
    person.SetPointer(Pointer::Default);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

    person.SetPointer(Pointer::Default);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

TARNWICK_WINDOW_TEST(QtPersonTest)
#include "QtPersonTest.moc"
