#include "tables/FeatureChartFormat.h"

#include "tables/FieldWriter.h"
#include "tables/ValueTokens.h"
#include "text/TextCodec.h"

#include <array>
#include <stdexcept>

namespace tarnwick {
namespace {

constexpr std::array<ValueToken, 3> kValueTokens = {{{"+", 1}, {"-", -1}, {"0", 0}}};

std::string RecordComplete(const std::string& symbol) {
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
    segment.complete = fields.Next().has_value(); // read and not used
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

void ReadSegments(FieldCursor& fields, FeatureChartRecords& chart) {
    for (std::optional<Field> symbol = fields.Next(); symbol; symbol = fields.Next()) {
        if (symbol->text == kEndOfSegments)
            return;
        SegmentRecord& segment = chart.segments.emplace_back(SegmentRecord{std::move(*symbol), {}, false});
        if (!ReadRecordRest(fields, chart.featureNames.size(), segment)) {
            chart.cutShort = fields.EndsBefore(RecordComplete(segment.symbol.text));
            return;
        }
    }
    chart.cutShort = fields.EndsBefore(kEndOfSegments);
}

// The token that stores value.
const char* TokenOf(int value) {
    for (const ValueToken& token : kValueTokens)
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
    return ValueOf(kValueTokens, token);
}

std::string FeatureValueTokens() {
    return TokenList(kValueTokens);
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
