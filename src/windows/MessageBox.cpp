#include "MessageBox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

namespace tarnwick::gui {
namespace {

using Button = QMessageBox::StandardButton;

struct ButtonSet {
    std::vector<Button> buttons;
    Button escape; // NoButton: Escape and the close button do nothing
};

ButtonSet ButtonsOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel:
        return {{QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel};
    case Buttons::YesNoCancel:
        return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Cancel};
    case Buttons::YesNo:
        return {{QMessageBox::Yes, QMessageBox::No}, QMessageBox::NoButton};
    case Buttons::Ok:
        break;
    }
    return {{QMessageBox::Ok}, QMessageBox::Ok};
}

QMessageBox::Icon IconOf(Icon icon) {
    switch (icon) {
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

Answer AnswerOf(Button button) {
    switch (button) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Abort:
        return Answer::Abort;
    case QMessageBox::Retry:
        return Answer::Retry;
    case QMessageBox::Ignore:
        return Answer::Ignore;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

// QMessageBox lets Escape press "No" when there is no Cancel; these boxes
// have no way out but their buttons then.
class Box : public QMessageBox {
public:
    Box(bool canEscape, QWidget* parent) : QMessageBox(parent), canEscape_(canEscape) {}

protected:
    void keyPressEvent(QKeyEvent* event) override {
        if (!canEscape_ && event->matches(QKeySequence::Cancel))
            return;
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        if (!canEscape_) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }

private:
    bool canEscape_;
};

} // namespace

Answer ShowMessageBox(const QString& text, const QString& title, MessageStyle style, QWidget* parent) {
    const ButtonSet set = ButtonsOf(style.buttons);
    Box box(set.escape != QMessageBox::NoButton, parent);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(IconOf(style.icon));
    for (const Button button : set.buttons)
        box.addButton(button);
    box.setDefaultButton(set.buttons.front());
    if (set.escape != QMessageBox::NoButton)
        box.setEscapeButton(set.escape);
    else
        box.setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == nullptr)
        return AnswerOf(set.escape);
    return AnswerOf(box.standardButton(clicked));
}

} // namespace tarnwick::gui
