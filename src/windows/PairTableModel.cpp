#include "PairTableModel.h"

#include "CoreText.h"
#include "calc/Clustering.h"
#include "exports/HeatScale.h"

#include <QColor>

#include <numeric>

namespace tarnwick::gui {

PairTableModel::PairTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void PairTableModel::SetMatrix(PairMatrix matrix) {
    beginResetModel();
    matrix_ = std::move(matrix);
    grouping_ = AverageLinkageOrder(matrix_);
    Reorder();
    endResetModel();
}

void PairTableModel::SetGrouped(bool grouped) {
    if (grouped == grouped_)
        return;
    beginResetModel();
    grouped_ = grouped;
    Reorder();
    endResetModel();
}

void PairTableModel::Reorder() {
    if (grouped_) {
        order_ = grouping_;
        return;
    }
    order_.resize(static_cast<std::size_t>(matrix_.Size()));
    std::iota(order_.begin(), order_.end(), 1);
}

int PairTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : matrix_.Size();
}

int PairTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : matrix_.Size();
}

QVariant PairTableModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const int i = PhoneAt(index.row());
    const int j = PhoneAt(index.column());
    switch (role) {
    case Qt::ToolTipRole:
    case Qt::StatusTipRole:
        return FromCoreText(matrix_.Line(i, j));
    case Qt::BackgroundRole: {
        const Rgb colour = HeatColour(matrix_.Ratio(i, j));
        return QColor(colour.red, colour.green, colour.blue);
    }
    case RatioRole:
        return matrix_.Ratio(i, j);
    default:
        return {};
    }
}

QVariant PairTableModel::headerData(int section, Qt::Orientation, int role) const {
    if (section < 0 || section >= matrix_.Size())
        return {};
    if (role == Qt::DisplayRole)
        return FromCoreText(matrix_.Label(PhoneAt(section)));
    return {};
}

} // namespace tarnwick::gui
