// HeatMapView: the similarity matrix painted as coloured squares, with the
// phone labels on both axes and a legend of the colour scale. The squares and
// their labels grow and shrink with the view; the pair under the pointer is
// told by its table line, as tool tip and by signal.
#pragma once

#include "HeatMapLayout.h"

#include <QImage>
#include <QModelIndex>
#include <QWidget>

namespace tarnwick::gui {

class PairTableModel;

class HeatMapView : public QWidget {
    Q_OBJECT

public:
    // Follows every reset of model.
    explicit HeatMapView(const PairTableModel* model, QWidget* parent = nullptr);

    // Drawn above the squares, so that an exported picture names its inventory.
    void SetTitle(const QString& title);

    // The picture at its ordinary square size.
    QSize sizeHint() const override;
    // The smallest squares whose labels are still legible; given less room,
    // the view keeps this size and its scroll area scrolls.
    QSize minimumSizeHint() const override;
    // Where the square of a row and column is drawn, in the view's coordinates.
    QRect CellRect(int row, int column) const;
    // The text of the labels as the view draws them now.
    const QFont& LabelFont() const { return layout_.Font(); }

    // The whole picture on white, scaled to width pixels: the same picture
    // at any width, whatever the view's size.
    QImage Picture(int width) const;
    QSize PictureSize(int width) const;
    // Where the square of a row and column lands in that picture.
    QRect PictureCellRect(int width, int row, int column) const;

signals:
    // The table line of the pair now under the pointer; empty once it leaves the squares.
    void PairPointedAt(const QString& line);
    // The phones (from 1) of the row and the column under the pointer; 0 and 0
    // once it leaves the squares.
    void PhonesPointedAt(int rowPhone, int columnPhone);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QStringList Labels() const;
    HeatMapLayout LayoutOfSize(int cell) const;
    HeatMapLayout PictureLayout() const;
    double PictureScale(int width) const;
    void Relayout();
    void Refit();
    void PointAt(const QModelIndex& index);
    QModelIndex IndexAt(QPoint place) const;
    void Paint(QPainter& painter, const HeatMapLayout& layout) const;
    void PaintLabels(QPainter& painter, const HeatMapLayout& layout) const;
    void PaintCells(QPainter& painter, const HeatMapLayout& layout) const;
    void PaintLegend(QPainter& painter, const HeatMapLayout& layout) const;

    const PairTableModel* model_;
    QString title_;
    HeatMapLayout layout_; // as the view is drawn now
    QString pointedLine_;
    QPoint pointedCell_{-1, -1}; // column and row under the pointer; both cells of a pair have one line
};

} // namespace tarnwick::gui
