// CorpusDatabase: a corpus run written into one SQLite file — the run, its
// inventories, their phones with their feature values, every pair once, the
// classes and their members, and the symbols left out and the warnings —
// with keys and indexes on what people join on. Each run is one transaction,
// so a run stopped halfway leaves the file as it was, and a later run (with
// another chart, say) is added beside the earlier ones.
#pragma once

#include "api/Result.h"
#include "corpus/CorpusRecords.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct sqlite3;

namespace tarnwick {

class CorpusDatabase {
public:
    // Opens the file, or makes it, and makes the tables it lacks. Throws
    // FileError when it can't be opened or is no database of this kind.
    explicit CorpusDatabase(const std::string& path);
    CorpusDatabase(const CorpusDatabase&) = delete;
    CorpusDatabase& operator=(const CorpusDatabase&) = delete;
    // A run not committed is rolled back.
    ~CorpusDatabase();

    // Starts a run and returns its id. One run at a time.
    std::int64_t BeginRun(const RunRecord& run);
    // Adds an inventory at its place in the run (from 1): its record, and
    // what the result holds (phones for any; pairs and classes once computed).
    // Safe to call from several threads at once. Throws FileError.
    void Add(std::int64_t run, int position, const InventoryRecord& record, const Result& result);
    // Writes the run into the file; until then it isn't there.
    void Commit();

    const std::string& Path() const { return path_; }

private:
    class Statements;

    void Execute(const char* sql);
    [[noreturn]] void Fail(const std::string& what) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;
    std::mutex mutex_;
    bool inRun_ = false;
};

// Writes the results, each with its record (in order: places from 1), into
// the database at path as one run, on up to `jobs` threads. The first error
// stops the rest and is thrown again; cancel turning true stops them too.
// Either way nothing of the run is committed and the file stays as it was.
// written, when given, counts the inventories added, for a front end's
// progress. Returns whether the run was committed.
bool WriteCorpusRun(const std::string& path, const RunRecord& run, const std::vector<InventoryRecord>& records,
                    const std::vector<const Result*>& results, unsigned jobs, std::atomic<bool>& cancel,
                    std::atomic<int>* written = nullptr);

} // namespace tarnwick
