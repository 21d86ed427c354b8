// FolderList: the chooser's folder list — the open folder with the folders
// above it, one under the other, and below it the folders it holds. A
// double-click opens a folder.
#pragma once

#include <QTreeWidget>

namespace tarnwick::gui {

class FolderList : public QTreeWidget {
    Q_OBJECT

public:
    explicit FolderList(QWidget* parent = nullptr);

    // The open folder, as a full path.
    QString Path() const { return path_; }
    // Opens folder; emits FolderOpened when it is another than the open one.
    void SetPath(const QString& folder);

signals:
    void FolderOpened();

private:
    void Fill();
    void OpenItem(QTreeWidgetItem* item);

    QString path_;
};

} // namespace tarnwick::gui
