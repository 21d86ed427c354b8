#include "ChooseInventoryDialog.h"

#include "DriveList.h"
#include "FileList.h"
#include "FolderList.h"
#include "Twips.h"

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>

namespace tarnwick::gui {

ChooseInventoryDialog::ChooseInventoryDialog(QWidget* owner, OpenInventory openInventory)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      openInventory_(std::move(openInventory)), drive1_(new DriveList(this)), dir1_(new FolderList(this)),
      file1_(new FileList(this)), cmdOpen_(new QPushButton(tr("Open"), this)),
      cmdExit_(new QPushButton(tr("Exit Program"), this)) {
    setObjectName(QStringLiteral("frmChooseInventory"));
    setWindowTitle(QStringLiteral("Choose a phoneme inventory:"));
    setFixedSize(TwipsSize(4455, 3765));
    move(TwipsPoint(5940, 3045));

    drive1_->setObjectName(QStringLiteral("Drive1"));
    drive1_->setGeometry(TwipsRect(120, 120, 2055, 315));
    dir1_->setObjectName(QStringLiteral("Dir1"));
    dir1_->setGeometry(TwipsRect(120, 480, 2055, 2115));
    file1_->setObjectName(QStringLiteral("File1"));
    file1_->setGeometry(TwipsRect(2280, 120, 2055, 3405));
    file1_->setCursor(Qt::ArrowCursor);

    cmdOpen_->setObjectName(QStringLiteral("cmdOpen"));
    cmdOpen_->setGeometry(TwipsRect(840, 2760, 1335, 375));
    cmdOpen_->setDefault(true);
    cmdOpen_->setEnabled(false);
    cmdOpen_->setCursor(Qt::ArrowCursor);
    cmdExit_->setObjectName(QStringLiteral("cmdExit"));
    cmdExit_->setGeometry(TwipsRect(840, 3240, 1335, 375));

    Form_Load();
    connect(drive1_, &DriveList::Change, this, &ChooseInventoryDialog::Drive1_Change);
    connect(dir1_, &FolderList::Change, this, &ChooseInventoryDialog::Dir1_Change);
    connect(file1_, &QListWidget::itemSelectionChanged, this, &ChooseInventoryDialog::EnableOpen);
    connect(file1_, &QListWidget::itemDoubleClicked, this, &ChooseInventoryDialog::File1_DblClick);
    connect(cmdOpen_, &QPushButton::clicked, this, &ChooseInventoryDialog::cmdOpen_Click);
    connect(cmdExit_, &QPushButton::clicked, this, &ChooseInventoryDialog::cmdExit_Click);
}

void ChooseInventoryDialog::reject() {
    cmdExit_Click();
}

void ChooseInventoryDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
}

void ChooseInventoryDialog::Form_Load() {
    dir1_->SetPath(QDir::currentPath());
    file1_->SetFolder(QDir::currentPath());
}

void ChooseInventoryDialog::Drive1_Change() {
    dir1_->SetPath(drive1_->Folder());
}

void ChooseInventoryDialog::Dir1_Change() {
    file1_->SetFolder(dir1_->Path());
    EnableOpen();
}

void ChooseInventoryDialog::File1_DblClick() {
    cmdOpen_Click();
}

// Open follows the selection both ways, so it can never pass on a file list
// with nothing selected (after a change of folder, say).
void ChooseInventoryDialog::EnableOpen() {
    cmdOpen_->setEnabled(file1_->ListIndex() != -1);
}

void ChooseInventoryDialog::cmdOpen_Click() {
    if (file1_->ListIndex() == -1)
        return;
    const QString file = file1_->FileName();
    // The folder's path names its drive, so this makes both current.
    QDir::setCurrent(dir1_->Path());
    const bool loaded = openInventory_(dir1_->Path(), file);
    done(loaded ? Accepted : Rejected);
}

void ChooseInventoryDialog::cmdExit_Click() {
    // The owner closes the main window once the chooser has returned.
    done(Rejected);
}

} // namespace tarnwick::gui
