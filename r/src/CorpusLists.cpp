/*
 * Converts corpus-run records between C++ structs and R lists, in both directions. RunList and
 * RunOf carry the run as a named list of strings. RecordsList lays the inventory records out by
 * column, one vector per field, and RecordOf reads a single row back by column name. Both
 * directions use the same names, so a name changed on one side must change on the other.
 * RunColumns splits the comma-separated kRunColumns into a character vector.
 */
#include "CorpusLists.h"

#include <cpp11/as.hpp>
#include <cpp11/integers.hpp>
#include <cpp11/strings.hpp>

#include <string>
#include <string_view>

namespace tarnwick::r {
namespace {

using namespace cpp11::literals;

// The field of every record as an R vector of strings.
template <typename Field>
cpp11::writable::strings TextColumn(const std::vector<InventoryRecord>& records, Field field) {
    // Sized to the record count and filled by index, so entry i of every column belongs to record
    // i.
    cpp11::writable::strings column(static_cast<R_xlen_t>(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i)
        column[static_cast<R_xlen_t>(i)] = cpp11::r_string(field(records[i]));
    return column;
}

template <typename Field>
cpp11::writable::integers CountColumn(const std::vector<InventoryRecord>& records, Field field) {
    cpp11::writable::integers column(static_cast<R_xlen_t>(records.size()));
    for (std::size_t i = 0; i < records.size(); ++i)
        column[static_cast<R_xlen_t>(i)] = field(records[i]);
    return column;
}

// Builds a strings view of the named column on every call, so reading one record converts each
// column once for that row.
std::string TextAt(const cpp11::list& columns, const char* name, R_xlen_t row) {
    return std::string(cpp11::strings(columns[name])[row]);
}

int CountAt(const cpp11::list& columns, const char* name, R_xlen_t row) {
    return cpp11::integers(columns[name])[row];
}

std::string Field(const cpp11::list& list, const char* name) {
    return cpp11::as_cpp<std::string>(list[name]);
}

} // namespace

SEXP RunList(const RunRecord& run) {
    return cpp11::writable::list({
        "chart"_nm = run.chart,
        "chart_file"_nm = run.chartFile,
        "chart_sha256"_nm = run.chartSha256,
        "diacritics_file"_nm = run.diacriticsFile,
        "diacritics_sha256"_nm = run.diacriticsSha256,
        "version"_nm = run.version,
        "front_end"_nm = run.frontEnd,
        "started"_nm = run.started,
    });
}

// Braced in the order RunList writes the fields, which must also be RunRecord's member order,
// since the initialisation is positional.
RunRecord RunOf(const cpp11::list& run) {
    return {Field(run, "chart"),
            Field(run, "chart_file"),
            Field(run, "chart_sha256"),
            Field(run, "diacritics_file"),
            Field(run, "diacritics_sha256"),
            Field(run, "version"),
            Field(run, "front_end"),
            Field(run, "started")};
}

SEXP RecordsList(const std::vector<InventoryRecord>& records) {
    using Record = InventoryRecord;
    return cpp11::writable::list({
        "inventory"_nm = TextColumn(records, [](const Record& r) { return r.inventory; }),
        "file"_nm = TextColumn(records, [](const Record& r) { return r.file; }),
        "phones"_nm = CountColumn(records, [](const Record& r) { return r.phones; }),
        "classes"_nm = CountColumn(records, [](const Record& r) { return r.classes.value_or(NA_INTEGER); }),
        "unusable"_nm = CountColumn(records, [](const Record& r) { return r.unusable; }),
        "warnings"_nm = CountColumn(records, [](const Record& r) { return r.warnings; }),
        "failure"_nm = TextColumn(records, [](const Record& r) { return r.failure; }),
        "message"_nm = TextColumn(records, [](const Record& r) { return r.message; }),
        "id"_nm = TextColumn(records, [](const Record& r) { return r.entry.id; }),
        "glottocode"_nm = TextColumn(records, [](const Record& r) { return r.entry.glottocode; }),
        "iso639_3"_nm = TextColumn(records, [](const Record& r) { return r.entry.iso639_3; }),
        "language"_nm = TextColumn(records, [](const Record& r) { return r.entry.language; }),
        "source"_nm = TextColumn(records, [](const Record& r) { return r.entry.source; }),
        "catalogue_file"_nm = TextColumn(records, [](const Record& r) { return r.entry.file; }),
    });
}

// Columns are found by name, not position, so their order in the list does not matter; row counts
// from 0.
InventoryRecord RecordOf(const cpp11::list& records, R_xlen_t row) {
    InventoryRecord record;
    record.inventory = TextAt(records, "inventory", row);
    record.file = TextAt(records, "file", row);
    record.phones = CountAt(records, "phones", row);
    // NA, as RecordsList writes for an absent count, leaves classes unset; any other value is
    // stored.
    if (const int classes = CountAt(records, "classes", row); classes != NA_INTEGER)
        record.classes = classes;
    record.unusable = CountAt(records, "unusable", row);
    record.warnings = CountAt(records, "warnings", row);
    record.failure = TextAt(records, "failure", row);
    record.message = TextAt(records, "message", row);
    // The entry is initialised by position, so these six must stay in the entry type's field
    // order: id, glottocode, iso639_3, language, source, file.
    record.entry = {TextAt(records, "id", row),       TextAt(records, "glottocode", row),
                    TextAt(records, "iso639_3", row), TextAt(records, "language", row),
                    TextAt(records, "source", row),   TextAt(records, "catalogue_file", row)};
    return record;
}

SEXP RunColumns() {
    cpp11::writable::strings columns;
    std::string_view rest = kRunColumns;
    while (!rest.empty()) {
        // Each pass takes the text up to the next comma. On the last piece, find gives npos,
        // substr(0, npos) takes the rest, and rest becomes empty. "a,b" yields "a" then "b";
        // "a,,b" yields an empty middle name; "a," stops after "a".
        const std::size_t comma = rest.find(',');
        columns.push_back(cpp11::r_string(std::string(rest.substr(0, comma))));
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return columns;
}

} // namespace tarnwick::r
