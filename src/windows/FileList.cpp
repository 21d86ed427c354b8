#include "FileList.h"

#include "NaturalOrder.h"

#include <QDir>

namespace tarnwick::gui {

FileList::FileList(QWidget* parent) : QListWidget(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
}

void FileList::SetFolder(const QString& folder) {
    // Ordinary, visible files only; the pattern ignores case, as on the
    // systems the inventories come from.
    QStringList names = QDir(folder).entryList({QStringLiteral("*.inv")}, QDir::Files);
    SortNaturally(names);
    clear();
    addItems(names);
    clearSelection();
}

int FileList::SelectedRow() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : row(selected.first());
}

QString FileList::SelectedFileName() const {
    const QList<QListWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

} // namespace tarnwick::gui
