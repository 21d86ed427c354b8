#include "DriveList.h"

#include "NaturalOrder.h"

#include <QDir>
#include <QStorageInfo>

namespace tarnwick::gui {
namespace {

QStringList MountedRoots() {
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady())
            roots << volume.rootPath();
    for (const QFileInfo& drive : QDir::drives())
        roots << drive.absoluteFilePath();
    roots.removeDuplicates();
    SortNaturally(roots);
    // The system's root comes first, as the system drive would.
    if (roots.removeAll(QDir::rootPath()) > 0)
        roots.prepend(QDir::rootPath());
    return roots;
}

QString RootOf(const QString& folder) {
    const QStorageInfo volume(folder);
    return volume.isValid() ? volume.rootPath() : QDir(folder).rootPath();
}

} // namespace

DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    const QString current = RootOf(QDir::currentPath());
    QStringList roots = MountedRoots();
    if (!roots.contains(current))
        roots << current;
    for (const QString& root : roots)
        addItem(QDir::toNativeSeparators(root), root);
    setCurrentIndex(findData(current));
    connect(this, &QComboBox::currentIndexChanged, this, &DriveList::DriveChosen);
}

QString DriveList::RootPath() const {
    return currentData().toString();
}

QString DriveList::FolderToShow() const {
    const QString current = QDir::currentPath();
    return RootOf(current) == RootPath() ? current : RootPath();
}

} // namespace tarnwick::gui
