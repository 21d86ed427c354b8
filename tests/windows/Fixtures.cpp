/*
 * Writes and reads the small test files, builds a cut-down copy of the bundled zulu inventory, and
 * sets up a throw-away program folder for each test. It also drives the chooser's lists with real
 * mouse events. ProgramFolder fills bin/ with the chart, the diacritic table and toy.inv on
 * construction, and puts the current folder back when it is dropped. The list helpers scroll an
 * entry into view before clicking it, so that its rectangle lies inside the viewport.
 */
#include "Fixtures.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QTest>
#include <QTreeWidget>

#include <stdexcept>

namespace tarnwick::gui::test {

void WriteFile(const QString& folder, const QString& name, const QByteArray& bytes) {
    // mkpath's result is not checked: a folder that can't be made shows up as a failed open below.
    const QString path = QDir(folder).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A failed open or a short write throws, so a test never runs on a half-written fixture.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("can't write " + path.toStdString());
}

QByteArray Zulu44() {
    const QList<QByteArray> dropped = {"\xC5\x8B\xC7\x80\xCC\xA4", "\xC5\x8B\xC7\x83\xCC\xA4",
                                       "\xC5\x8B\xC7\x81\xCC\xA4", "\xC9\xAE\xCC\xA4"};
    QList<QByteArray> lines = ReadFile(QString::fromStdString(tarnwick::test::BundledInventory("zulu"))).split('\n');
    // Lines are compared after trimming, so the "\r\n" endings of the bundled file don't stop a
    // match; each of the four lines in dropped is removed wherever it occurs.
    lines.removeIf([&](const QByteArray& line) { return dropped.contains(line.trimmed()); });
    return lines.join('\n');
}

// Members are built in declaration order, so root_ already exists when path_ is made from it; bin/
// itself is made by the first WriteFile.
ProgramFolder::ProgramFolder()
    : dataVariable_("TARNWICK_DATA", std::nullopt), startFolder_(QDir::currentPath()),
      path_(QDir(root_.path()).canonicalPath() + "/bin") {
    WriteFile(path_, "OLDFEAT.TXT", kChart);
    WriteFile(path_, "DIACRITICS.TXT", kDiacritics);
    WriteFile(path_, "toy.inv", kInventory);
}

QString ProgramFolder::InstalledTables() const {
    return QDir(root_.path()).canonicalPath() + "/share/tarnwick";
}

ProgramFolder::~ProgramFolder() {
    // Runs before the members are destroyed, so the process has left the folder before root_
    // removes it.
    QDir::setCurrent(startFolder_);
}

// An unopenable file gives an empty array, the same as an empty file.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList FolderEntries(const QString& folder) {
    // QDir::Name without IgnoreCase sorts upper case first, e.g. "OLDFEAT.TXT" before "notes.txt".
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QStringList Entries(const QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

namespace {

QListWidgetItem* ItemOf(QListWidget* list, const QString& text) {
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return nullptr;
    // Scrolled first so that visualItemRect gives a point that can be clicked.
    list->scrollToItem(found.first());
    return found.first();
}

// Press, release, double-click, release: item views act on a double-click
// only over the entry that the press before it hit.
void DoubleClickAt(QWidget* viewport, QPoint place) {
    QTest::mouseClick(viewport, Qt::LeftButton, {}, place);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, place);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, place);
}

} // namespace

bool ClickItem(QListWidget* list, const QString& text) {
    QListWidgetItem* item = ItemOf(list, text);
    if (item == nullptr)
        return false;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    return true;
}

bool DoubleClickItem(QListWidget* list, const QString& text) {
    QListWidgetItem* item = ItemOf(list, text);
    if (item == nullptr)
        return false;
    DoubleClickAt(list->viewport(), list->visualItemRect(item).center());
    return true;
}

bool DoubleClickFolder(QTreeWidget* folders, const QString& name) {
    const QList<QTreeWidgetItem*> found = folders->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    if (found.isEmpty())
        return false;
    // The last of the matches in the tree's order is the one scrolled to and double-clicked.
    folders->scrollToItem(found.last());
    DoubleClickAt(folders->viewport(), folders->visualItemRect(found.last()).center());
    return true;
}

} // namespace tarnwick::gui::test
