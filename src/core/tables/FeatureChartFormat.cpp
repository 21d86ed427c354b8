#include "tables/FeatureChartFormat.h"

#include "tables/FieldWriter.h"
#include "tables/ValueTokens.h"
#include "text/Counted.h"
#include "text/TextCodec.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace tarnwick {
namespace {

constexpr std::array<ValueToken, 3> kChartValueTokens = {{{"+", 1}, {"-", -1}, {"0", 0}}};

std::string SegmentRecordComplete(const std::string& symbol) {
    return "the record of segment " + QuotedForMessage(symbol) + " is complete";
}

// The fields after the symbol; false when the file ends first.
bool ReadRecordRest(FieldCursor& fields, std::size_t numFeatures, SegmentRecord& segment) {
    if (!fields.Next()) // read and not used
        return false;
    while (segment.values.size() < numFeatures) {
        std::optional<Field> value = fields.Next();
        if (!value)
            return false;
        segment.values.push_back(std::move(*value));
    }
    const std::optional<Field> last = fields.Next(); // read and not used
    segment.complete = last.has_value();
    segment.endLine = last ? last->line : 0;
    return segment.complete;
}

// The feature names up to NoMoreFeatures; false when the file ends first.
bool ReadNames(FieldCursor& fields, FeatureChartRecords& chart) {
    for (std::optional<Field> name = fields.Next(); name; name = fields.Next()) {
        if (name->text == kEndOfFeatures)
            return true;
        chart.featureNames.push_back(std::move(*name));
    }
    chart.cutShort = fields.EndsBefore(kEndOfFeatures);
    return false;
}

// "(a record is its symbol, a free field, 2 values and a free field)"
std::string RecordLayout(std::size_t numFeatures) {
    return "(a record is its symbol, a free field, " + Counted(static_cast<long long>(numFeatures), "value", "values") +
           " and a free field)";
}

// Charts are written a line a record: each symbol on one line with its first
// value. A chart of a field a line reads alike, and is left alone here.
bool LaidOutALineARecord(const FeatureChartRecords& chart) {
    return std::any_of(chart.segments.begin(), chart.segments.end(), [](const SegmentRecord& segment) {
        return !segment.values.empty() && segment.values.front().line == segment.symbol.line;
    });
}

// Where a chart laid out a line a record first breaks that layout, and how.
struct LayoutBreak {
    const Field* at;
    std::string what;
};

// A field more on a line (the next record then starts after it), a blank line
// (one empty field where a record starts), or a field less (the record then
// takes the next line's first field).
std::optional<LayoutBreak> FirstLayoutBreak(const FeatureChartRecords& chart) {
    const std::string layout = RecordLayout(chart.featureNames.size());
    for (std::size_t k = 0; k < chart.segments.size(); ++k) {
        const SegmentRecord& segment = chart.segments[k];
        if (k > 0 && segment.symbol.line == chart.segments[k - 1].endLine)
            return LayoutBreak{&segment.symbol, "a field more than the record of segment " +
                                                    QuotedForMessage(chart.segments[k - 1].symbol.text) + " holds " +
                                                    layout};
        if (segment.symbol.text.empty() && segment.symbol.column == 1 &&
            (segment.values.empty() || segment.values.front().line > segment.symbol.line))
            return LayoutBreak{&segment.symbol, "a blank line where a record starts, read as an empty field"};
        if (segment.complete && segment.endLine > segment.symbol.line)
            return LayoutBreak{&segment.symbol, "the record of segment " + QuotedForMessage(segment.symbol.text) +
                                                    " lacks a field " + layout + " and takes its last from line " +
                                                    std::to_string(segment.endLine)};
    }
    return std::nullopt;
}

// A chart that ends too soon most likely broke its layout before: every
// record after the break is read out of place, so the end marker ends up
// inside a record. The break, where there is one, is named as the cause.
void ExplainCutShort(FeatureChartRecords& chart) {
    if (!LaidOutALineARecord(chart))
        return;
    if (const std::optional<LayoutBreak> layoutBreak = FirstLayoutBreak(chart)) {
        CutShort& cut = *chart.cutShort;
        cut.line = layoutBreak->at->line;
        cut.column = layoutBreak->at->column;
        cut.explanation =
            layoutBreak->what + ": every field after it is read out of place, and the file ends before " + cut.expected;
    }
}

void ReadSegments(FieldCursor& fields, FeatureChartRecords& chart) {
    for (std::optional<Field> symbol = fields.Next(); symbol; symbol = fields.Next()) {
        if (symbol->text == kEndOfSegments)
            return;
        SegmentRecord& segment = chart.segments.emplace_back(SegmentRecord{std::move(*symbol), {}, false, 0});
        if (!ReadRecordRest(fields, chart.featureNames.size(), segment)) {
            chart.cutShort = fields.EndsBefore(SegmentRecordComplete(segment.symbol.text));
            ExplainCutShort(chart);
            return;
        }
    }
    chart.cutShort = fields.EndsBefore(kEndOfSegments);
    ExplainCutShort(chart);
}

// The token that stores value.
const char* TokenOf(int value) {
    for (const ValueToken& token : kChartValueTokens)
        if (token.value == value)
            return token.text;
    throw std::invalid_argument("no feature value token stores " + std::to_string(value));
}

void Require(const std::optional<std::string>& problem, const std::string& what) {
    if (problem)
        throw std::invalid_argument(what + ": " + *problem);
}

std::string SegmentLine(const ChartSegment& segment, std::size_t numFeatures) {
    Require(SegmentSymbolProblem(segment.symbol), "segment " + QuotedForMessage(segment.symbol));
    if (segment.values.size() != numFeatures)
        throw std::invalid_argument("segment " + QuotedForMessage(segment.symbol) + " has " +
                                    std::to_string(segment.values.size()) + " values for " +
                                    std::to_string(numFeatures) + " features");
    std::string line = WrittenField(segment.symbol) + ",\"\"";
    for (const int value : segment.values)
        (line += ",") += TokenOf(value);
    return line + ",\"\"";
}

} // namespace

std::optional<int> FeatureValueOf(const std::string& token) {
    return ValueOf(kChartValueTokens, token);
}

std::string FeatureValueTokens() {
    return TokenList(kChartValueTokens);
}

FeatureChartRecords ReadFeatureChartRecords(InputFile& file) {
    FieldCursor fields(file);
    FeatureChartRecords chart{fields.FileName(), {}, {}, std::nullopt};
    if (ReadNames(fields, chart))
        ReadSegments(fields, chart);
    return chart;
}

std::optional<std::string> FeatureNameProblem(const std::string& name) {
    if (name.empty())
        return "a feature needs a name";
    if (name == kEndOfFeatures)
        return std::string(kEndOfFeatures) + " ends the feature names";
    return FieldProblem(name);
}

std::optional<std::string> SegmentSymbolProblem(const std::string& symbol) {
    if (symbol.empty())
        return "a segment needs a symbol";
    if (symbol == kEndOfSegments)
        return std::string(kEndOfSegments) + " ends the segments";
    return FieldProblem(symbol);
}

void WriteFeatureChart(TextSink& sink, const FeatureChart& chart) {
    std::string names;
    for (const std::string& name : chart.featureNames) {
        Require(FeatureNameProblem(name), "feature " + QuotedForMessage(name));
        names += (names.empty() ? "" : ",") + WrittenField(name);
    }
    if (!chart.featureNames.empty()) // a blank line would be one more, empty, name
        sink.WriteLine(names);
    sink.WriteLine(kEndOfFeatures);
    for (const ChartSegment& segment : chart.segments)
        sink.WriteLine(SegmentLine(segment, chart.featureNames.size()));
    sink.WriteLine(kEndOfSegments);
}

} // namespace tarnwick
