#include "ChooseInventoryDialog.h"

#include "DriveList.h"
#include "FileList.h"
#include "FolderList.h"
#include "ObjectNames.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>

namespace tarnwick::gui {

ChooseInventoryDialog::ChooseInventoryDialog(QWidget* owner, OpenInventory openInventory)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      openInventory_(std::move(openInventory)), driveList_(new DriveList(this)), folderList_(new FolderList(this)),
      fileList_(new FileList(this)), openButton_(new QPushButton(tr("Open"), this)),
      exitButton_(new QPushButton(tr("Exit Program"), this)) {
    setObjectName(names::kChooser);
    setWindowTitle(QStringLiteral("Choose a phoneme inventory:"));
    setFixedSize(TwipsSize(4455, 3765));
    move(TwipsPoint(5940, 3045));

    driveList_->setObjectName(names::kDriveList);
    driveList_->setGeometry(TwipsRect(120, 120, 2055, 315));
    folderList_->setObjectName(names::kFolderList);
    folderList_->setGeometry(TwipsRect(120, 480, 2055, 2115));
    fileList_->setObjectName(names::kFileList);
    fileList_->setGeometry(TwipsRect(2280, 120, 2055, 3405));
    fileList_->setCursor(Qt::ArrowCursor);

    openButton_->setObjectName(names::kOpenButton);
    openButton_->setGeometry(TwipsRect(840, 2760, 1335, 375));
    openButton_->setDefault(true);
    openButton_->setEnabled(false);
    openButton_->setCursor(Qt::ArrowCursor);
    exitButton_->setObjectName(names::kExitButton);
    exitButton_->setGeometry(TwipsRect(840, 3240, 1335, 375));

    ShowCurrentFolder();
    connect(driveList_, &DriveList::DriveChosen, this, &ChooseInventoryDialog::OnDriveChosen);
    connect(folderList_, &FolderList::FolderOpened, this, &ChooseInventoryDialog::OnFolderOpened);
    connect(fileList_, &QListWidget::itemSelectionChanged, this, &ChooseInventoryDialog::EnableOpen);
    connect(fileList_, &QListWidget::itemDoubleClicked, this, &ChooseInventoryDialog::OnOpenClicked);
    connect(openButton_, &QPushButton::clicked, this, &ChooseInventoryDialog::OnOpenClicked);
    connect(exitButton_, &QPushButton::clicked, this, &ChooseInventoryDialog::OnExitClicked);
}

void ChooseInventoryDialog::reject() {
    OnExitClicked();
}

void ChooseInventoryDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void ChooseInventoryDialog::ShowCurrentFolder() {
    folderList_->SetPath(QDir::currentPath());
    fileList_->SetFolder(QDir::currentPath());
}

void ChooseInventoryDialog::OnDriveChosen() {
    folderList_->SetPath(driveList_->FolderToShow());
}

void ChooseInventoryDialog::OnFolderOpened() {
    fileList_->SetFolder(folderList_->Path());
    EnableOpen();
}

// Open follows the selection both ways, so it can never pass on a file list
// with nothing selected (after a change of folder, say).
void ChooseInventoryDialog::EnableOpen() {
    openButton_->setEnabled(fileList_->SelectedRow() != -1);
}

void ChooseInventoryDialog::OnOpenClicked() {
    if (fileList_->SelectedRow() == -1)
        return;
    const QString file = fileList_->SelectedFileName();
    // The folder's path names its drive, so this makes both current.
    QDir::setCurrent(folderList_->Path());
    const bool loaded = openInventory_(folderList_->Path(), file);
    done(loaded ? Accepted : Rejected);
}

void ChooseInventoryDialog::OnExitClicked() {
    // The owner closes the main window once the chooser has returned.
    done(Rejected);
}

} // namespace tarnwick::gui
