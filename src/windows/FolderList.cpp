#include "FolderList.h"

#include "NaturalOrder.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>

namespace tarnwick::gui {
namespace {

constexpr int kPathRole = Qt::UserRole;

// The folder and every folder above it, the root first.
QStringList FoldersDownTo(const QString& folder) {
    QStringList chain;
    QDir dir(folder);
    chain << dir.absolutePath();
    while (dir.cdUp())
        chain.prepend(dir.absolutePath());
    return chain;
}

QString NameOf(const QString& folder) {
    const QDir dir(folder);
    return dir.isRoot() ? QDir::toNativeSeparators(folder) : QFileInfo(folder).fileName();
}

} // namespace

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(10);
    // Every folder shown stays open, so nothing offers to fold it.
    setStyleSheet(QStringLiteral("QTreeView::branch { image: none; border-image: none; }"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::itemDoubleClicked, this, &FolderList::OpenItem);
}

void FolderList::SetPath(const QString& folder) {
    const QString path = QDir::cleanPath(QDir(folder).absolutePath());
    const bool changed = path != path_;
    path_ = path;
    Fill();
    if (changed)
        emit FolderOpened();
}

void FolderList::OpenItem(QTreeWidgetItem* item) {
    if (item != nullptr)
        SetPath(item->data(0, kPathRole).toString());
}

void FolderList::Fill() {
    clear();
    const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
    QTreeWidgetItem* parentItem = nullptr;
    for (const QString& folder : FoldersDownTo(path_)) {
        auto* item = parentItem != nullptr ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
        item->setText(0, NameOf(folder));
        item->setIcon(0, openIcon);
        item->setData(0, kPathRole, folder);
        parentItem = item;
    }
    QStringList inside = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    SortNaturally(inside);
    const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (const QString& name : inside) {
        auto* item = new QTreeWidgetItem(parentItem);
        item->setText(0, name);
        item->setIcon(0, closedIcon);
        item->setData(0, kPathRole, QDir(path_).filePath(name));
    }
    expandAll();
    setCurrentItem(parentItem);
}

} // namespace tarnwick::gui
