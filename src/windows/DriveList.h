// DriveList: the chooser's list of drives — the drive letters on Windows, the
// roots of the mounted volumes elsewhere, "/" first.
#pragma once

#include <QComboBox>

namespace tarnwick::gui {

class DriveList : public QComboBox {
    Q_OBJECT

public:
    // Lists the drives and selects the one that holds the current folder.
    explicit DriveList(QWidget* parent = nullptr);

    // The folder to show for the selected drive: the current folder when it
    // lies on that drive, else the drive's root.
    QString FolderToShow() const;

signals:
    // A person chose another drive.
    void DriveChosen();

private:
    QString RootPath() const;
};

} // namespace tarnwick::gui
