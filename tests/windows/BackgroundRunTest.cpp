// A job on a worker thread: its questions reach the person through windows on
// the GUI thread, and what it throws comes back to the caller.
#include "BackgroundRun.h"
#include "GuiThreadPerson.h"
#include "ModalScript.h"
#include "QtPerson.h"
#include "ScriptSteps.h"
#include "WindowTest.h"
#include "base/FileError.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QThread>

using namespace tarnwick;
using namespace tarnwick::gui;
using namespace tarnwick::gui::test;

class BackgroundRunTest : public QObject {
    Q_OBJECT

private slots:
    void questionsOfTheJobAreAskedOnTheGuiThread();
    void errorWindowAndPointerFromTheJob();
    void whatTheJobThrowsComesBack();
};

void BackgroundRunTest::questionsOfTheJobAreAskedOnTheGuiThread() {
    QtPerson person(QStringLiteral("/opt/tarnwick"));
    GuiThreadPerson fromWorker(person);
    bool boxOnGuiThread = false;
    bool jobOnGuiThread = true;
    Answer answer = Answer::Ok;
    ModalScript script;
    script.On("Disk Error", [&](QWidget* window) {
        boxOnGuiThread = QThread::currentThread() == qApp->thread();
        Press(window, QMessageBox::Cancel);
    });

    const std::exception_ptr failure = RunInBackground([&] {
        jobOnGuiThread = QThread::currentThread() == qApp->thread();
        answer = fromWorker.ShowMessage("Disk is full. Continue?", "Disk Error",
                                        MessageStyle{Buttons::YesNoCancel, Icon::Exclamation});
    });

    QVERIFY(!failure);
    VERIFY_SCRIPT_PLAYED(script);
    QVERIFY(!jobOnGuiThread);
    QVERIFY(boxOnGuiThread);
    QCOMPARE(answer, Answer::Cancel);
}

void BackgroundRunTest::errorWindowAndPointerFromTheJob() {
    QtPerson person(QStringLiteral("/opt/tarnwick"));
    GuiThreadPerson fromWorker(person);
    QStringList symbols;
    ModalScript script;
    script.On("Error!", NoteSymbolThenOk(symbols));

    const std::exception_ptr failure = RunInBackground([&] {
        fromWorker.ShowErrorWindow({"q", "This symbol can't be used", {}, {}});
        fromWorker.SetPointer(Pointer::Hourglass);
    });

    QVERIFY(!failure);
    VERIFY_SCRIPT_PLAYED(script);
    QCOMPARE(symbols, QStringList({"q"}));
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    person.SetPointer(Pointer::Default);
}

void BackgroundRunTest::whatTheJobThrowsComesBack() {
    const std::exception_ptr fileFailure = RunInBackground(
        [] { throw FileError(ErrorKind::DiskFull, "toy.sbs", 0, "can't write: No space left on device"); });
    QVERIFY(fileFailure);
    QCOMPARE(MessageOf(fileFailure), std::string("toy.sbs: can't write: No space left on device"));

    const std::exception_ptr oddFailure = RunInBackground([] { throw 42; });
    QVERIFY(oddFailure);
    QCOMPARE(MessageOf(oddFailure), std::string("The calculation stopped with an unknown error."));

    bool ran = false;
    QVERIFY(!RunInBackground([&] { ran = true; }));
    QVERIFY(ran);
}

TARNWICK_WINDOW_TEST(BackgroundRunTest)
#include "BackgroundRunTest.moc"
