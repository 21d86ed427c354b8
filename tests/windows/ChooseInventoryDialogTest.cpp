// The inventory chooser: what it lists, when Open can be pressed, what Open,
// a double-click, Exit Program and Escape do, and that browsing leaves the
// current folder alone.
#include "ChooseInventoryDialog.h"
#include "Fixtures.h"
#include "FolderList.h"
#include "ModalScript.h"
#include "WindowTest.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace tarnwick::gui;
using namespace tarnwick::gui::test;

namespace {

struct OpenCall {
    QString folder;
    QString file;
    QString currentFolder; // the process's current folder when Open handed over
};

// The inventory files of the test folder, as the file list shows them.
const QStringList kListed = {"a2.inv", "a10.inv", "B1.inv", "C3.INV"};

} // namespace

class ChooseInventoryDialogTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOnCurrentFolderWithOpenDisabled();
    void listsOnlyInventoryFilesInNaturalOrder();
    void openFollowsTheSelectionAcrossFolders();
    void doubleClickOpensTheClickedFile_data();
    void doubleClickOpensTheClickedFile();
    void anotherDriveShowsItsRootAndBack();
    void exitProgramOpensNothing_data();
    void exitProgramOpensNothing();
    void windowIsAFixedDialogWithoutControlBox();

private:
    // A chooser over the test folder; Open notes its call and answers `loads`.
    std::unique_ptr<ChooseInventoryDialog> MakeChooser(bool loads = true);

    QString startFolder_;
    std::unique_ptr<QTemporaryDir> root_;
    QString folder_;
    QList<OpenCall> opens_;
};

void ChooseInventoryDialogTest::init() {
    startFolder_ = QDir::currentPath();
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    folder_ = QDir(root_->path()).canonicalPath();
    for (const char* name : {"a10.inv", "a2.inv", "B1.inv", "C3.INV", "notes.txt", "a2.inv.bak", ".hidden.inv"})
        WriteFile(folder_, name, kInventory);
    QVERIFY(QDir(folder_).mkpath("folder.inv"));
    WriteFile(folder_, "sub/z.inv", kInventory);
    QVERIFY(QDir::setCurrent(folder_));
    opens_.clear();
}

void ChooseInventoryDialogTest::cleanup() {
    QDir::setCurrent(startFolder_);
}

std::unique_ptr<ChooseInventoryDialog> ChooseInventoryDialogTest::MakeChooser(bool loads) {
    auto chooser =
        std::make_unique<ChooseInventoryDialog>(nullptr, [this, loads](const QString& folder, const QString& file) {
            opens_.append({folder, file, QDir::currentPath()});
            return loads;
        });
    chooser->show();
    return chooser;
}

void ChooseInventoryDialogTest::opensOnCurrentFolderWithOpenDisabled() {
    const auto chooser = MakeChooser();
    auto* drives = Child<QComboBox>(chooser.get(), "Drive1");
    auto* folders = Child<QTreeWidget>(chooser.get(), "Dir1");

    QVERIFY(!Child<QPushButton>(chooser.get(), "cmdOpen")->isEnabled());
    QCOMPARE(drives->itemText(0), QDir::toNativeSeparators(QDir::rootPath()));
    QCOMPARE(drives->currentText(), QDir::toNativeSeparators(QStorageInfo(folder_).rootPath()));
    // The open folder is the current item, with the folders it holds below it.
    QCOMPARE(folders->currentItem()->text(0), QFileInfo(folder_).fileName());
    QStringList inside;
    for (int i = 0; i < folders->currentItem()->childCount(); ++i)
        inside << folders->currentItem()->child(i)->text(0);
    QCOMPARE(inside, QStringList({"folder.inv", "sub"}));

    // Enter presses Open only once Open can be pressed.
    QTest::keyClick(chooser.get(), Qt::Key_Return);
    QVERIFY(chooser->isVisible());
    QVERIFY(opens_.isEmpty());
}

void ChooseInventoryDialogTest::listsOnlyInventoryFilesInNaturalOrder() {
    const auto chooser = MakeChooser();
    QCOMPARE(Entries(Child<QListWidget>(chooser.get(), "File1")), kListed);
}

void ChooseInventoryDialogTest::openFollowsTheSelectionAcrossFolders() {
    const auto chooser = MakeChooser();
    auto* files = Child<QListWidget>(chooser.get(), "File1");
    auto* open = Child<QPushButton>(chooser.get(), "cmdOpen");

    QVERIFY(ClickItem(files, "a2.inv"));
    QVERIFY(open->isEnabled());

    QVERIFY(DoubleClickFolder(Child<QTreeWidget>(chooser.get(), "Dir1"), "sub"));
    QCOMPARE(Entries(files), QStringList({"z.inv"}));
    QVERIFY(!open->isEnabled());
    QCOMPARE(QDir::currentPath(), folder_);

    QVERIFY(ClickItem(files, "z.inv"));
    QVERIFY(open->isEnabled());
    QTest::keyClick(chooser.get(), Qt::Key_Return);

    QCOMPARE(opens_.size(), 1);
    QCOMPARE(opens_[0].file, QStringLiteral("z.inv"));
    QCOMPARE(opens_[0].folder, folder_ + "/sub");
    QCOMPARE(opens_[0].currentFolder, folder_ + "/sub");
    QCOMPARE(chooser->result(), int(QDialog::Accepted));
    QVERIFY(!chooser->isVisible());
}

void ChooseInventoryDialogTest::doubleClickOpensTheClickedFile_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<int>("result");

    QTest::newRow("loaded: accepted") << "B1.inv" << true << int(QDialog::Accepted);
    QTest::newRow("load failed: rejected") << "a10.inv" << false << int(QDialog::Rejected);
}

void ChooseInventoryDialogTest::doubleClickOpensTheClickedFile() {
    QFETCH(QString, file);
    QFETCH(bool, loads);
    QFETCH(int, result);
    const auto chooser = MakeChooser(loads);

    QVERIFY(DoubleClickItem(Child<QListWidget>(chooser.get(), "File1"), file));

    QCOMPARE(opens_.size(), 1);
    QCOMPARE(opens_[0].file, file);
    QCOMPARE(opens_[0].folder, folder_);
    QCOMPARE(chooser->result(), result);
    QVERIFY(!chooser->isVisible());
}

void ChooseInventoryDialogTest::anotherDriveShowsItsRootAndBack() {
    const auto chooser = MakeChooser();
    auto* drives = Child<QComboBox>(chooser.get(), "Drive1");
    auto* folders = Child<FolderList>(chooser.get(), "Dir1");
    auto* files = Child<QListWidget>(chooser.get(), "File1");
    const int home = drives->currentIndex();
    int other = 0;
    while (other < drives->count() && other == home)
        ++other;
    if (other == drives->count())
        QSKIP("only one volume is mounted");
    QVERIFY(ClickItem(files, "a2.inv"));

    drives->setCurrentIndex(other);

    const QString root = QDir::fromNativeSeparators(drives->itemText(other));
    QCOMPARE(QDir(folders->Path()), QDir(root));
    QCOMPARE(Entries(files), QDir(root).entryList({"*.inv"}, QDir::Files));
    QVERIFY(!Child<QPushButton>(chooser.get(), "cmdOpen")->isEnabled());
    QCOMPARE(QDir::currentPath(), folder_);

    // Back on the drive of the current folder, the lists show that folder again.
    drives->setCurrentIndex(home);
    QCOMPARE(folders->Path(), folder_);
    QCOMPARE(Entries(files), kListed);
}

void ChooseInventoryDialogTest::exitProgramOpensNothing_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Exit Program") << false;
    QTest::newRow("Escape") << true;
}

void ChooseInventoryDialogTest::exitProgramOpensNothing() {
    QFETCH(bool, byEscape);
    const auto chooser = MakeChooser();
    QVERIFY(DoubleClickFolder(Child<QTreeWidget>(chooser.get(), "Dir1"), "sub"));
    QVERIFY(ClickItem(Child<QListWidget>(chooser.get(), "File1"), "z.inv"));

    if (byEscape)
        QTest::keyClick(chooser.get(), Qt::Key_Escape);
    else
        QTest::mouseClick(Child<QPushButton>(chooser.get(), "cmdExit"), Qt::LeftButton);

    QVERIFY(opens_.isEmpty());
    QCOMPARE(chooser->result(), int(QDialog::Rejected));
    QVERIFY(!chooser->isVisible());
    QCOMPARE(QDir::currentPath(), folder_);
}

void ChooseInventoryDialogTest::windowIsAFixedDialogWithoutControlBox() {
    const auto chooser = MakeChooser();
    QCOMPARE(chooser->windowTitle(), QStringLiteral("Choose a phoneme inventory:"));
    // 4455 x 3765 twips at 5940, 3045, 15 twips a pixel.
    QCOMPARE(chooser->size(), QSize(297, 251));
    QCOMPARE(chooser->minimumSize(), chooser->maximumSize());
    QCOMPARE(chooser->pos(), QPoint(396, 203));
    const Qt::WindowFlags flags = chooser->windowFlags();
    QVERIFY(flags.testFlag(Qt::CustomizeWindowHint));
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
    QVERIFY(Child<QPushButton>(chooser.get(), "cmdOpen")->isDefault());
    QCOMPARE(Child<QPushButton>(chooser.get(), "cmdOpen")->geometry(), QRect(56, 184, 89, 25));
    QCOMPARE(Child<QPushButton>(chooser.get(), "cmdExit")->geometry(), QRect(56, 216, 89, 25));
    QCOMPARE(Child<QListWidget>(chooser.get(), "File1")->geometry(), QRect(152, 8, 137, 227));

    // The close command of the system does not close it.
    QVERIFY(!chooser->close());
    QVERIFY(chooser->isVisible());
    QVERIFY(opens_.isEmpty());
}

TARNWICK_WINDOW_TEST(ChooseInventoryDialogTest)
#include "ChooseInventoryDialogTest.moc"
