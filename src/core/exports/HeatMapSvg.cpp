/*
 * Builds the heat map as one SVG string. HeatMapSvg sizes a Layout from the longest phone symbol
 * and the number of phones, then appends in turn the header and title, the row and column labels,
 * one coloured square per ordered pair, and the colour legend, and closes the svg element. Each
 * Append step writes into the same string and reads positions only from the shared Layout, so
 * their order is the drawing order: later elements paint over earlier ones. WriteHeatMap builds
 * the PairMatrix, picks the phone order and sends the finished text to the sink.
 */
#include "exports/HeatMapSvg.h"

#include "calc/Clustering.h"
#include "exports/HeatScale.h"
#include "exports/IpaFonts.h"
#include "text/ShortestDecimal.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <string_view>

namespace tarnwick {
namespace {

// Side of one square in pixels; rows and columns advance by this much, and labels aim at its
// middle, 9 pixels in.
constexpr int kCell = 18;
constexpr int kMargin = 12;

// Escapes the characters that would break SVG text or a double-quoted attribute; every other byte,
// UTF-8 included, passes through, so titles and labels keep their IPA letters.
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

// %g writes at most six significant digits and drops trailing zeros, so with five stops the
// offsets come out as 0, 0.25, 0.5, 0.75 and 1.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The IPA fonts, then the browser's own sans-serif.
std::string FontFamily() {
    // Each IPA font is followed by a comma and a space, so the generic family always closes the
    // list.
    std::string family;
    for (const std::string_view font : kIpaFonts)
        (family += font) += ", ";
    return family + "sans-serif";
}

// Clustered order comes from average linkage on the matrix; any other order is inventory order,
// phones 1 to Size(), numbered from 1 as the label code expects when it subtracts 1 to index
// names.
std::vector<int> InOrder(const PairMatrix& matrix, PhoneOrder order) {
    if (order == PhoneOrder::Clustered)
        return AverageLinkageOrder(matrix);
    std::vector<int> phones(static_cast<std::size_t>(matrix.Size()));
    std::iota(phones.begin(), phones.end(), 1);
    return phones;
}

// Where the parts of the picture go, in pixels.
struct Layout {
    // The label band is sized from the longest symbol in names, not only the phones drawn, at 9
    // pixels a character plus 12 of padding. With a longest symbol of 2 characters, labelSpace is
    // 30, so squares start at x 42 and y 70, the extra 28 on top leaving room for the title.
    Layout(const std::vector<PhoneName>& names, int phones) {
        std::size_t longest = 1;
        for (const PhoneName& name : names)
            longest = std::max(longest, CharacterCount(name.symbol));
        const int labelSpace = 12 + 9 * static_cast<int>(longest);
        left = kMargin + labelSpace;
        top = kMargin + 28 + labelSpace;
        legendLeft = left + phones * kCell + 30;
        width = legendLeft + 140; // room for the legend in a wide fallback font
        // The height is at least top + 260, so the 200-pixel scale, the gap of 16 and the 18-pixel
        // no-class swatch fit even for few phones; 3 phones with top 70 give max(136, 330) = 330.
        height = std::max(top + phones * kCell + kMargin, top + 260);
    }

    int left;       // of the squares
    int top;        // of the squares and the scale
    int legendLeft; // of the legend
    int width;
    int height;
};

void AppendHead(std::string& svg, const Layout& at, const std::string& title) {
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Width, height and viewBox match, so one user unit is one pixel; the font family is set once
    // on the root so every text element inherits it.
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(at.width) + "\" height=\"" +
           std::to_string(at.height) + "\" viewBox=\"0 0 " + std::to_string(at.width) + " " +
           std::to_string(at.height) + "\" font-family=\"" + FontFamily() + "\">\n";
    svg += "<title>" + Escaped(title) + "</title>\n";
    // Drawn first, so the white backdrop lies under everything else.
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    svg += "<text x=\"" + std::to_string(kMargin) + "\" y=\"" + std::to_string(kMargin + 16) + "\" font-size=\"16\">" +
           Escaped(title) + "</text>\n";
}

void AppendLabels(std::string& svg, const Layout& at, const std::vector<PhoneName>& names,
                  const std::vector<int>& order) {
    svg += "<g font-size=\"13\">\n";
    for (std::size_t k = 0; k < order.size(); ++k) {
        // order holds phone numbers from 1, hence the minus 1 into names.
        const PhoneName& name = names[static_cast<std::size_t>(order[k] - 1)];
        // The row and the column label share this tail, so both carry the same data-label and
        // symbol.
        const std::string text = " data-label=\"" + Escaped(name.label) + "\">" + Escaped(name.symbol) + "</text>\n";
        // Middle of the k-th square along either axis; the +5 lowers the row label's baseline
        // toward that middle.
        const int middle = static_cast<int>(k) * kCell + kCell / 2;
        svg += "<text class=\"row\" x=\"" + std::to_string(at.left - 6) + "\" y=\"" +
               std::to_string(at.top + middle + 5) + "\" text-anchor=\"end\"" + text;
        // Column labels are rotated -90 degrees about a point 6 pixels above the squares, so they
        // run upward, away from the grid.
        svg += "<text class=\"column\" transform=\"translate(" + std::to_string(at.left + middle + 5) + "," +
               std::to_string(at.top - 6) + ") rotate(-90)\"" + text;
    }
    svg += "</g>\n";
}

void AppendCells(std::string& svg, const Layout& at, const PairMatrix& matrix, const std::vector<int>& order) {
    svg += "<g stroke=\"white\" stroke-width=\"0.5\">\n";
    for (std::size_t r = 0; r < order.size(); ++r)
        for (std::size_t c = 0; c < order.size(); ++c) {
            // Row r and column c are positions in order; i and j are the phone numbers there, so
            // the grid follows order, not the inventory.
            const int i = order[r];
            const int j = order[c];
            // A NaN ratio gets kNoClassColour through HeatColour.
            svg += "<rect x=\"" + std::to_string(at.left + static_cast<int>(c) * kCell) + "\" y=\"" +
                   std::to_string(at.top + static_cast<int>(r) * kCell) + "\" width=\"" + std::to_string(kCell) +
                   "\" height=\"" + std::to_string(kCell) + "\" fill=\"" + HexColour(HeatColour(matrix.Ratio(i, j))) +
                   "\" data-similarity=\"" + ShortestDecimal(matrix.Ratio(i, j)) + "\" data-shared=\"" +
                   std::to_string(matrix.Shared(i, j)) + "\" data-total=\"" + std::to_string(matrix.Total(i, j)) +
                   "\"><title>" + Escaped(matrix.Line(i, j)) + "</title></rect>\n";
        }
    svg += "</g>\n";
}

// The scale from 1 (top) to 0 with a tick at every stop, and the colour of
// pairs no class holds.
void AppendLegend(std::string& svg, const Layout& at) {
    const int scaleHeight = 200;
    // y1=1 to y2=0 runs the gradient from bottom to top, so offset 0 is at the bottom and 1 at the
    // top, matching the tick labels.
    svg += "<defs><linearGradient id=\"scale\" x1=\"0\" y1=\"1\" x2=\"0\" y2=\"0\">\n";
    for (std::size_t s = 0; s < kHeatStops.size(); ++s)
        svg += "<stop offset=\"" + Number(HeatStopAt(s)) + "\" stop-color=\"" + HexColour(kHeatStops[s]) + "\"/>\n";
    svg += "</linearGradient></defs>\n<g class=\"legend\" font-size=\"12\">\n";
    svg += "<text x=\"" + std::to_string(at.legendLeft) + "\" y=\"" + std::to_string(at.top - 10) +
           "\">similarity</text>\n";
    svg += "<rect x=\"" + std::to_string(at.legendLeft) + "\" y=\"" + std::to_string(at.top) +
           "\" width=\"18\" height=\"" + std::to_string(scaleHeight) +
           "\" fill=\"url(#scale)\" stroke=\"#444\" stroke-width=\"0.5\"/>\n";
    const int steps = static_cast<int>(kHeatStops.size() - 1);
    for (int tick = 0; tick <= steps; ++tick) {
        // Tick t sits t/steps of the way up the scale; with 4 steps and top 70, ticks land at y
        // 270, 220, 170, 120 and 70, labelled 0, 0.25, 0.5, 0.75 and 1.
        const int y = at.top + scaleHeight - tick * scaleHeight / steps;
        svg += "<text x=\"" + std::to_string(at.legendLeft + 24) + "\" y=\"" + std::to_string(y + 4) + "\">" +
               Number(HeatStopAt(static_cast<std::size_t>(tick))) + "</text>\n";
    }
    // The swatch sits 16 pixels under the scale's bottom, inside the height Layout reserves.
    const int noClassTop = at.top + scaleHeight + 16;
    svg += "<rect x=\"" + std::to_string(at.legendLeft) + "\" y=\"" + std::to_string(noClassTop) +
           "\" width=\"18\" height=\"18\" fill=\"" + HexColour(kNoClassColour) + "\"/>\n";
    svg += "<text x=\"" + std::to_string(at.legendLeft + 24) + "\" y=\"" + std::to_string(noClassTop + 13) +
           "\">NaN: no class</text>\n";
    svg += "</g>\n";
}

} // namespace

std::string HeatMapSvg(const PairMatrix& matrix, const std::vector<PhoneName>& names, const std::vector<int>& order,
                       const std::string& title) {
    // The number of phones in order sets the grid's size.
    const Layout at(names, static_cast<int>(order.size()));
    std::string svg;
    AppendHead(svg, at, title);
    AppendLabels(svg, at, names, order);
    AppendCells(svg, at, matrix, order);
    AppendLegend(svg, at);
    return svg + "</svg>\n";
}

void WriteHeatMap(const ExportSource& source, TextSink& out) {
    // The matrix is built once and shared by the ordering and the drawing.
    const PairMatrix matrix(source.tables, source.calc);
    out.WriteText(HeatMapSvg(matrix, PhoneNames(source.tables), InOrder(matrix, source.order), source.title));
}

} // namespace tarnwick
