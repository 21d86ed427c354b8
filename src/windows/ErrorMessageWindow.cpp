#include "ErrorMessageWindow.h"

#include "ObjectNames.h"
#include "Twips.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace tarnwick::gui {

ErrorMessageWindow::ErrorMessageWindow(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                          Qt::WindowCloseButtonHint),
      explanationLabel_(new QLabel(this)), symbolLabel_(new QLabel(this)), okButton_(new QPushButton(tr("OK"), this)) {
    setObjectName(names::kErrorWindow);
    setWindowTitle(QStringLiteral("Error!"));
    resize(TwipsSize(4680, 5865));

    symbolLabel_->setObjectName(names::kSymbolLabel);
    symbolLabel_->setGeometry(TwipsRect(1560, 240, 1095, 495));
    symbolLabel_->setTextFormat(Qt::PlainText);
    QFont symbolFont = symbolLabel_->font();
    symbolFont.setPointSizeF(symbolFont.pointSizeF() * 1.8); // the symbol is what the person has to find
    symbolLabel_->setFont(symbolFont);

    explanationLabel_->setObjectName(names::kExplanationLabel);
    explanationLabel_->setGeometry(TwipsRect(240, 1200, 4095, 3975));
    explanationLabel_->setTextFormat(Qt::PlainText);
    explanationLabel_->setWordWrap(true);
    explanationLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    okButton_->setObjectName(names::kOkButton);
    okButton_->setGeometry(TwipsRect(1440, 5280, 1815, 375));
    okButton_->setDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);
}

void ErrorMessageWindow::SetReport(const QString& symbol, const QString& explanation) {
    symbolLabel_->setText(symbol);
    explanationLabel_->setText(explanation);
}

void ErrorMessageWindow::keyPressEvent(QKeyEvent* event) {
    // The window has no Cancel button: only OK, Enter and the close button end it.
    if (event->matches(QKeySequence::Cancel))
        return;
    QDialog::keyPressEvent(event);
}

} // namespace tarnwick::gui
