/*
 * Builds the look-up panel from two halves in a vertical splitter, one for phones and one for
 * feature values, each with a typed line, a multi-selection picker, a clear button and a scrolled
 * answer. Picking in a list writes the picked names into the line; typing into the line sets the
 * picks by looking the names up in the current result. Both paths end in AnswerPhones or
 * AnswerValues, which ask the core and format its lines. Each picker entry carries its phone or
 * value number, from 1, in Qt::UserRole, which maps picks to the result. SetResult swaps in a new
 * result and labels and resets both halves to their prompts.
 */
#include "LookUp.h"

#include "CoreText.h"
#include "ObjectNames.h"
#include "base/FileError.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

namespace tarnwick::gui {
namespace {

QString PickPhonesPrompt() {
    return QObject::tr("Pick phones above.");
}

QString PickValuesPrompt() {
    return QObject::tr("Pick feature values above.");
}

// Phones or values side by side, wrapping at the list's edge; a click or
// the space bar picks one or drops it again.
QListWidget* PickerList(const char* name, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    // Adjust lays the entries out again on each resize, so the wrapping follows the list's width.
    list->setResizeMode(QListView::Adjust);
    list->setSpacing(2);
    return list;
}

void FillPicker(QListWidget* list, const QStringList& texts) {
    // Signals are blocked, so clearing and refilling do not run the pick handlers on a half-built
    // list.
    const QSignalBlocker quiet(list);
    list->clear();
    // Numbers start at 1 to match phone and value numbers in the result: text k-1 gets number k.
    for (int k = 1; k <= texts.size(); ++k) {
        auto* item = new QListWidgetItem(texts[k - 1], list);
        item->setData(Qt::UserRole, k);
    }
}

// The numbers of the entries picked, increasing.
std::vector<int> PickedNumbers(const QListWidget* list) {
    std::vector<int> numbers;
    for (const QListWidgetItem* item : list->selectedItems())
        numbers.push_back(item->data(Qt::UserRole).toInt());
    // selectedItems gives no list order, so the numbers are sorted.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void PickNumbers(QListWidget* list, const std::vector<int>& numbers) {
    // Blocked because picks set from typed text must not run OnPhonesPicked, which would rewrite
    // the line the person is typing in.
    const QSignalBlocker quiet(list);
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSelected(std::find(numbers.begin(), numbers.end(), row + 1) != numbers.end());
}

// The names typed, split where `apart` matches.
std::vector<std::string> TypedNames(const QString& text, const QString& apart) {
    std::vector<std::string> names;
    // SkipEmptyParts drops the empty pieces that leading, trailing or repeated separators would
    // give: "  p  t " yields p and t.
    for (const QString& name : text.split(QRegularExpression(apart), Qt::SkipEmptyParts))
        names.push_back(ToCoreText(name));
    return names;
}

QLabel* AnswerLabel(const char* name, QWidget* parent) {
    auto* answer = new QLabel(parent);
    answer->setObjectName(name);
    // Plain text, so characters in the core's lines are never read as markup.
    answer->setTextFormat(Qt::PlainText);
    answer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    answer->setWordWrap(true);
    answer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return answer;
}

// One half of the look-up: a heading with the typed names and the clear
// button, the picker, and the answer below it, scrolled when long.
QWidget* LookUpHalf(const QString& heading, QLineEdit* typed, QListWidget* picker, QPushButton* clear, QLabel* answer) {
    auto* half = new QWidget;
    auto* layout = new QGridLayout(half);
    layout->setContentsMargins({});
    layout->addWidget(new QLabel(heading, half), 0, 0);
    layout->addWidget(typed, 0, 1);
    layout->addWidget(clear, 0, 2);
    layout->addWidget(picker, 1, 0, 1, 3);
    auto* scroll = new QScrollArea(half);
    scroll->setWidget(answer);
    // The label's width follows the scroll area, so long lines wrap and only the height scrolls.
    scroll->setWidgetResizable(true);
    scroll->setBackgroundRole(QPalette::Base); // read as text, as the map's page is
    layout->addWidget(scroll, 2, 0, 1, 3);
    layout->setColumnStretch(1, 1);
    // The picker and the answer share any extra height; the heading row keeps its own.
    layout->setRowStretch(1, 1);
    layout->setRowStretch(2, 1);
    return half;
}

} // namespace

LookUp::LookUp(QWidget* parent)
    : QWidget(parent), phonesTyped_(new QLineEdit(this)), phonePicker_(PickerList(names::kPhonePicker, this)),
      clearPhones_(new QPushButton(tr("Clear the phones"), this)), phoneAnswer_(AnswerLabel(names::kPhoneAnswer, this)),
      valuesTyped_(new QLineEdit(this)), valuePicker_(PickerList(names::kValuePicker, this)),
      clearValues_(new QPushButton(tr("Clear the values"), this)),
      valueAnswer_(AnswerLabel(names::kValueAnswer, this)) {
    setObjectName(names::kLookUp);
    phonesTyped_->setObjectName(names::kPhonesTyped);
    phonesTyped_->setPlaceholderText(tr("p t k"));
    phonesTyped_->setToolTip(tr("The phones by their symbols or labels, apart by spaces"));
    valuesTyped_->setObjectName(names::kValuesTyped);
    valuesTyped_->setPlaceholderText(tr("+voice -nasal"));
    valuesTyped_->setToolTip(tr("Feature values as the class report names them, apart by spaces"));
    clearPhones_->setObjectName(names::kClearPhonesButton);
    clearValues_->setObjectName(names::kClearValuesButton);

    auto* help = new QLabel(tr("Pick phones to see whether they form a natural class, and how it is defined. Pick "
                               "feature values to see the phones they pick out."),
                            this);
    help->setWordWrap(true);
    auto* halves = new QSplitter(Qt::Vertical, this);
    halves->addWidget(LookUpHalf(tr("Phones"), phonesTyped_, phonePicker_, clearPhones_, phoneAnswer_));
    halves->addWidget(LookUpHalf(tr("Feature values"), valuesTyped_, valuePicker_, clearValues_, valueAnswer_));
    // Neither half can be dragged shut.
    halves->setChildrenCollapsible(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(help);
    layout->addWidget(halves, 1);

    connect(phonePicker_, &QListWidget::itemSelectionChanged, this, &LookUp::OnPhonesPicked);
    connect(valuePicker_, &QListWidget::itemSelectionChanged, this, &LookUp::OnValuesPicked);
    // Only a person's edits: the text the pickers write back is no new question.
    connect(phonesTyped_, &QLineEdit::textEdited, this, &LookUp::OnPhonesTyped);
    connect(valuesTyped_, &QLineEdit::textEdited, this, &LookUp::OnValuesTyped);
    // clearSelection signals only when something was picked, so the handler is also called
    // directly to empty a line whose names picked nothing; it may then run twice, to the same end.
    connect(clearPhones_, &QPushButton::clicked, this, [this] {
        phonePicker_->clearSelection();
        OnPhonesPicked();
    });
    connect(clearValues_, &QPushButton::clicked, this, [this] {
        valuePicker_->clearSelection();
        OnValuesPicked();
    });
    // Starts with no result: empty pickers and both prompts.
    SetResult(nullptr, {});
}

void LookUp::SetResult(std::shared_ptr<const Result> result, const QStringList& labels) {
    result_ = std::move(result);
    labels_ = labels;
    QStringList values;
    if (result_)
        for (const std::string& name : result_->valueNames)
            values << FromCoreText(name);
    // Refilling drops every pick from the earlier result.
    FillPicker(phonePicker_, labels_);
    FillPicker(valuePicker_, values);
    phonesTyped_->clear();
    valuesTyped_->clear();
    phoneAnswer_->setText(PickPhonesPrompt());
    valueAnswer_->setText(PickValuesPrompt());
}

void LookUp::OnPhonesPicked() {
    const std::vector<int> phones = PickedNumbers(phonePicker_);
    // setText does not emit textEdited, so writing the line here does not run OnPhonesTyped.
    phonesTyped_->setText(PhoneList(phones));
    AnswerPhones(phones);
}

void LookUp::OnPhonesTyped(const QString& text) {
    try {
        // When the core throws a FileError, its message replaces the answer, and the picks stay as
        // they were because PickNumbers is not reached.
        const std::vector<int> phones = PhonesNamed(*result_, TypedNames(text, QStringLiteral("\\s+")));
        PickNumbers(phonePicker_, phones);
        AnswerPhones(phones);
    } catch (const FileError& error) {
        phoneAnswer_->setText(ForDisplay(error.what()));
    }
}

void LookUp::OnValuesPicked() {
    const std::vector<int> values = PickedNumbers(valuePicker_);
    // An empty pick leaves the line empty rather than showing "[]".
    valuesTyped_->setText(values.empty() ? QString() : ValueList(values));
    AnswerValues(values);
}

// Brackets, as the answers write values, may be typed too.
void LookUp::OnValuesTyped(const QString& text) {
    try {
        // Splits on runs of whitespace and brackets: "[+voice -nasal]" gives +voice and -nasal.
        const std::vector<int> values = ValuesNamed(*result_, TypedNames(text, QStringLiteral("[\\s\\[\\]]+")));
        PickNumbers(valuePicker_, values);
        AnswerValues(values);
    } catch (const FileError& error) {
        valueAnswer_->setText(ForDisplay(error.what()));
    }
}

void LookUp::AnswerPhones(const std::vector<int>& phones) {
    if (phones.empty()) {
        phoneAnswer_->setText(PickPhonesPrompt());
        return;
    }
    phoneAnswer_->setText(Explained(DescribePhones(*result_, phones)));
}

void LookUp::AnswerValues(std::vector<int> values) {
    if (values.empty()) {
        valueAnswer_->setText(PickValuesPrompt());
        return;
    }
    // Named as a set: in chart order, each once.
    std::sort(values.begin(), values.end());
    // After sorting, unique removes repeats: typed "+voice +voice" counts once.
    values.erase(std::unique(values.begin(), values.end()), values.end());
    const std::vector<int> phones = PhonesPickedOut(*result_, values);
    if (phones.empty()) {
        valueAnswer_->setText(tr("%1 picks out no phone.").arg(ValueList(values)));
        return;
    }
    valueAnswer_->setText(tr("%1 picks out %2.").arg(ValueList(values), PhoneList(phones)) + QLatin1Char('\n') +
                          Explained(DescribePhones(*result_, phones)));
}

// The definitions end the core's lines; here they are a list.
QString LookUp::Explained(const PhoneSetDescription& description) const {
    const std::vector<std::string> lines = DescriptionLines(*result_, description, PhoneNaming::Label);
    const std::size_t definitions = description.smallest ? description.smallest->definitions.size() : 0;
    QStringList shown;
    for (std::size_t k = 0; k < lines.size(); ++k)
        shown << (k + definitions >= lines.size() ? QStringLiteral("\u2022 ") : QString()) + FromCoreText(lines[k]);
    return shown.join(QLatin1Char('\n'));
}

QString LookUp::PhoneList(const std::vector<int>& phones) const {
    QStringList names;
    for (const int phone : phones)
        names << labels_.value(phone - 1);
    return names.join(QLatin1Char(' '));
}

// "[+voice -nasal]", the values named as the class report names them.
QString LookUp::ValueList(const std::vector<int>& values) const {
    QStringList names;
    for (const int value : values)
        names << FromCoreText(result_->valueNames.at(static_cast<std::size_t>(value - 1)));
    return QLatin1Char('[') + names.join(QLatin1Char(' ')) + QLatin1Char(']');
}

} // namespace tarnwick::gui
