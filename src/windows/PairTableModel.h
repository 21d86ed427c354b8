// PairTableModel: a finished run's similarity matrix as a table, its phones
// in inventory order or grouped by similarity.
#pragma once

#include "calc/PairMatrix.h"

#include <QAbstractTableModel>

#include <vector>

namespace tarnwick::gui {

// Rows and columns are the same phones in the same order. A cell's tool tip
// and status tip are the pair's line of the similarity table ("p b 2/4 =
// 0.5"), its background the heat colour of its ratio. Headers are the phone
// labels.
class PairTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Role {
        RatioRole = Qt::UserRole, // double; NaN when no class holds either phone
    };

    explicit PairTableModel(QObject* parent = nullptr);

    void SetMatrix(PairMatrix matrix);
    const PairMatrix& Matrix() const { return matrix_; }

    // Grouped: the leaf order of the average-linkage tree; else inventory order.
    void SetGrouped(bool grouped);
    bool Grouped() const { return grouped_; }
    // The phones (from 1) as rows and columns show them.
    const std::vector<int>& Order() const { return order_; }
    int PhoneAt(int row) const { return order_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void Reorder();

    PairMatrix matrix_{{}, {}, {}};
    std::vector<int> grouping_; // the clustering order, found once per matrix
    std::vector<int> order_;
    bool grouped_ = false;
};

} // namespace tarnwick::gui
