// Any bytes imported as a table of features, as PHOIBLE's table and as a list
// of phones: the import either refuses them with an invalid-format FileError,
// or writes what the readers read back as it was imported.
#include "base/FileError.h"
#include "base/Tables.h"
#include "imports/ChartImport.h"
#include "imports/ListImport.h"
#include "imports/PhoibleImport.h"
#include "tables/InventoryFormat.h"
#include "tables/LoadFeatures.h"
#include "text/TextCodec.h"

#include <cstdlib>
#include <functional>
#include <string>

namespace {

using namespace tarnwick;

// Aborts so that libFuzzer records the input as a crash.
void Require(bool condition) {
    if (!condition)
        std::abort();
}

// Runs an import; a refusal must be one of the input's format.
void Import(const std::function<void()>& import) {
    // Only a FileError is caught; any other exception escapes and fails the input.
    try {
        import();
    } catch (const FileError& error) {
        Require(error.Kind() == ErrorKind::InvalidFileFormat);
    }
}

// Writes the chart and reads it back with the feature loader. The loaded lists keep an entry
// before the first name, hence the size plus one and the offset of one in every comparison, and
// values are compared by 1-based feature and segment.
void ChartReadsBack(const FeatureChart& chart) {
    StringSink sink;
    WriteFeatureChart(sink, chart);
    Tables tables;
    InputFile file = InputFile::FromText(sink.Text(), "OLDFEAT.TXT");
    ReadFeatureValues(tables, file);
    Require(tables.FeatureNames.size() == chart.featureNames.size() + 1);
    for (std::size_t f = 0; f < chart.featureNames.size(); ++f)
        Require(tables.FeatureNames[f + 1] == chart.featureNames[f]);
    Require(tables.SegmentNames.size() == chart.segments.size() + 1);
    for (std::size_t s = 0; s < chart.segments.size(); ++s) {
        Require(tables.SegmentNames[s + 1] == chart.segments[s].symbol);
        for (std::size_t f = 0; f < chart.featureNames.size(); ++f)
            Require(tables.FeatureValues(static_cast<int>(f) + 1, static_cast<int>(s) + 1) ==
                    chart.segments[s].values[f]);
    }
}

// Writes the symbols as an inventory and requires the records to come back in the same order with
// the same text.
void InventoryReadsBack(const std::vector<std::string>& symbols) {
    StringSink sink;
    WriteInventory(sink, symbols);
    InputFile file = InputFile::FromText(sink.Text(), "x.inv");
    const InventoryRecords records = ReadInventoryRecords(file);
    Require(records.symbols.size() == symbols.size());
    for (std::size_t i = 0; i < symbols.size(); ++i)
        Require(records.symbols[i].text == symbols[i]);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text = DecodeText(std::string(reinterpret_cast<const char*>(data), size));
    // Both table imports run once per separator, comma then tab, each in its own Import, so a
    // refusal by one still leaves the other to be tried.
    for (const char separator : {',', '\t'}) {
        Import([&] { ChartReadsBack(ChartFromTable(ParseTable(text, "t", separator))); });
        Import([&] {
            for (const PhoibleInventory& inventory : PhoibleInventoriesOf(ParseTable(text, "t", separator), {}))
                InventoryReadsBack(inventory.phonemes);
        });
    }
    // The list import takes no separator, so it runs once, on the decoded text.
    Import([&] {
        std::vector<std::string> symbols;
        for (const Field& phone : PhonesOfList(text, "l"))
            symbols.push_back(phone.text);
        InventoryReadsBack(symbols);
    });
    return 0;
}
