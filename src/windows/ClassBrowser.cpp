#include "ClassBrowser.h"

#include "CoreText.h"
#include "ObjectNames.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <map>

namespace tarnwick::gui {
namespace {

enum Column { kNumberColumn, kFeatureValuesColumn, kMembersColumn };
// Of the list's width, what the feature values may take at most: the members need the rest.
constexpr int kFeatureValuesShare = 40; // per cent

QString Joined(const std::vector<std::string>& parts) {
    QStringList texts;
    for (const std::string& part : parts)
        texts << FromCoreText(part);
    return texts.join(QLatin1Char(' '));
}

QString Classes(int count) {
    return count == 1 ? QObject::tr("1 class") : QObject::tr("%1 classes").arg(count);
}

} // namespace

ClassBrowser::ClassBrowser(QWidget* parent)
    : QWidget(parent), firstPhoneChoice_(new QComboBox(this)), secondPhoneChoice_(new QComboBox(this)),
      bothOption_(new QRadioButton(tr("both"), this)), exactlyOneOption_(new QRadioButton(tr("exactly one"), this)),
      neitherOption_(new QRadioButton(tr("neither"), this)), classList_(new QTreeWidget(this)),
      shownCount_(new QLabel(this)) {
    firstPhoneChoice_->setObjectName(names::kFirstPhoneChoice);
    secondPhoneChoice_->setObjectName(names::kSecondPhoneChoice);
    bothOption_->setObjectName(names::kBothOption);
    exactlyOneOption_->setObjectName(names::kExactlyOneOption);
    neitherOption_->setObjectName(names::kNeitherOption);
    classList_->setObjectName(names::kClassList);
    shownCount_->setObjectName(names::kShownCount);
    bothOption_->setChecked(true);
    auto* relation = new QButtonGroup(this);
    for (QRadioButton* option : {bothOption_, exactlyOneOption_, neitherOption_})
        relation->addButton(option);

    classList_->setHeaderLabels({tr("Class"), tr("Feature values"), tr("Members")});
    classList_->setRootIsDecorated(true);
    classList_->setUniformRowHeights(true);
    // The three columns fit the list's width whatever it is: the number takes
    // what it needs, the members what the feature values leave; a text cut
    // short is whole in its tool tip.
    classList_->header()->setSectionResizeMode(kNumberColumn, QHeaderView::ResizeToContents);
    classList_->header()->setSectionResizeMode(kFeatureValuesColumn, QHeaderView::Interactive);
    classList_->header()->setStretchLastSection(true);
    classList_->viewport()->installEventFilter(this);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(new QLabel(tr("Classes holding"), this), 0, 0);
    layout->addWidget(firstPhoneChoice_, 0, 1);
    layout->addWidget(new QLabel(tr("and"), this), 0, 2);
    layout->addWidget(secondPhoneChoice_, 0, 3);
    auto* relationRow = new QHBoxLayout;
    relationRow->addWidget(bothOption_);
    relationRow->addWidget(exactlyOneOption_);
    relationRow->addWidget(neitherOption_);
    relationRow->addStretch();
    layout->addLayout(relationRow, 1, 1, 1, 4);
    layout->setColumnStretch(4, 1);
    layout->addWidget(classList_, 2, 0, 1, 5);
    layout->addWidget(shownCount_, 3, 0, 1, 5);

    for (QComboBox* choice : {firstPhoneChoice_, secondPhoneChoice_})
        connect(choice, &QComboBox::currentIndexChanged, this, &ClassBrowser::Refilter);
    connect(relation, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked)
            Refilter();
    });
    Refilter();
}

bool ClassBrowser::eventFilter(QObject* watched, QEvent* event) {
    if (watched == classList_->viewport() && event->type() == QEvent::Resize)
        FitColumns();
    return QWidget::eventFilter(watched, event);
}

void ClassBrowser::FitColumns() {
    const int room = classList_->viewport()->width() * kFeatureValuesShare / 100;
    const QAbstractItemView* view = classList_; // the tree hides what every item view offers
    const int wanted = std::max(view->sizeHintForColumn(kFeatureValuesColumn),
                                classList_->header()->sectionSizeHint(kFeatureValuesColumn));
    classList_->header()->resizeSection(kFeatureValuesColumn, std::min(wanted, room));
}

void ClassBrowser::SetClasses(std::vector<ClassEntry> classes, const QStringList& labels) {
    classes_ = std::move(classes);
    labels_ = labels;
    const int first = ChosenPhone(firstPhoneChoice_);
    const int second = ChosenPhone(secondPhoneChoice_);
    // One refilter for the new classes, not one per restored choice.
    for (const auto& [choice, phone] : {std::pair{firstPhoneChoice_, first}, std::pair{secondPhoneChoice_, second}}) {
        const QSignalBlocker quiet(choice);
        FillPhoneChoices(choice, labels);
        choice->setCurrentIndex(std::max(0, choice->findData(phone)));
    }
    Refilter();
}

void ClassBrowser::FillPhoneChoices(QComboBox* choice, const QStringList& labels) {
    choice->clear();
    choice->addItem(tr("any phone"), kAnyPhone);
    for (int phone = 1; phone <= labels.size(); ++phone)
        choice->addItem(labels[phone - 1], phone);
}

int ClassBrowser::ChosenPhone(const QComboBox* choice) const {
    return choice->currentIndex() < 0 ? kAnyPhone : choice->currentData().toInt();
}

PairFilter ClassBrowser::ChosenRelation() const {
    if (exactlyOneOption_->isChecked())
        return PairFilter::One;
    if (neitherOption_->isChecked())
        return PairFilter::Neither;
    return PairFilter::Both;
}

bool ClassBrowser::Shows(const ClassEntry& entry) const {
    return PassesFilter(entry, ChosenPhone(firstPhoneChoice_), ChosenPhone(secondPhoneChoice_), ChosenRelation());
}

void ClassBrowser::Refilter() {
    const bool pair = ChosenPhone(firstPhoneChoice_) != kAnyPhone && ChosenPhone(secondPhoneChoice_) != kAnyPhone;
    for (QRadioButton* option : {bothOption_, exactlyOneOption_, neitherOption_})
        option->setEnabled(pair);

    std::map<int, QList<QTreeWidgetItem*>> bySize;
    for (const ClassEntry& entry : classes_) {
        if (!Shows(entry))
            continue;
        QStringList members;
        for (const int phone : entry.members)
            members << labels_.value(phone - 1);
        auto* item = new QTreeWidgetItem({QString::number(entry.number), Joined(entry.values),
                                          members.isEmpty() ? tr("(no phone)") : members.join(QLatin1Char(' '))});
        item->setTextAlignment(kNumberColumn, Qt::AlignRight | Qt::AlignVCenter);
        for (const int column : {kFeatureValuesColumn, kMembersColumn})
            item->setToolTip(column, item->text(column));
        bySize[static_cast<int>(entry.values.size())].append(item);
    }

    int shown = 0;
    classList_->setUpdatesEnabled(false);
    classList_->clear();
    for (auto& [size, items] : bySize) {
        auto* group = new QTreeWidgetItem(classList_);
        group->setText(0, tr("Size %1: %2").arg(size).arg(Classes(static_cast<int>(items.size()))));
        group->setFirstColumnSpanned(true);
        group->addChildren(items);
        group->setExpanded(true);
        shown += static_cast<int>(items.size());
    }
    classList_->setUpdatesEnabled(true);
    FitColumns();
    shownCount_->setText(tr("%1 of %2 shown").arg(shown).arg(Classes(static_cast<int>(classes_.size()))));
}

} // namespace tarnwick::gui
