/*
 * Reads the diacritic table as fields with their places: a requirement section of records (name,
 * symbol, placement word, one value per feature) closed by EndOfRequirements, then one unmarked
 * effect block per record. ReadRequirements fills table.diacritics, and ReadEffects runs only when
 * the marker was found, reading one block per record already read. A file that ends early sets
 * cutShort and keeps every field read so far. Afterwards ValuesOnFirstLine counts the first
 * record's line, which MisfitOf compares with the chart's feature count.
 */
#include "tables/DiacriticTableFormat.h"

#include "base/Tables.h"
#include "tables/ValueTokens.h"
#include "text/TextCodec.h"

#include <array>

namespace tarnwick {
namespace {

// DiacriticValueOf and DiacriticValueTokens both read this one table, so a token added here is
// both accepted and listed in messages.
constexpr std::array<ValueToken, 4> kDiacriticValueTokens = {{{"None", ValueNone}, {"+", 1}, {"-", -1}, {"0", 0}}};

std::string DiacriticRecordComplete(const std::string& name) {
    return "the record of diacritic " + QuotedForMessage(name) + " is complete";
}

std::string EffectBlockComplete(std::size_t number, const std::string& name) {
    return "the effect block of diacritic " + std::to_string(number) + " (" + QuotedForMessage(name) + ") is complete";
}

// One field per feature; false when the file ends first.
bool ReadValues(FieldCursor& fields, std::size_t numFeatures, std::vector<Field>& values) {
    // Appends to whatever is already in values; with numFeatures 0 it reads nothing and succeeds.
    while (values.size() < numFeatures) {
        std::optional<Field> value = fields.Next();
        if (!value)
            return false;
        values.push_back(std::move(*value));
    }
    return true;
}

// The records up to EndOfRequirements; false when the file ends first.
bool ReadRequirements(FieldCursor& fields, std::size_t numFeatures, DiacriticTableRecords& table) {
    // The marker is only recognised where a name is due; a symbol, placement word or value that
    // reads EndOfRequirements is kept as plain text.
    for (std::optional<Field> name = fields.Next(); name; name = fields.Next()) {
        if (name->text == kEndOfRequirements)
            return true;
        std::optional<Field> symbol = fields.Next();
        // A record whose name came but whose symbol or placement word did not is never added to
        // diacritics.
        std::optional<Field> kind = symbol ? fields.Next() : std::nullopt;
        if (!kind) {
            table.cutShort = fields.EndsBefore(DiacriticRecordComplete(name->text));
            return false;
        }
        // The record is added before its values are read, so a record cut short keeps its partial
        // requirements.
        DiacriticRecord& record =
            table.diacritics.emplace_back(DiacriticRecord{std::move(*name), std::move(*symbol), std::move(*kind), {}});
        if (!ReadValues(fields, numFeatures, record.requirements)) {
            table.cutShort = fields.EndsBefore(DiacriticRecordComplete(record.name.text));
            return false;
        }
    }
    // Reached when no field is left where a name is due.
    table.cutShort = fields.EndsBefore(kEndOfRequirements);
    return false;
}

void ReadEffects(FieldCursor& fields, std::size_t numFeatures, DiacriticTableRecords& table) {
    for (const DiacriticRecord& record : table.diacritics) {
        // The block is added before it is read, so a short block is kept, and effects.size() is
        // its number from 1: a cut in the second record's block reports 2.
        if (!ReadValues(fields, numFeatures, table.effects.emplace_back())) {
            table.cutShort = fields.EndsBefore(EffectBlockComplete(table.effects.size(), record.name.text));
            return;
        }
    }
}

// The fields of the requirement section on the first record's line, less the
// name, symbol and placement word; nothing when that line holds no value.
std::optional<int> ValuesOnFirstLine(const DiacriticTableRecords& table) {
    if (table.diacritics.empty())
        return std::nullopt;
    const int line = table.diacritics.front().name.line;
    int fields = 0;
    // Adds 1 for each field whose line matches the first record's line.
    const auto count = [&](const Field& field) { fields += field.line == line; };
    // Every record is scanned because, read with too few features, one written line spills into
    // later records: a line written for 28 features read with 3 gives 3 + 28 = 31 fields, hence
    // 28.
    for (const DiacriticRecord& record : table.diacritics) {
        count(record.name);
        count(record.symbol);
        count(record.kind);
        for (const Field& value : record.requirements)
            count(value);
    }
    // The name, symbol and placement word take 3 of the counted fields; 3 or fewer leaves no value
    // to report.
    return fields > 3 ? std::optional<int>(fields - 3) : std::nullopt;
}

} // namespace

std::optional<std::string> MisfitOf(const DiacriticTableRecords& table, int numFeatures) {
    // No count (no records, or no value on that line) or a matching count gives no message.
    if (!table.valuesOnFirstLine || *table.valuesOnFirstLine == numFeatures)
        return std::nullopt;
    const int values = *table.valuesOnFirstLine;
    return std::to_string(values) + (values == 1 ? " value" : " values") + " per diacritic, but the chart has " +
           std::to_string(numFeatures) + (numFeatures == 1 ? " feature" : " features");
}

std::optional<int> DiacriticValueOf(const std::string& token) {
    return ValueOf(kDiacriticValueTokens, token);
}

std::string DiacriticValueTokens() {
    return TokenList(kDiacriticValueTokens);
}

DiacriticTableRecords ReadDiacriticTableRecords(InputFile& file, int numFeatures) {
    FieldCursor fields(file);
    DiacriticTableRecords table{fields.FileName(), {}, {}, std::nullopt, std::nullopt};
    // A negative feature count reads like zero: records of name, symbol and placement word only.
    const std::size_t count = numFeatures > 0 ? static_cast<std::size_t>(numFeatures) : 0;
    if (ReadRequirements(fields, count, table))
        ReadEffects(fields, count, table);
    // Computed even for a table cut short, from whatever records were read.
    table.valuesOnFirstLine = ValuesOnFirstLine(table);
    return table;
}

void WriteEmptyDiacriticTable(TextSink& sink) {
    // The marker alone means zero records and therefore zero effect blocks.
    sink.WriteLine(kEndOfRequirements);
}

} // namespace tarnwick
