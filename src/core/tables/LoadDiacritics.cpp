/*
 * Reads the diacritic table through one shared Load, in two modes. The plain mode stores whatever
 * layout the file has. The fitted mode refuses a table whose records were made for another feature
 * count. Both run CheckFile first, then ReadDiacriticTableRecords with the chart's NumFeatures,
 * then StoreDiacriticTable. That last step appends one row per diacritic, with its requirement and
 * effect values widened to the chart's slots. The feature chart must therefore be loaded before
 * this table.
 */
#include "tables/LoadDiacritics.h"

#include "base/FileError.h"
#include "fileops/CheckFile.h"

namespace tarnwick {
namespace {

// Slots 0..numFeatures; slot 0 and every field that stores nothing hold 0.
std::vector<int> Values(const std::vector<Field>& fields, int numFeatures) {
    // With numFeatures 3 and five fields, only the first three fill slots 1 to 3. With two fields,
    // slot 3 stays 0.
    std::vector<int> values(static_cast<std::size_t>(numFeatures) + 1, 0);
    for (std::size_t f = 0; f < fields.size() && f + 1 < values.size(); ++f)
        values[f + 1] = DiacriticValueOf(fields[f].text).value_or(0);
    return values;
}

enum class Fit { AsRead, Required };

bool Load(Tables& tables, const std::string& diacriticFile, Person& person, Fit fit, const std::string& chartFile) {
    // Any result other than GoOn returns before the file is opened, so the tables stay as they
    // were.
    if (CheckFile(diacriticFile, CheckMode::Required, person) != CheckResult::GoOn)
        return false;
    InputFile file(diacriticFile);
    const DiacriticTableRecords table = ReadDiacriticTableRecords(file, tables.NumFeatures());
    // The fit is tested before anything is stored, so a refused table leaves Diacritics and
    // DiacriticsFile untouched.
    if (fit == Fit::Required)
        if (const std::optional<std::string> misfit = MisfitOf(table, tables.NumFeatures()))
            throw FileError(ErrorKind::PathFileAccess, table.fileName, 0,
                            *misfit + (chartFile.empty() ? "" : " (the feature chart " + chartFile + ")"));
    StoreDiacriticTable(tables, table);
    return true;
}

} // namespace

bool LoadDiacritics(Tables& tables, const std::string& diacriticFile, Person& person) {
    return Load(tables, diacriticFile, person, Fit::AsRead, "");
}

bool LoadFittingDiacritics(Tables& tables, const std::string& diacriticFile, Person& person,
                           const std::string& chartFile) {
    return Load(tables, diacriticFile, person, Fit::Required, chartFile);
}

void ReadDiacritics(Tables& tables, InputFile& file) {
    StoreDiacriticTable(tables, ReadDiacriticTableRecords(file, tables.NumFeatures()));
}

void StoreDiacriticTable(Tables& tables, const DiacriticTableRecords& table) {
    // Thrown before any field is written, so a table cut short sets not even DiacriticsFile.
    if (table.cutShort)
        throw table.cutShort->Error();
    const int numFeatures = tables.NumFeatures();
    tables.DiacriticsFile = table.fileName;
    // Name and requirements are kept though no step reads them: the table
    // holds the file as written.
    for (std::size_t d = 0; d < table.diacritics.size(); ++d) {
        const DiacriticRecord& record = table.diacritics[d];
        // table.effects[d] is read for each diacritic, so the records must hold one effect block
        // per diacritic.
        tables.Diacritics.push_back({record.name.text, record.symbol.text, record.kind.text,
                                     Values(record.requirements, numFeatures), Values(table.effects[d], numFeatures)});
    }
}

} // namespace tarnwick
