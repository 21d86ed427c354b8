/*
 * Paints the pair model's similarity matrix as coloured squares, with labels on both axes and a
 * colour legend, and takes every position from a HeatMapLayout. The on-screen layout is refitted
 * to the widget's size on each resize. Exported pictures are always drawn with the fixed picture
 * square and then scaled, so they look alike at any width. Model resets, title changes and font
 * changes rebuild the layouts. Mouse moves and leaving map the pointer to a model index and emit
 * its table line and phones only when the pointed square changes. Paint serves both the screen and
 * the picture.
 */
#include "HeatMapView.h"

#include "PairTableModel.h"
#include "exports/HeatScale.h"

#include <QHelpEvent>
#include <QLinearGradient>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QTransform>

#include <cstddef>

namespace tarnwick::gui {
namespace {

// Converts the colour triples of exports/HeatScale.h, so the legend on screen draws the same scale
// as the exports.
QColor ColourOf(Rgb colour) {
    return {colour.red, colour.green, colour.blue};
}

} // namespace

HeatMapView::HeatMapView(const PairTableModel* model, QWidget* parent) : QWidget(parent), model_(model) {
    // Tracking delivers moves without a pressed button, which PointAt needs in order to follow the
    // pointer.
    setMouseTracking(true);
    // paintEvent fills the whole rect with white first, so Qt need not clear the background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // A reset may change the number of phones and their labels, so both the minimum size and the
    // fit are recomputed.
    connect(model_, &QAbstractItemModel::modelReset, this, &HeatMapView::Relayout);
    // Lays out once now, because a model that is already filled sends no reset.
    Relayout();
}

void HeatMapView::SetTitle(const QString& title) {
    title_ = title;
    Relayout();
}

// Row header texts label both axes; the matrix has as many columns as rows.
QStringList HeatMapView::Labels() const {
    QStringList labels;
    for (int k = 0; k < model_->rowCount(); ++k)
        labels << model_->headerData(k, Qt::Vertical).toString();
    return labels;
}

HeatMapLayout HeatMapView::LayoutOfSize(int cell) const {
    return {cell, font(), Labels(), title_};
}

HeatMapLayout HeatMapView::PictureLayout() const {
    return LayoutOfSize(HeatMapLayout::kPictureCell);
}

QSize HeatMapView::sizeHint() const {
    return PictureLayout().Size();
}

QSize HeatMapView::minimumSizeHint() const {
    return LayoutOfSize(HeatMapLayout::kSmallestCell).Size();
}

// New phones, title or font: another smallest size, and other squares for the present one.
void HeatMapView::Relayout() {
    // Setting the minimum size makes an enclosing scroll area scroll rather than shrink the
    // squares below kSmallestCell.
    setMinimumSize(minimumSizeHint());
    updateGeometry();
    Refit();
}

// Fitted takes the largest square between kSmallestCell and kLargestCell whose whole layout fits
// the present size: if 27 fits and 28 does not, squares are 27 pixels.
void HeatMapView::Refit() {
    layout_ = HeatMapLayout::Fitted(size(), font(), Labels(), title_);
    // The squares have moved under the pointer: tell what it points at now.
    PointAt(underMouse() ? IndexAt(mapFromGlobal(QCursor::pos())) : QModelIndex());
    update();
}

QRect HeatMapView::CellRect(int row, int column) const {
    return layout_.CellRect(row, column);
}

// Integer division finds the square: with cell 20, a point 45 right of and 30 below the origin is
// row 1, column 2. Points left of or above the origin are rejected first, because division rounds
// toward zero, and -5 / 20 would give row or column 0.
QModelIndex HeatMapView::IndexAt(QPoint place) const {
    const QPoint inGrid = place - layout_.GridOrigin();
    if (inGrid.x() < 0 || inGrid.y() < 0)
        return {};
    return model_->index(inGrid.y() / layout_.Cell(), inGrid.x() / layout_.Cell()); // invalid past the last phone
}

// Ratio of the width asked for to the picture layout's width: 800 against a 400-pixel layout gives
// 2, doubling every length.
double HeatMapView::PictureScale(int width) const {
    return static_cast<double>(width) / PictureLayout().Size().width();
}

QSize HeatMapView::PictureSize(int width) const {
    // The height takes the same scale, rounded, so the picture keeps the layout's proportions.
    return {width, qRound(PictureLayout().Size().height() * PictureScale(width))};
}

QRect HeatMapView::PictureCellRect(int width, int row, int column) const {
    const double scale = PictureScale(width);
    // Maps the unscaled square through the scale Picture paints with, so a caller can find a
    // square in the image; toRect rounds to whole pixels.
    return QTransform::fromScale(scale, scale).mapRect(QRectF(PictureLayout().CellRect(row, column))).toRect();
}

// Drawn at the ordinary square size and scaled as a whole, so that a larger
// picture has larger text, not more room around the same text.
QImage HeatMapView::Picture(int width) const {
    QImage picture(PictureSize(width), QImage::Format_RGB32);
    if (picture.isNull()) // too large to hold
        return picture;
    picture.fill(Qt::white);
    QPainter painter(&picture);
    // The painter is scaled before Paint, so text, lines and squares all grow together.
    painter.scale(PictureScale(width), PictureScale(width));
    Paint(painter, PictureLayout());
    return picture;
}

bool HeatMapView::event(QEvent* event) {
    // Giving showText the square's rect keeps the tip up while the pointer stays inside that
    // square. Returning true for every tool tip event keeps the base class from handling it.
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
    // A font change alters label widths and heights, so the minimum size is recomputed too, not
    // only the fit.
    if (event->type() == QEvent::FontChange)
        Relayout();
    QWidget::changeEvent(event);
}

void HeatMapView::resizeEvent(QResizeEvent* event) {
    // Only the fit depends on the widget's size; the minimum size does not.
    Refit();
    QWidget::resizeEvent(event);
}

void HeatMapView::mouseMoveEvent(QMouseEvent* event) {
    // position() is in floating point; toPoint rounds it to the pixel IndexAt expects.
    PointAt(IndexAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void HeatMapView::leaveEvent(QEvent* event) {
    PointAt({});
    QWidget::leaveEvent(event);
}

void HeatMapView::PointAt(const QModelIndex& index) {
    // (-1, -1) marks no square, the value pointedCell_ starts with, so leaving before ever
    // entering emits nothing.
    const QPoint cell = index.isValid() ? QPoint(index.column(), index.row()) : QPoint(-1, -1);
    // Further moves inside one square send no signals.
    if (cell == pointedCell_)
        return;
    pointedCell_ = cell;
    // When the new square's line equals the last one, only PhonesPointedAt is sent.
    if (const QString line = index.isValid() ? index.data(Qt::StatusTipRole).toString() : QString();
        line != pointedLine_) {
        pointedLine_ = line;
        emit PairPointedAt(line);
    }
    // 0 and 0 stand for no square, because phones are numbered from 1.
    if (index.isValid())
        emit PhonesPointedAt(model_->PhoneAt(index.row()), model_->PhoneAt(index.column()));
    else
        emit PhonesPointedAt(0, 0);
}

void HeatMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The full white fill is needed because the widget claims to paint opaquely.
    painter.fillRect(rect(), Qt::white);
    Paint(painter, layout_);
}

void HeatMapView::Paint(QPainter& painter, const HeatMapLayout& layout) const {
    painter.setPen(Qt::black);
    // The layout gives the title zero height when the title is empty, which makes this rect empty,
    // so nothing is drawn.
    if (!layout.TitleRect().isEmpty()) {
        QFont bold = layout.Font();
        bold.setBold(true);
        painter.setFont(bold);
        painter.drawText(layout.TitleRect(), Qt::AlignLeft | Qt::AlignTop, title_);
    }
    painter.setFont(layout.Font());
    PaintLabels(painter, layout);
    PaintCells(painter, layout);
    PaintLegend(painter, layout);
}

// Each label is drawn whole, so that a combining diacritic lands on its base.
void HeatMapView::PaintLabels(QPainter& painter, const HeatMapLayout& layout) const {
    const QPoint origin = layout.GridOrigin();
    const int cell = layout.Cell();
    // The labels get the label space less the gap, which leaves the gap between the text and the
    // squares.
    const int length = layout.LabelSpace() - HeatMapLayout::Gap();
    for (int k = 0; k < layout.Phones(); ++k) {
        const QString label = model_->headerData(k, Qt::Vertical).toString();
        // Row label: aligned right in the band left of the grid, centred on its row.
        painter.drawText(QRect(origin.x() - layout.LabelSpace(), origin.y() + k * cell, length, cell),
                         Qt::AlignRight | Qt::AlignVCenter, label);
        painter.save();
        // After turning by -90 degrees, the rect's x runs upward from the grid's top and its y
        // runs rightward across column k, so left alignment starts the text beside the squares.
        painter.translate(origin.x() + k * cell, origin.y() - HeatMapLayout::Gap());
        painter.rotate(-90); // read from the bottom up, starting by the squares
        painter.drawText(QRect(0, 0, length, cell), Qt::AlignLeft | Qt::AlignVCenter, label);
        // Undoes the translate and the rotation before the next label.
        painter.restore();
    }
}

void HeatMapView::PaintCells(QPainter& painter, const HeatMapLayout& layout) const {
    for (int row = 0; row < layout.Phones(); ++row)
        for (int column = 0; column < layout.Phones(); ++column)
            painter.fillRect(layout.CellRect(row, column),
                             model_->index(row, column).data(Qt::BackgroundRole).value<QColor>());
    // Hair lines keep neighbouring squares of one colour apart, as in the SVG picture.
    painter.setPen(QPen(Qt::white, 0.5));
    const QPoint origin = layout.GridOrigin();
    const int grid = layout.Phones() * layout.Cell();
    for (int k = 1; k < layout.Phones(); ++k) {
        const int at = k * layout.Cell();
        painter.drawLine(origin.x() + at, origin.y(), origin.x() + at, origin.y() + grid);
        painter.drawLine(origin.x(), origin.y() + at, origin.x() + grid, origin.y() + at);
    }
    painter.setPen(Qt::black);
}

void HeatMapView::PaintLegend(QPainter& painter, const HeatMapLayout& layout) const {
    const QFontMetrics metrics(layout.Font());
    const int line = metrics.height();
    const int gap = HeatMapLayout::Gap();
    const QRect bar = layout.LegendBar();
    // y is a baseline: with the descent and the gap subtracted, the lowest descender stops the gap
    // short of the grid's top.
    painter.drawText(bar.left(), layout.GridOrigin().y() - metrics.descent() - gap, tr("similarity"));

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
        // Stop 0.75 on a 200-pixel bar puts its tick 150 pixels above the bar's bottom, matching
        // the gradient.
        const int y = bar.bottom() - static_cast<int>(stop * bar.height());
        painter.drawLine(bar.right(), y, bar.right() + 3, y);
        // One line high and centred on the tick; the layout measured LegendTextWidth with the same
        // locale formatting.
        painter.drawText(QRect(bar.right() + gap, y - line / 2, layout.LegendTextWidth(), line),
                         Qt::AlignLeft | Qt::AlignVCenter, locale.toString(stop));
    }

    const int side = HeatMapLayout::LegendBarWidth();
    // The swatch sits one bar width below the bar and is one bar width square, inside the three
    // bar widths the layout reserves below the bar.
    const QRect noClass(bar.left(), bar.bottom() + side, side, side);
    painter.fillRect(noClass, ColourOf(kNoClassColour));
    // The rect reaches a line above and below the swatch, so the text is centred vertically on it.
    painter.drawText(QRect(noClass.right() + gap, noClass.top() - line, layout.LegendTextWidth(), side + 2 * line),
                     Qt::AlignLeft | Qt::AlignVCenter, tr("NaN: no class"));
}

} // namespace tarnwick::gui
