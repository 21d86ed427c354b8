#include "api/LoadTables.h"

#include "base/FileError.h"
#include "fileops/CheckFile.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"

namespace tarnwick {
namespace {

struct TableKind {
    const char* what; // "feature chart"
    const std::string& option;
};

TableKind KindOf(TableRole role, const TableOptionNames& names) {
    return role == TableRole::Features ? TableKind{"feature chart", names.features}
                                       : TableKind{"diacritic table", names.diacritics};
}

// Stops with what to pass when a file is missing: where the bundled one was
// looked for, or which option named the one that isn't there. The look-up
// alone, so that no box written for the desktop program is shown first.
void StopIfMissing(const ChosenTable& table, const TableKind& kind, const TableOptionNames& names) {
    if (!table.source.IsFile() || !FileIsMissing(table.source.path))
        return;
    const std::string what = kind.what;
    if (table.Bundled()) {
        const FileError missing = NotInPlaces(what, table.bundledName, table.lookedIn);
        throw missing.WithDetail(missing.Detail() + "; name one with " + kind.option + names.placeholder);
    }
    throw FileError(ErrorKind::FileNotFound, table.source.path, 0,
                    "can't find the " + what + " given to " + kind.option);
}

// The file is looked up as the desktop program looks it up, disk errors asked
// about; a text needs no look-up.
} // namespace

InputFile OpenTable(const ChosenTable& table, TableRole role, Person& person, const TableOptionNames& names) {
    const TableKind kind = KindOf(role, names);
    StopIfMissing(table, kind, names);
    if (table.source.IsFile() && CheckFile(table.source.path, CheckMode::Required, person) != CheckResult::GoOn)
        throw FileError(ErrorKind::FileNotFound, table.source.path, 0,
                        std::string("can't go on without the ") + kind.what + " (name one with " + kind.option + ")");
    return table.source.Open();
}

namespace {

// Why this diacritic table was read with this chart, when the person may not know.
std::string WhyThisTable(const ChosenTables& chosen, const TableOptionNames& names) {
    if (!chosen.diacritics.Bundled() || chosen.features.Bundled())
        return "";
    return "; it is the bundled " + chosen.chart + " chart's diacritic table, read because no diacritic table was " +
           "given with the feature chart " + chosen.features.source.name + ": name the table made for that chart " +
           "with " + names.diacritics + names.placeholder;
}

} // namespace

LoadedTables LoadTables(const ChosenTables& chosen, Person& person, const TableOptionNames& names) {
    LoadedTables loaded;
    loaded.chosen = chosen;
    Tables& tables = loaded.tables;

    InputFile chart = OpenTable(chosen.features, TableRole::Features, person, names);
    const FeatureChartRecords chartRecords = ReadFeatureChartRecords(chart);
    StoreFeatureChart(tables, chartRecords);
    loaded.warnings = ValuesStoringNothing(chartRecords);

    InputFile table = OpenTable(chosen.diacritics, TableRole::Diacritics, person, names);
    const DiacriticTableRecords records = ReadDiacriticTableRecords(table, tables.NumFeatures());
    if (const std::optional<std::string> misfit = MisfitOf(records, tables.NumFeatures()))
        throw FileError(ErrorKind::PathFileAccess, records.fileName, 0, *misfit + WhyThisTable(chosen, names));
    StoreDiacriticTable(tables, records);
    const std::vector<Finding> tableWarnings = ValuesStoringNothing(records, tables);
    loaded.warnings.insert(loaded.warnings.end(), tableWarnings.begin(), tableWarnings.end());
    return loaded;
}

} // namespace tarnwick
