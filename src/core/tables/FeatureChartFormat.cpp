#include "FeatureChartFormat.h"

#include "TextCodec.h"
#include "ValueTokens.h"

#include <array>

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

} // namespace tarnwick
