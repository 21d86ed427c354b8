// Twips: window and control geometry given in twips (1/1440 inch), turned
// into Qt's logical pixels. Qt scales logical pixels on high-DPI screens, so a
// logical pixel stands for the 96-dpi pixel the layouts were drawn in.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace tarnwick::gui {

inline constexpr int kTwipsPerPixel = 15;

constexpr int Twips(int twips) {
    return twips / kTwipsPerPixel;
}

constexpr QSize TwipsSize(int width, int height) {
    return {Twips(width), Twips(height)};
}

constexpr QPoint TwipsPoint(int left, int top) {
    return {Twips(left), Twips(top)};
}

// Left, top, width, height.
constexpr QRect TwipsRect(int left, int top, int width, int height) {
    return {Twips(left), Twips(top), Twips(width), Twips(height)};
}

} // namespace tarnwick::gui
