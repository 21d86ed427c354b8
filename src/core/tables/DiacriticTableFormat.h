// DiacriticTableFormat: the diacritic table's layout, marker and value
// tokens, the one walk over its fields that the loader and the check share,
// and the writer of a table with no diacritic.
#pragma once

#include "tables/FieldCursor.h"
#include "tables/InputFile.h"
#include "tables/TextSink.h"

#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

inline constexpr const char* kDiacriticFileName = "DIACRITICS.TXT";
inline constexpr const char* kEndOfRequirements = "EndOfRequirements";

// What a requirement or effect field stores: "None" ValueNone (9), "+" 1,
// "-" -1, "0" 0; any other text ("none", an empty field, 1) stores nothing.
std::optional<int> DiacriticValueOf(const std::string& token);
// "None, +, - or 0"
std::string DiacriticValueTokens();

// A record of the requirement section: name, symbol, placement word, one
// requirement field per feature.
struct DiacriticRecord {
    Field name;
    Field symbol;
    Field kind;
    std::vector<Field> requirements; // features 1.. in order; fewer when the file ends inside the record
};

// The table as its file holds it, each field with its place.
struct DiacriticTableRecords {
    std::string fileName;
    // The records whose name, symbol and placement word were read.
    std::vector<DiacriticRecord> diacritics;
    // The effect section: one block per diacritic in record order, one field
    // per feature; fewer or shorter when the file ends inside it.
    std::vector<std::vector<Field>> effects;
    // Set when the file ends before EndOfRequirements, inside a record or
    // inside an effect block; the fields read up to there are kept.
    std::optional<CutShort> cutShort;
    // How many requirement values the first record has on its own line, when
    // it is written on one line as tables are: a table made for another chart
    // shows here before its misread values do.
    std::optional<int> valuesOnFirstLine;
};

// "28 values per diacritic, but the chart has 3 features" when the first
// record's line says the table was made for another number of features.
std::optional<std::string> MisfitOf(const DiacriticTableRecords& table, int numFeatures);

// Reads the table from its first field on, laid out for numFeatures features:
// records up to "EndOfRequirements", which counts only where a name is due,
// then one effect block per record, with no marker; nothing after them.
DiacriticTableRecords ReadDiacriticTableRecords(InputFile& file, int numFeatures);

// Writes a table with no diacritic, for any chart: "EndOfRequirements" alone,
// and so no effect block.
void WriteEmptyDiacriticTable(TextSink& sink);

} // namespace tarnwick
