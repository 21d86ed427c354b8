// CorpusOutputs: what `calc` records of a whole run beside each inventory's
// files — the run table (--runs-tsv) and the corpus database (--db) — and how
// it names the inventories in them (--catalogue, --name-by).
#pragma once

#include "api/Chart.h"
#include "api/ComputeMany.h"
#include "api/Result.h"
#include "corpus/CorpusDatabase.h"
#include "corpus/CorpusRecords.h"
#include "corpus/InventoryCatalogue.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick::cli {

struct CorpusOptions {
    std::string runsTable; // --runs-tsv: empty for none
    std::string database;  // --db: empty for none
    std::string catalogue; // --catalogue: empty for none
    InventoryNaming naming = InventoryNaming::File;

    bool Wanted() const { return !runsTable.empty() || !database.empty(); }
};

// One calc run's records, kept as its inventories finish on any thread.
class CorpusOutputs {
public:
    // Reads the catalogue and opens the database, starting the run in it.
    // Throws FileError.
    CorpusOutputs(const CorpusOptions& options, const Chart& chart, std::size_t inventories);

    // The inventory at its place on the command line, as it ended: computed,
    // or failed with the message said about it.
    // failureName, when given, says why in the command line's own words ("strict").
    void Add(std::size_t job, const std::string& path, const Result& result, Failure failure,
             const std::string& message, const char* failureName = nullptr);
    // A failure with nothing read: the name alone.
    void AddFailure(std::size_t job, const std::string& path, Failure failure, const std::string& message);

    // Writes the run table and commits the run to the database; returns the
    // paths written. Without it (an interrupted run) neither is written.
    // Throws FileError, the database's first error among them.
    std::vector<std::string> Finish();

private:
    const CorpusOptions& options_;
    std::optional<InventoryCatalogue> catalogue_;
    RunRecord run_;
    std::unique_ptr<CorpusDatabase> database_;
    std::int64_t runId_ = 0;
    std::mutex mutex_;
    std::vector<InventoryRecord> records_;
    std::exception_ptr failed_; // the database's first error
};

} // namespace tarnwick::cli
