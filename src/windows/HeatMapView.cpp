#include "HeatMapView.h"

#include "PairTableModel.h"
#include "exports/HeatScale.h"

#include <QHelpEvent>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

namespace tarnwick::gui {
namespace {

constexpr int kMargin = 10;
constexpr int kCell = 20;
constexpr int kGap = 6; // between a label and its squares
constexpr int kLegendGap = 28;
constexpr int kLegendBar = 16;
constexpr int kLegendHeight = 200;

QColor ColourOf(Rgb colour) {
    return {colour.red, colour.green, colour.blue};
}

} // namespace

HeatMapView::HeatMapView(const PairTableModel* model, QWidget* parent) : QWidget(parent), model_(model) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(model_, &QAbstractItemModel::modelReset, this, &HeatMapView::Relayout);
    Relayout();
}

void HeatMapView::SetTitle(const QString& title) {
    title_ = title;
    Relayout();
}

int HeatMapView::Phones() const {
    return model_->rowCount();
}

int HeatMapView::TitleHeight() const {
    return title_.isEmpty() ? 0 : fontMetrics().height() * 3 / 2;
}

void HeatMapView::Relayout() {
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (int k = 0; k < Phones(); ++k)
        widest = std::max(widest, metrics.horizontalAdvance(model_->headerData(k, Qt::Vertical).toString()));
    labelSpace_ = std::max(kCell, widest + kGap);
    setFixedSize(sizeHint());
    // The squares have moved under the pointer: tell what it points at now.
    PointAt(underMouse() ? IndexAt(mapFromGlobal(QCursor::pos())) : QModelIndex());
    update();
}

int HeatMapView::LegendWidth() const {
    const QFontMetrics metrics = fontMetrics();
    const int text =
        std::max({metrics.horizontalAdvance(tr("NaN: no class")), metrics.horizontalAdvance(tr("similarity")),
                  metrics.horizontalAdvance(QLocale().toString(0.75))});
    return kLegendBar + kGap + text + kMargin;
}

QPoint HeatMapView::GridOrigin() const {
    return {kMargin + labelSpace_, kMargin + TitleHeight() + labelSpace_};
}

QSize HeatMapView::sizeHint() const {
    const QPoint origin = GridOrigin();
    const int grid = Phones() * kCell;
    const int legendBottom = kCell / 2 + kLegendHeight + 3 * kLegendBar;
    const int width = std::max(origin.x() + grid + kLegendGap + LegendWidth(),
                               kMargin + fontMetrics().horizontalAdvance(title_) + kMargin);
    return {width, origin.y() + std::max(grid, legendBottom) + kMargin};
}

QRect HeatMapView::CellRect(int row, int column) const {
    const QPoint origin = GridOrigin();
    return {origin.x() + column * kCell, origin.y() + row * kCell, kCell, kCell};
}

QModelIndex HeatMapView::IndexAt(QPoint place) const {
    const QPoint inGrid = place - GridOrigin();
    if (inGrid.x() < 0 || inGrid.y() < 0)
        return {};
    return model_->index(inGrid.y() / kCell, inGrid.x() / kCell); // invalid past the last phone
}

QImage HeatMapView::Picture() {
    QImage picture(size(), QImage::Format_RGB32);
    picture.fill(Qt::white);
    render(&picture);
    return picture;
}

bool HeatMapView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = IndexAt(help->pos());
        if (index.isValid())
            QToolTip::showText(help->globalPos(), index.data(Qt::ToolTipRole).toString(), this,
                               CellRect(index.row(), index.column()));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

void HeatMapView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        Relayout();
    QWidget::changeEvent(event);
}

void HeatMapView::mouseMoveEvent(QMouseEvent* event) {
    PointAt(IndexAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void HeatMapView::leaveEvent(QEvent* event) {
    PointAt({});
    QWidget::leaveEvent(event);
}

void HeatMapView::PointAt(const QModelIndex& index) {
    const QString line = index.isValid() ? index.data(Qt::StatusTipRole).toString() : QString();
    if (line == pointedLine_)
        return;
    pointedLine_ = line;
    emit PairPointedAt(line);
}

void HeatMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(Qt::black);
    if (!title_.isEmpty()) {
        QFont bold = font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(QRect(kMargin, kMargin, width() - 2 * kMargin, TitleHeight()), Qt::AlignLeft | Qt::AlignTop,
                         title_);
        painter.setFont(font());
    }
    PaintLabels(painter);
    PaintCells(painter);
    PaintLegend(painter);
}

// Each label is drawn whole, so that a combining diacritic lands on its base.
void HeatMapView::PaintLabels(QPainter& painter) const {
    const QPoint origin = GridOrigin();
    for (int k = 0; k < Phones(); ++k) {
        const QString label = model_->headerData(k, Qt::Vertical).toString();
        painter.drawText(QRect(kMargin, origin.y() + k * kCell, labelSpace_ - kGap, kCell),
                         Qt::AlignRight | Qt::AlignVCenter, label);
        painter.save();
        painter.translate(origin.x() + k * kCell, origin.y() - kGap);
        painter.rotate(-90); // read from the bottom up, starting by the squares
        painter.drawText(QRect(0, 0, labelSpace_ - kGap, kCell), Qt::AlignLeft | Qt::AlignVCenter, label);
        painter.restore();
    }
}

void HeatMapView::PaintCells(QPainter& painter) const {
    for (int row = 0; row < Phones(); ++row)
        for (int column = 0; column < Phones(); ++column)
            painter.fillRect(CellRect(row, column),
                             model_->index(row, column).data(Qt::BackgroundRole).value<QColor>());
    // Hair lines keep neighbouring squares of one colour apart, as in the SVG picture.
    painter.setPen(QPen(Qt::white, 0.5));
    const QPoint origin = GridOrigin();
    const int grid = Phones() * kCell;
    for (int k = 1; k < Phones(); ++k) {
        painter.drawLine(origin.x() + k * kCell, origin.y(), origin.x() + k * kCell, origin.y() + grid);
        painter.drawLine(origin.x(), origin.y() + k * kCell, origin.x() + grid, origin.y() + k * kCell);
    }
    painter.setPen(Qt::black);
}

void HeatMapView::PaintLegend(QPainter& painter) const {
    const QPoint origin = GridOrigin();
    const int left = origin.x() + Phones() * kCell + kLegendGap;
    painter.drawText(left, origin.y() - fontMetrics().descent() - kGap, tr("similarity"));
    const int top = origin.y() + kCell / 2; // room for the label of 1 below the caption

    const QRect bar(left, top, kLegendBar, kLegendHeight);
    // HeatColour runs straight between the stops, so a gradient through them draws the same scale.
    QLinearGradient scale(bar.bottomLeft(), bar.topLeft());
    for (std::size_t s = 0; s < kHeatStops.size(); ++s)
        scale.setColorAt(HeatStopAt(s), ColourOf(kHeatStops[s]));
    painter.fillRect(bar, scale);
    painter.setPen(QColor(0x44, 0x44, 0x44));
    painter.drawRect(bar);
    painter.setPen(Qt::black);
    const QLocale locale;
    for (std::size_t s = 0; s < kHeatStops.size(); ++s) {
        const double stop = HeatStopAt(s);
        const int y = bar.bottom() - static_cast<int>(stop * kLegendHeight);
        painter.drawLine(bar.right(), y, bar.right() + 3, y);
        painter.drawText(QRect(bar.right() + kGap, y - kCell / 2, LegendWidth(), kCell),
                         Qt::AlignLeft | Qt::AlignVCenter, locale.toString(stop));
    }

    const QRect noClass(left, bar.bottom() + kLegendBar, kLegendBar, kLegendBar);
    painter.fillRect(noClass, ColourOf(kNoClassColour));
    painter.drawText(QRect(noClass.right() + kGap, noClass.top() - kCell, LegendWidth(), noClass.height() + 2 * kCell),
                     Qt::AlignLeft | Qt::AlignVCenter, tr("NaN: no class"));
}

} // namespace tarnwick::gui
