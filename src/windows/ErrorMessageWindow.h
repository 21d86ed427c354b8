// ErrorMessageWindow: the "Error!" window that shows a phone symbol which
// cannot be used, with the explanation for students and instructors.
#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace tarnwick::gui {

class ErrorMessageWindow : public QDialog {
    Q_OBJECT

public:
    explicit ErrorMessageWindow(QWidget* parent = nullptr);

    // Sets the symbol and the explanation before a showing; lines end with LF.
    void SetReport(const QString& symbol, const QString& explanation);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLabel* explanationLabel_;
    QLabel* symbolLabel_;
    QPushButton* okButton_;
};

} // namespace tarnwick::gui
