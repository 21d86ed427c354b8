#include "ErrorMessageWindow.h"

#include "Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace tarnwick::gui {

ErrorMessageWindow::ErrorMessageWindow(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      label1_(new QLabel(this)), label2_(new QLabel(this)), command1_(new QPushButton(tr("OK"), this)) {
    setObjectName(QStringLiteral("frmErrorMessage"));
    setWindowTitle(QStringLiteral("Error!"));
    resize(TwipsSize(4680, 5865));

    label2_->setObjectName(QStringLiteral("Label2"));
    label2_->setGeometry(TwipsRect(1560, 240, 1095, 495));
    label2_->setTextFormat(Qt::PlainText);
    QFont symbolFont = label2_->font();
    symbolFont.setPointSizeF(symbolFont.pointSizeF() * 1.8); // the symbol is what the person has to find
    label2_->setFont(symbolFont);

    label1_->setObjectName(QStringLiteral("Label1"));
    label1_->setGeometry(TwipsRect(240, 1200, 4095, 3975));
    label1_->setTextFormat(Qt::PlainText);
    label1_->setWordWrap(true);
    label1_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    command1_->setObjectName(QStringLiteral("Command1"));
    command1_->setGeometry(TwipsRect(1440, 5280, 1815, 375));
    command1_->setDefault(true);
    connect(command1_, &QPushButton::clicked, this, &QDialog::accept);
}

void ErrorMessageWindow::SetReport(const QString& symbol, const QString& explanation) {
    label2_->setText(symbol);
    label1_->setText(explanation);
}

void ErrorMessageWindow::keyPressEvent(QKeyEvent* event) {
    // The window has no Cancel button: only OK, Enter and the close button end it.
    if (event->matches(QKeySequence::Cancel))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace tarnwick::gui
