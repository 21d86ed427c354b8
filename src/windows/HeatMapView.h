// HeatMapView: the similarity matrix painted as coloured squares, with the
// phone labels on both axes and a legend of the colour scale. The pair under
// the pointer is told by its table line, as tool tip and by signal.
#pragma once

#include <QImage>
#include <QModelIndex>
#include <QWidget>

namespace tarnwick::gui {

class PairTableModel;

class HeatMapView : public QWidget {
    Q_OBJECT

public:
    // Follows every reset of model; its size is always the whole picture.
    explicit HeatMapView(const PairTableModel* model, QWidget* parent = nullptr);

    // Drawn above the squares, so that an exported picture names its inventory.
    void SetTitle(const QString& title);

    QSize sizeHint() const override;
    // Where the square of a row and column is drawn, in the view's coordinates.
    QRect CellRect(int row, int column) const;
    // The whole picture on white, as the screen shows it.
    QImage Picture();

signals:
    // The table line of the pair now under the pointer; empty once it leaves the squares.
    void PairPointedAt(const QString& line);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Relayout();
    void PointAt(const QModelIndex& index);
    QModelIndex IndexAt(QPoint place) const;
    int TitleHeight() const;
    int LegendWidth() const;
    int Phones() const;
    QPoint GridOrigin() const;
    void PaintLabels(QPainter& painter) const;
    void PaintCells(QPainter& painter) const;
    void PaintLegend(QPainter& painter) const;

    const PairTableModel* model_;
    QString title_;
    int labelSpace_ = 0; // width of the row labels, height of the column labels
    QString pointedLine_;
};

} // namespace tarnwick::gui
