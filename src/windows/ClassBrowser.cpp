#include "ClassBrowser.h"

#include "CoreText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

#include <map>

namespace tarnwick::gui {
namespace {

constexpr int kAnyPhone = -1;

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
    : QWidget(parent), cboPhone1_(new QComboBox(this)), cboPhone2_(new QComboBox(this)),
      optBoth_(new QRadioButton(tr("both"), this)), optOne_(new QRadioButton(tr("exactly one"), this)),
      optNeither_(new QRadioButton(tr("neither"), this)), lstClasses_(new QTreeWidget(this)),
      lblShown_(new QLabel(this)) {
    cboPhone1_->setObjectName(QStringLiteral("cboPhone1"));
    cboPhone2_->setObjectName(QStringLiteral("cboPhone2"));
    optBoth_->setObjectName(QStringLiteral("optBoth"));
    optOne_->setObjectName(QStringLiteral("optOne"));
    optNeither_->setObjectName(QStringLiteral("optNeither"));
    lstClasses_->setObjectName(QStringLiteral("lstClasses"));
    lblShown_->setObjectName(QStringLiteral("lblShown"));
    optBoth_->setChecked(true);
    auto* relation = new QButtonGroup(this);
    for (QRadioButton* option : {optBoth_, optOne_, optNeither_})
        relation->addButton(option);

    lstClasses_->setHeaderLabels({tr("Class"), tr("Feature values"), tr("Members")});
    lstClasses_->setRootIsDecorated(true);
    lstClasses_->setUniformRowHeights(true);
    lstClasses_->header()->setSectionResizeMode(QHeaderView::ResizeToContents);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(new QLabel(tr("Classes holding"), this), 0, 0);
    layout->addWidget(cboPhone1_, 0, 1);
    layout->addWidget(new QLabel(tr("and"), this), 0, 2);
    layout->addWidget(cboPhone2_, 0, 3);
    auto* relationRow = new QHBoxLayout;
    relationRow->addWidget(optBoth_);
    relationRow->addWidget(optOne_);
    relationRow->addWidget(optNeither_);
    relationRow->addStretch();
    layout->addLayout(relationRow, 1, 1, 1, 4);
    layout->setColumnStretch(4, 1);
    layout->addWidget(lstClasses_, 2, 0, 1, 5);
    layout->addWidget(lblShown_, 3, 0, 1, 5);

    for (QComboBox* choice : {cboPhone1_, cboPhone2_})
        connect(choice, &QComboBox::currentIndexChanged, this, &ClassBrowser::Refilter);
    connect(relation, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
        if (checked)
            Refilter();
    });
    Refilter();
}

void ClassBrowser::SetClasses(std::vector<ClassEntry> classes, const QStringList& labels) {
    classes_ = std::move(classes);
    labels_ = labels;
    const int first = ChosenPhone(cboPhone1_);
    const int second = ChosenPhone(cboPhone2_);
    // One refilter for the new classes, not one per restored choice.
    for (const auto& [choice, phone] : {std::pair{cboPhone1_, first}, std::pair{cboPhone2_, second}}) {
        const QSignalBlocker quiet(choice);
        FillPhoneChoices(choice, labels);
        choice->setCurrentIndex(std::max(0, choice->findData(phone)));
    }
    Refilter();
}

void ClassBrowser::FillPhoneChoices(QComboBox* choice, const QStringList& labels) {
    choice->clear();
    choice->addItem(tr("any phone"), kAnyPhone);
    for (int phone = 0; phone < labels.size(); ++phone)
        choice->addItem(labels[phone], phone);
}

int ClassBrowser::ChosenPhone(const QComboBox* choice) const {
    return choice->currentIndex() < 0 ? kAnyPhone : choice->currentData().toInt();
}

PairFilter ClassBrowser::ChosenRelation() const {
    if (optOne_->isChecked())
        return PairFilter::One;
    if (optNeither_->isChecked())
        return PairFilter::Neither;
    return PairFilter::Both;
}

// One phone chosen (in either box): the classes that hold it. Two: the
// classes that hold both, one or neither, as the relation says.
bool ClassBrowser::Shows(const ClassEntry& entry) const {
    const int first = ChosenPhone(cboPhone1_);
    const int second = ChosenPhone(cboPhone2_);
    if (first == kAnyPhone && second == kAnyPhone)
        return true;
    if (first == kAnyPhone || second == kAnyPhone)
        return Holds(entry, first == kAnyPhone ? second : first);
    return Keeps(entry, first, second, ChosenRelation());
}

void ClassBrowser::Refilter() {
    const bool pair = ChosenPhone(cboPhone1_) != kAnyPhone && ChosenPhone(cboPhone2_) != kAnyPhone;
    for (QRadioButton* option : {optBoth_, optOne_, optNeither_})
        option->setEnabled(pair);

    std::map<int, QList<QTreeWidgetItem*>> bySize;
    for (const ClassEntry& entry : classes_) {
        if (!Shows(entry))
            continue;
        QStringList members;
        for (const int phone : entry.members)
            members << labels_.value(phone);
        auto* item = new QTreeWidgetItem({QString::number(entry.number), Joined(entry.specs),
                                          members.isEmpty() ? tr("(no phone)") : members.join(QLatin1Char(' '))});
        item->setTextAlignment(0, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(2, item->text(2)); // a long list is cut short in its column
        bySize[entry.size].append(item);
    }

    int shown = 0;
    lstClasses_->setUpdatesEnabled(false);
    lstClasses_->clear();
    for (auto& [size, items] : bySize) {
        auto* group = new QTreeWidgetItem(lstClasses_);
        group->setText(0, tr("Size %1: %2").arg(size).arg(Classes(static_cast<int>(items.size()))));
        group->setFirstColumnSpanned(true);
        group->addChildren(items);
        group->setExpanded(true);
        shown += static_cast<int>(items.size());
    }
    lstClasses_->setUpdatesEnabled(true);
    lblShown_->setText(tr("%1 of %2 shown").arg(shown).arg(Classes(static_cast<int>(classes_.size()))));
}

} // namespace tarnwick::gui
