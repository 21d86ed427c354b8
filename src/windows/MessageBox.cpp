#include "MessageBox.h"

#include "Interaction.h"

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

ButtonSet ButtonsOf(int style) {
    switch (style & 0xF) {
    case MbOkCancel:
        return {{QMessageBox::Ok, QMessageBox::Cancel}, QMessageBox::Cancel};
    case 2:
        return {{QMessageBox::Abort, QMessageBox::Retry, QMessageBox::Ignore}, QMessageBox::NoButton};
    case MbYesNoCancel:
        return {{QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}, QMessageBox::Cancel};
    case MbYesNo:
        return {{QMessageBox::Yes, QMessageBox::No}, QMessageBox::NoButton};
    case 5:
        return {{QMessageBox::Retry, QMessageBox::Cancel}, QMessageBox::Cancel};
    default:
        return {{QMessageBox::Ok}, QMessageBox::Ok};
    }
}

QMessageBox::Icon IconOf(int style) {
    switch (style & 0x70) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case MbExclamation:
        return QMessageBox::Warning;
    case MbInformation:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int AnswerOf(Button button) {
    switch (button) {
    case QMessageBox::Ok:
        return IdOk;
    case QMessageBox::Abort:
        return IdAbort;
    case QMessageBox::Retry:
        return IdRetry;
    case QMessageBox::Ignore:
        return IdIgnore;
    case QMessageBox::Yes:
        return IdYes;
    case QMessageBox::No:
        return IdNo;
    default:
        return IdCancel;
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

int ShowMessageBox(const QString& text, const QString& title, int style, QWidget* parent) {
    const ButtonSet set = ButtonsOf(style);
    Box box(set.escape != QMessageBox::NoButton, parent);
    box.setWindowTitle(title);
    box.setTextFormat(Qt::PlainText);
    box.setText(text);
    box.setIcon(IconOf(style));
    for (const Button button : set.buttons)
        box.addButton(button);
    const std::size_t chosenDefault = static_cast<std::size_t>((style >> 8) & 0x3);
    box.setDefaultButton(set.buttons[chosenDefault < set.buttons.size() ? chosenDefault : 0]);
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
