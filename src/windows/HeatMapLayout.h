// HeatMapLayout: where the title, the phone labels, the squares and the
// legend of the heat map go for one size of square, with text sized to it.
#pragma once

#include <QFont>
#include <QRect>
#include <QSize>
#include <QStringList>

namespace tarnwick::gui {

class HeatMapLayout {
public:
    // The smallest and largest squares the screen shows; below the smallest
    // the labels' text would be too small to read, so the map scrolls instead.
    static constexpr int kSmallestCell = 12;
    static constexpr int kLargestCell = 40;
    // The square of the picture that is saved, before it is scaled to the size asked for.
    static constexpr int kPictureCell = 20;

    HeatMapLayout() = default;
    // font gives the family; its size follows the cell.
    HeatMapLayout(int cell, const QFont& font, const QStringList& labels, const QString& title);

    // The largest layout within the limits that fits room; the smallest one when none does.
    static HeatMapLayout Fitted(QSize room, const QFont& font, const QStringList& labels, const QString& title);

    int Cell() const { return cell_; }
    // Labels, legend and (in bold) title.
    const QFont& Font() const { return font_; }
    QSize Size() const { return size_; }
    int Phones() const { return phones_; }
    // Where the first square goes: right of the row labels, below the title and the column labels.
    QPoint GridOrigin() const { return gridOrigin_; }
    QRect CellRect(int row, int column) const;
    // Width of the row labels, height of the column labels.
    int LabelSpace() const { return labelSpace_; }
    QRect TitleRect() const;
    // The colour bar of the legend, right of the squares.
    QRect LegendBar() const;
    int LegendTextWidth() const { return legendTextWidth_; }
    // Between a label and its squares, a tick and its text.
    static int Gap();
    static int LegendBarWidth();

private:
    int cell_ = kSmallestCell;
    QFont font_;
    int phones_ = 0;
    int titleHeight_ = 0;
    int labelSpace_ = 0;
    int legendTextWidth_ = 0;
    QPoint gridOrigin_;
    QSize size_;
};

// The label font for squares of cell pixels: in proportion, within the limits of legible text.
QFont LabelFont(const QFont& base, int cell);

} // namespace tarnwick::gui
