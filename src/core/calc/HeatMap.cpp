#include "calc/HeatMap.h"

#include "TextCodec.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace tarnwick {
namespace {

// Stops of a colour scale that reads as darker for more similar, also in grey.
constexpr std::array<Rgb, 5> kStops = {
    Rgb{255, 255, 204}, Rgb{254, 204, 92}, Rgb{253, 141, 60}, Rgb{227, 26, 28}, Rgb{84, 0, 84},
};
constexpr Rgb kNoClass{190, 190, 190};

constexpr int kCell = 18;
constexpr int kMargin = 12;
constexpr const char* kFont = "DejaVu Sans, Noto Sans, Charis SIL, Doulos SIL, sans-serif";

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

Rgb HeatColour(double ratio) {
    if (std::isnan(ratio))
        return kNoClass;
    const double position = std::clamp(ratio, 0.0, 1.0) * static_cast<double>(kStops.size() - 1);
    const auto low = std::min(static_cast<std::size_t>(position), kStops.size() - 2);
    const double t = position - static_cast<double>(low);
    auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
    const Rgb& from = kStops[low];
    const Rgb& to = kStops[low + 1];
    return {mix(from.red, to.red), mix(from.green, to.green), mix(from.blue, to.blue)};
}

std::string HexColour(Rgb colour) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", colour.red, colour.green, colour.blue);
    return text;
}

std::string HeatMapSvg(const PairMatrix& matrix, const std::vector<int>& order, const std::string& title) {
    std::size_t longest = 1;
    for (int i = 0; i < matrix.Size(); ++i)
        longest = std::max(longest, CharacterCount(matrix.Label(i)));
    const int labelSpace = 12 + 9 * static_cast<int>(longest);
    const int n = static_cast<int>(order.size());
    const int left = kMargin + labelSpace;
    const int top = kMargin + 28 + labelSpace;
    const int legendLeft = left + n * kCell + 30;
    const int width = legendLeft + 140; // room for the legend in a wide fallback font
    const int height = std::max(top + n * kCell + kMargin, top + 260);

    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) + " " + std::to_string(height) +
           "\" font-family=\"" + kFont + "\">\n";
    svg += "<title>" + Escaped(title) + "</title>\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + std::to_string(kMargin) + "\" y=\"" + std::to_string(kMargin + 16) + "\" font-size=\"16\">" +
           Escaped(title) + "</text>\n";

    svg += "<g font-size=\"13\">\n";
    for (int k = 0; k < n; ++k) {
        const std::string& label = Escaped(matrix.Label(order[static_cast<std::size_t>(k)]));
        const int middle = k * kCell + kCell / 2;
        svg += "<text class=\"row\" x=\"" + std::to_string(left - 6) + "\" y=\"" + std::to_string(top + middle + 5) +
               "\" text-anchor=\"end\">" + label + "</text>\n";
        svg += "<text class=\"column\" transform=\"translate(" + std::to_string(left + middle + 5) + "," +
               std::to_string(top - 6) + ") rotate(-90)\">" + label + "</text>\n";
    }
    svg += "</g>\n<g stroke=\"white\" stroke-width=\"0.5\">\n";
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int i = order[static_cast<std::size_t>(r)];
            const int j = order[static_cast<std::size_t>(c)];
            svg += "<rect x=\"" + std::to_string(left + c * kCell) + "\" y=\"" + std::to_string(top + r * kCell) +
                   "\" width=\"" + std::to_string(kCell) + "\" height=\"" + std::to_string(kCell) + "\" fill=\"" +
                   HexColour(HeatColour(matrix.Ratio(i, j))) + "\" data-shared=\"" +
                   std::to_string(matrix.Shared(i, j)) + "\" data-total=\"" + std::to_string(matrix.Total(i, j)) +
                   "\"><title>" + Escaped(matrix.Line(i, j)) + "</title></rect>\n";
        }
    svg += "</g>\n";

    // Legend: the scale from 1 (top) to 0, and the colour of pairs no class holds.
    const int scaleHeight = 200;
    svg += "<defs><linearGradient id=\"scale\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">\n";
    for (std::size_t s = 0; s < kStops.size(); ++s)
        svg += "<stop offset=\"" + Number(static_cast<double>(s) / static_cast<double>(kStops.size() - 1)) +
               "\" stop-color=\"" + HexColour(kStops[s]) + "\"/>\n";
    svg += "</linearGradient></defs>\n<g class=\"legend\" font-size=\"12\">\n";
    svg += "<text x=\"" + std::to_string(legendLeft) + "\" y=\"" + std::to_string(top - 10) + "\">similarity</text>\n";
    svg += "<rect x=\"" + std::to_string(legendLeft) + "\" y=\"" + std::to_string(top) + "\" width=\"18\" height=\"" +
           std::to_string(scaleHeight) + "\" fill=\"url(#scale)\" stroke=\"#444\" stroke-width=\"0.5\"/>\n";
    for (int tick = 0; tick <= 4; ++tick) {
        const int y = top + scaleHeight - tick * scaleHeight / 4;
        svg += "<text x=\"" + std::to_string(legendLeft + 24) + "\" y=\"" + std::to_string(y + 4) + "\">" +
               Number(tick / 4.0) + "</text>\n";
    }
    const int noClassTop = top + scaleHeight + 16;
    svg += "<rect x=\"" + std::to_string(legendLeft) + "\" y=\"" + std::to_string(noClassTop) +
           "\" width=\"18\" height=\"18\" fill=\"" + HexColour(kNoClass) + "\"/>\n";
    svg += "<text x=\"" + std::to_string(legendLeft + 24) + "\" y=\"" + std::to_string(noClassTop + 13) +
           "\">NaN: no class</text>\n";
    svg += "</g>\n</svg>\n";
    return svg;
}

} // namespace tarnwick
