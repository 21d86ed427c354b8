// CorpusRecords: what a corpus run records beside its numbers — the chart it
// was computed with (its files' SHA-256), the program and when — and one
// record per inventory: its name and file, its counts and why it was not
// computed. The run table (--runs-tsv, Python's summary(), R's summary()) and
// the corpus database are written from these records alone.
#pragma once

#include "api/Chart.h"
#include "api/ComputeMany.h"
#include "api/Result.h"
#include "corpus/InventoryCatalogue.h"
#include "tables/TextSink.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct RunRecord {
    std::string chart;            // the bundled chart's name; "" when both tables were given
    std::string chartFile;        // the feature chart as chosen: a path, or the name a text was given
    std::string chartSha256;      // of its bytes as stored, in lower-case hex
    std::string diacriticsFile;   // the diacritic table, likewise
    std::string diacriticsSha256; //
    std::string version;          // the program's: "0.1.0"
    std::string frontEnd;         // what made the run: "command line", "Python", "R"
    std::string started;          // UTC, as "2026-12-14T01:40:00Z"
};

// The program's version.
const char* ProgramVersion();

// Lower-case hex SHA-256 of the bytes.
std::string Sha256Hex(std::string_view bytes);

// The run of that chart, started now. A table read from a file is checksummed
// as the file now stands, one given as text as its text. Throws FileError when
// a file can no longer be read.
RunRecord RecordRun(const Chart& chart, std::string frontEnd);

struct InventoryRecord {
    std::string inventory; // its name in the run (InventoryName)
    std::string file;      // the path as given; "" for a text
    int phones = 0;
    std::optional<int> classes; // none when not computed
    int unusable = 0;           // symbols left out
    int warnings = 0;           // phones listed twice or alike in every feature
    std::string failure;        // FailureName: "" when computed
    std::string message;        // why not, as a person reads it
    CatalogueEntry entry;       // the catalogue's, when it has the file; else empty fields
};

// The record of an inventory's outcome, named as the run names it.
InventoryRecord RecordInventory(const Result& result, Failure failure, std::string message, std::string inventory,
                                std::string file, const InventoryCatalogue* catalogue = nullptr);
InventoryRecord RecordInventory(const InventoryOutcome& outcome, std::string inventory, std::string file,
                                const InventoryCatalogue* catalogue = nullptr);

// The run table's columns, in order; one row per inventory.
inline constexpr std::string_view kRunColumns =
    "inventory,file,phones,classes,unusable,warnings,failure,chart,chart_sha256,diacritics_sha256,version";

// The run table: a header line, then a row per record, tab-separated with
// fields quoted as TsvField quotes them, LF line ends; an inventory not
// computed has an empty classes field.
void WriteRunTable(const RunRecord& run, const std::vector<InventoryRecord>& records, TextSink& out);

} // namespace tarnwick
