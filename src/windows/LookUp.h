// LookUp: the natural-class look-up of a finished run. Phones picked (in a
// list, or typed by symbol or label) get a verdict — whether they form a
// natural class, with every shortest definition, or else the smallest class
// holding them and the phones it adds; feature values picked get the phones
// they pick out, and those phones' verdict. The core answers; this shows.
#pragma once

#include "api/Describe.h"
#include "api/Result.h"

#include <QStringList>
#include <QWidget>

#include <memory>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tarnwick::gui {

class LookUp : public QWidget {
    Q_OBJECT

public:
    explicit LookUp(QWidget* parent = nullptr);

    // labels names the phones in order, phone 1 first. What was picked for
    // an earlier run is dropped: its answers would not be this run's.
    void SetResult(std::shared_ptr<const Result> result, const QStringList& labels);

private:
    void OnPhonesPicked();
    void OnPhonesTyped(const QString& text);
    void OnValuesPicked();
    void OnValuesTyped(const QString& text);
    void AnswerPhones(const std::vector<int>& phones);
    void AnswerValues(std::vector<int> values);
    // The verdict on the phones in the core's sentences, one a line, phones
    // named by their labels as the pickers name them.
    QString Explained(const PhoneSetDescription& description) const;
    QString PhoneList(const std::vector<int>& phones) const;
    QString ValueList(const std::vector<int>& values) const;

    std::shared_ptr<const Result> result_;
    QStringList labels_;
    QLineEdit* phonesTyped_;
    QListWidget* phonePicker_;
    QPushButton* clearPhones_;
    QLabel* phoneAnswer_;
    QLineEdit* valuesTyped_;
    QListWidget* valuePicker_;
    QPushButton* clearValues_;
    QLabel* valueAnswer_;
};

} // namespace tarnwick::gui
