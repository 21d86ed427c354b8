// ChooseInventoryDialog: the window in which the person picks the phoneme
// inventory from drive, folder and file lists, or leaves the program.
#pragma once

#include <QDialog>

#include <functional>

class QCloseEvent;
class QPushButton;

namespace tarnwick::gui {

class DriveList;
class FileList;
class FolderList;

class ChooseInventoryDialog : public QDialog {
    Q_OBJECT

public:
    // What Open does once the chosen folder is current: name the file in the
    // main window and load it. folder is a full path, file a bare name.
    // Returns false when the inventory could not be loaded.
    using OpenInventory = std::function<bool(const QString& folder, const QString& file)>;

    // Opens on the current drive and folder. Ends Accepted after an Open that
    // loaded the inventory, Rejected after Exit Program or a failed load.
    ChooseInventoryDialog(QWidget* owner, OpenInventory openInventory);

    // Escape: Exit Program.
    void reject() override;

protected:
    // No control box: only Open and Exit Program close the window.
    void closeEvent(QCloseEvent* event) override;

private:
    void ShowCurrentFolder();
    void OnDriveChosen();
    void OnFolderOpened();
    void EnableOpen();
    void OnOpenClicked();
    void OnExitClicked();

    OpenInventory openInventory_;
    DriveList* driveList_;
    FolderList* folderList_;
    FileList* fileList_;
    QPushButton* openButton_;
    QPushButton* exitButton_;
};

} // namespace tarnwick::gui
