// ClassBrowser: the natural classes of a run grouped by size, each with its
// number, feature values and members; narrowed to the classes that hold a
// phone, or that hold both, exactly one or neither of a pair.
#pragma once

#include "calc/ClassListing.h"

#include <QStringList>
#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QRadioButton;
class QTreeWidget;

namespace tarnwick::gui {

class ClassBrowser : public QWidget {
    Q_OBJECT

public:
    explicit ClassBrowser(QWidget* parent = nullptr);

    // labels names the phones in order, phone 1 first. The chosen phones and
    // relation stay when the new run has them too.
    void SetClasses(std::vector<ClassEntry> classes, const QStringList& labels);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FitColumns();
    void FillPhoneChoices(QComboBox* choice, const QStringList& labels);
    int ChosenPhone(const QComboBox* choice) const;
    PairFilter ChosenRelation() const;
    bool Shows(const ClassEntry& entry) const;
    void Refilter();

    std::vector<ClassEntry> classes_;
    QStringList labels_;
    QComboBox* firstPhoneChoice_;
    QComboBox* secondPhoneChoice_;
    QRadioButton* bothOption_;
    QRadioButton* exactlyOneOption_;
    QRadioButton* neitherOption_;
    QTreeWidget* classList_;
    QLabel* shownCount_;
};

} // namespace tarnwick::gui
