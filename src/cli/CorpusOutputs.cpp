/*
 * Collects one record per inventory of a calc run and writes them at the end. The constructor
 * reads the optional catalogue and starts a run in the optional database. Add or AddFailure files
 * each finished inventory into its slot by command-line position. Finish, called after every Add,
 * writes the run table and commits the database.
 */
#include "CorpusOutputs.h"

#include "base/FileError.h"
#include "tables/OutputFile.h"

namespace tarnwick::cli {

CorpusOutputs::CorpusOutputs(const CorpusOptions& options, const Chart& chart, std::size_t inventories)
    : options_(options), run_(RecordRun(chart, "command line")), records_(inventories) {
    if (!options.catalogue.empty())
        catalogue_ = ReadInventoryCatalogue(options.catalogue);
    if (!options.database.empty()) {
        database_ = std::make_unique<CorpusDatabase>(options.database);
        runId_ = database_->BeginRun(run_);
    }
}

void CorpusOutputs::Add(std::size_t job, const std::string& path, const Result& result, Failure failure,
                        const std::string& message, const char* failureName) {
    const InventoryCatalogue* catalogue = catalogue_ ? &*catalogue_ : nullptr;
    InventoryRecord record =
        RecordInventory(result, failure, message, InventoryName(path, catalogue, options_.naming), path, catalogue);
    if (failureName != nullptr)
        record.failure = failureName;
    // The first error ends the database's run (Finish says it); the
    // inventories' own files go on being written.
    std::exception_ptr failed;
    if (database_) {
        try {
            // Database rows are numbered from 1 in command-line order. The write happens before
            // the lock is taken, and only the first FileError is kept.
            database_->Add(runId_, static_cast<int>(job) + 1, record, result);
        } catch (const FileError&) {
            failed = std::current_exception();
        }
    }
    const std::lock_guard lock(mutex_);
    if (failed && !failed_)
        failed_ = failed;
    records_[job] = std::move(record);
}

void CorpusOutputs::AddFailure(std::size_t job, const std::string& path, Failure failure, const std::string& message) {
    Result nothing;
    nothing.name = path;
    Add(job, path, nothing, failure, message);
}

std::vector<std::string> CorpusOutputs::Finish() {
    // A stored database error ends Finish here, before the run table is written or the database
    // committed.
    if (failed_)
        std::rethrow_exception(failed_);
    std::vector<std::string> written;
    if (!options_.runsTable.empty()) {
        OutputFile out(options_.runsTable);
        WriteRunTable(run_, records_, out);
        out.Commit();
        written.push_back(out.Path());
    }
    if (database_) {
        database_->Commit();
        written.push_back(database_->Path());
    }
    return written;
}

} // namespace tarnwick::cli
