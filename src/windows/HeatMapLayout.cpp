#include "HeatMapLayout.h"

#include <QFontMetrics>
#include <QLocale>
#include <QObject>

#include <algorithm>

namespace tarnwick::gui {
namespace {

constexpr int kMargin = 10;
constexpr int kGap = 6;
constexpr int kLegendGap = 28;
constexpr int kLegendBar = 16;
constexpr int kLegendHeight = 200;
// Pixel sizes of label text: the smallest still read easily, the largest that
// still looks like a label beside a large square.
constexpr int kSmallestText = 10;
constexpr int kLargestText = 18;

int Widest(const QFontMetrics& metrics, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(text));
    return widest;
}

QFont Bold(QFont font) {
    font.setBold(true);
    return font;
}

} // namespace

QFont LabelFont(const QFont& base, int cell) {
    QFont font(base);
    font.setPixelSize(std::clamp(cell * 2 / 3, kSmallestText, kLargestText));
    return font;
}

HeatMapLayout::HeatMapLayout(int cell, const QFont& font, const QStringList& labels, const QString& title)
    : cell_(cell), font_(LabelFont(font, cell)), phones_(static_cast<int>(labels.size())) {
    const QFontMetrics metrics(font_);
    const QFontMetrics boldMetrics(Bold(font_));
    titleHeight_ = title.isEmpty() ? 0 : boldMetrics.height() * 3 / 2;
    // Column labels stand on their squares, with the legend's caption beside them.
    labelSpace_ = std::max({cell_, Widest(metrics, labels) + kGap, metrics.height() + kGap});
    legendTextWidth_ =
        Widest(metrics, {QObject::tr("NaN: no class"), QObject::tr("similarity"), QLocale().toString(0.75)});
    gridOrigin_ = {kMargin + labelSpace_, kMargin + titleHeight_ + labelSpace_};

    const int grid = phones_ * cell_;
    const int legendWidth = kLegendBar + kGap + legendTextWidth_ + kMargin;
    const int legendBottom = LegendBar().bottom() + 1 + 3 * kLegendBar - gridOrigin_.y();
    const int width = std::max(gridOrigin_.x() + grid + kLegendGap + legendWidth,
                               kMargin + boldMetrics.horizontalAdvance(title) + kMargin);
    size_ = {width, gridOrigin_.y() + std::max(grid, legendBottom) + kMargin};
}

HeatMapLayout HeatMapLayout::Fitted(QSize room, const QFont& font, const QStringList& labels, const QString& title) {
    const auto fits = [&](const HeatMapLayout& layout) {
        return layout.Size().width() <= room.width() && layout.Size().height() <= room.height();
    };
    HeatMapLayout best(kSmallestCell, font, labels, title);
    if (!fits(best))
        return best;
    // A larger square never makes the layout smaller, so the largest that fits is found by halving.
    int small = kSmallestCell;
    int large = kLargestCell + 1; // the smallest known not to fit
    while (large - small > 1) {
        const int middle = (small + large) / 2;
        HeatMapLayout layout(middle, font, labels, title);
        if (fits(layout)) {
            small = middle;
            best = std::move(layout);
        } else {
            large = middle;
        }
    }
    return best;
}

QRect HeatMapLayout::CellRect(int row, int column) const {
    return {gridOrigin_.x() + column * cell_, gridOrigin_.y() + row * cell_, cell_, cell_};
}

QRect HeatMapLayout::TitleRect() const {
    return {kMargin, kMargin, size_.width() - 2 * kMargin, titleHeight_};
}

QRect HeatMapLayout::LegendBar() const {
    // Room above the bar for half the text of its top tick.
    const int top = gridOrigin_.y() + QFontMetrics(font_).height() * 3 / 4;
    return {gridOrigin_.x() + phones_ * cell_ + kLegendGap, top, kLegendBar, kLegendHeight};
}

int HeatMapLayout::Gap() {
    return kGap;
}

int HeatMapLayout::LegendBarWidth() {
    return kLegendBar;
}

} // namespace tarnwick::gui
