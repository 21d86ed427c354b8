// FileList: the chooser's list of the inventory files ("*.inv") in one folder.
#pragma once

#include <QListWidget>

namespace tarnwick::gui {

class FileList : public QListWidget {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent = nullptr);

    // Lists the inventory files of folder, none selected.
    void SetFolder(const QString& folder);
    // Row of the selected entry, -1 when none is selected.
    int SelectedRow() const;
    // The selected entry: a bare file name.
    QString SelectedFileName() const;
};

} // namespace tarnwick::gui
