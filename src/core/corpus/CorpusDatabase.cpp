/*
 * Writes a corpus run into an SQLite file. The constructor opens or creates the file, refuses one
 * whose user_version is newer than kSchemaVersion, creates the tables and prepares a single-row
 * and a batched insert for each table. BeginRun opens a transaction and adds the run row. Add
 * inserts one inventory with its phones, values, pairs, classes, members, unusable symbols and
 * warnings, holding the object's mutex while it inserts. Commit writes what is still buffered and
 * commits; a run left uncommitted is rolled back by the destructor. WriteCorpusRun drives that
 * order from several jobs and stops them at the first failure or on cancel.
 */
#include "corpus/CorpusDatabase.h"

#include "api/ComputeMany.h"
#include "base/FileError.h"
#include "calc/ClassListing.h"
#include "phonecodes/FeatureBundle.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <variant>
#include <vector>

namespace tarnwick {
namespace {

// The tables, made when missing. Foreign keys are declared for readers and
// for `PRAGMA foreign_key_check`; the writer adds rows in an order that keeps
// them. Phones, pairs, classes and their members are keyed by their
// inventory, so they are stored by it (WITHOUT ROWID): one inventory's rows
// lie together.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS runs (
    run_id INTEGER PRIMARY KEY,
    chart TEXT NOT NULL,
    chart_file TEXT NOT NULL,
    chart_sha256 TEXT NOT NULL,
    diacritics_file TEXT NOT NULL,
    diacritics_sha256 TEXT NOT NULL,
    version TEXT NOT NULL,
    front_end TEXT NOT NULL,
    started TEXT NOT NULL
);
CREATE TABLE IF NOT EXISTS inventories (
    inventory_id INTEGER PRIMARY KEY,
    run_id INTEGER NOT NULL REFERENCES runs (run_id),
    position INTEGER NOT NULL,
    inventory TEXT NOT NULL,
    file TEXT NOT NULL,
    phoible_id TEXT,
    glottocode TEXT,
    iso639_3 TEXT,
    language TEXT,
    source TEXT,
    phones INTEGER NOT NULL,
    classes INTEGER,
    unusable INTEGER NOT NULL,
    warnings INTEGER NOT NULL,
    failure TEXT NOT NULL,
    message TEXT NOT NULL,
    UNIQUE (run_id, position)
);
CREATE INDEX IF NOT EXISTS inventories_by_name ON inventories (inventory);
CREATE INDEX IF NOT EXISTS inventories_by_glottocode ON inventories (glottocode);
CREATE TABLE IF NOT EXISTS phones (
    inventory_id INTEGER NOT NULL REFERENCES inventories (inventory_id),
    phone INTEGER NOT NULL,
    symbol TEXT NOT NULL,
    label TEXT NOT NULL,
    feature_values TEXT NOT NULL,
    PRIMARY KEY (inventory_id, phone)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS phones_by_symbol ON phones (symbol);
CREATE TABLE IF NOT EXISTS phone_values (
    inventory_id INTEGER NOT NULL,
    phone INTEGER NOT NULL,
    value TEXT NOT NULL,
    PRIMARY KEY (inventory_id, phone, value),
    FOREIGN KEY (inventory_id, phone) REFERENCES phones (inventory_id, phone)
) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS phone_values_by_value ON phone_values (value);
CREATE TABLE IF NOT EXISTS pairs (
    inventory_id INTEGER NOT NULL,
    a INTEGER NOT NULL,
    b INTEGER NOT NULL,
    shared INTEGER NOT NULL,
    total INTEGER NOT NULL,
    similarity REAL,
    PRIMARY KEY (inventory_id, a, b),
    FOREIGN KEY (inventory_id, a) REFERENCES phones (inventory_id, phone),
    FOREIGN KEY (inventory_id, b) REFERENCES phones (inventory_id, phone),
    CHECK (a < b)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS classes (
    inventory_id INTEGER NOT NULL REFERENCES inventories (inventory_id),
    class INTEGER NOT NULL,
    size INTEGER NOT NULL,
    n_members INTEGER NOT NULL,
    feature_values TEXT NOT NULL,
    PRIMARY KEY (inventory_id, class)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS class_members (
    inventory_id INTEGER NOT NULL,
    class INTEGER NOT NULL,
    phone INTEGER NOT NULL,
    PRIMARY KEY (inventory_id, class, phone),
    FOREIGN KEY (inventory_id, class) REFERENCES classes (inventory_id, class),
    FOREIGN KEY (inventory_id, phone) REFERENCES phones (inventory_id, phone)
) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS unusable (
    inventory_id INTEGER NOT NULL REFERENCES inventories (inventory_id),
    line INTEGER NOT NULL,
    symbol TEXT NOT NULL,
    reason TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS unusable_by_inventory ON unusable (inventory_id);
CREATE TABLE IF NOT EXISTS warnings (
    inventory_id INTEGER NOT NULL REFERENCES inventories (inventory_id),
    line INTEGER NOT NULL,
    message TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS warnings_by_inventory ON warnings (inventory_id);
CREATE VIEW IF NOT EXISTS named_pairs AS
SELECT i.run_id, p.inventory_id, i.inventory,
       CASE WHEN x.symbol <= y.symbol THEN x.symbol ELSE y.symbol END AS a,
       CASE WHEN x.symbol <= y.symbol THEN y.symbol ELSE x.symbol END AS b,
       p.shared, p.total, p.similarity,
       CASE WHEN x.symbol <= y.symbol THEN x.label ELSE y.label END AS a_label,
       CASE WHEN x.symbol <= y.symbol THEN y.label ELSE x.label END AS b_label
FROM pairs AS p
JOIN inventories AS i ON i.inventory_id = p.inventory_id
JOIN phones AS x ON x.inventory_id = p.inventory_id AND x.phone = p.a
JOIN phones AS y ON y.inventory_id = p.inventory_id AND y.phone = p.b;
)";

// What a file written by a later version would say it is, were it ever to
// change its tables: checked so that such a file is refused, not mixed.
constexpr int kSchemaVersion = 1;

// "+voice -nasal": the values a phone has, in chart order, named as the report names them.
std::string ValuesText(const std::vector<std::string_view>& values) {
    // Joins the values with single spaces; an empty list gives an empty text.
    std::string text;
    for (const std::string_view value : values) {
        if (!text.empty())
            text += ' ';
        text += value;
    }
    return text;
}

} // namespace

namespace {

// One value of a row as bound: none (NULL), a whole number, a real or a text.
using SqlValue = std::variant<std::monostate, std::int64_t, double, std::string>;

SqlValue FieldOf(std::nullptr_t) {
    return {};
}
SqlValue FieldOf(std::int64_t value) {
    return value;
}
// Widened so that every whole number is bound through sqlite3_bind_int64.
SqlValue FieldOf(int value) {
    return std::int64_t{value};
}
// An empty optional, such as a class count for an inventory that was not computed, becomes NULL.
SqlValue FieldOf(const std::optional<int>& value) {
    return value ? SqlValue(std::int64_t{*value}) : SqlValue();
}
// NaN (no class holds either phone) is NULL, as the flat files leave it empty.
SqlValue FieldOf(double value) {
    return std::isnan(value) ? SqlValue() : SqlValue(value);
}
// Copied into an owned string, because the field is bound without copying and must outlive the
// view until the row is stepped.
SqlValue FieldOf(std::string_view text) {
    return std::string(text);
}
SqlValue FieldOf(const std::string& text) {
    return text;
}
// An empty catalogue field is no value.
struct Optional {
    const std::string& text;
};
SqlValue FieldOf(const Optional& text) {
    return text.text.empty() ? SqlValue() : SqlValue(text.text);
}

} // namespace

class CorpusDatabase::Statements {
public:
    explicit Statements(CorpusDatabase& db) : db_(db) {}
    Statements(const Statements&) = delete;
    Statements& operator=(const Statements&) = delete;
    ~Statements() {
        for (sqlite3_stmt* statement : all_)
            sqlite3_finalize(statement);
    }

    // The rows of one table, added many to a statement: a corpus adds
    // millions, and one statement a row spends most of its time per statement.
    class Rows {
    public:
        // Rows at most per statement; SQLite takes 32,766 values to one.
        static constexpr std::size_t kAtOnce = 500;

        // Builds "(?, ?, ?)" for three columns and prepares two inserts: one for a single row and
        // one with kAtOnce such rows. For class_members that makes 3 × 500 = 1,500 parameters; the
        // widest table, inventories, needs 16 × 500 = 8,000, within SQLite's limit.
        void Prepare(Statements& statements, const std::string& table, std::size_t columns) {
            columns_ = columns;
            std::string row = "(?";
            for (std::size_t c = 1; c < columns; ++c)
                row += ", ?";
            row += ")";
            const std::string insert = "INSERT INTO " + table + " VALUES " + row;
            one_ = statements.Prepare(insert.c_str());
            std::string many = insert;
            for (std::size_t r = 1; r < kAtOnce; ++r)
                many += ", " + row;
            many_ = statements.Prepare(many.c_str());
            db_ = &statements.db_;
        }

        template <typename... Values> void Add(const Values&... values) {
            // The count of values must equal the table's columns, or the flat fields_ vector would
            // put values under the wrong columns.
            if (sizeof...(values) != columns_)
                throw std::logic_error("a row of " + std::to_string(sizeof...(values)) + " values for a table of " +
                                       std::to_string(columns_) + " columns");
            (fields_.push_back(FieldOf(values)), ...);
            // A full batch goes out at once with the many-row insert. For example, 1,234 pair rows
            // make two batches of 500 here, and the last 234 wait for Flush.
            if (fields_.size() == columns_ * kAtOnce)
                Flush();
        }

        // Adds the rows not added yet.
        void Flush() {
            // Only an exact full batch fits many_; anything shorter is written a row at a time
            // through one_.
            if (fields_.size() == columns_ * kAtOnce) {
                Step(many_, 0, fields_.size());
            } else {
                for (std::size_t first = 0; first < fields_.size(); first += columns_)
                    Step(one_, first, columns_);
            }
            fields_.clear();
        }

    private:
        void Step(sqlite3_stmt* statement, std::size_t first, std::size_t count) {
            // Every column is bound on each step, so values bound for an earlier row never carry
            // over after the reset.
            for (std::size_t i = 0; i < count; ++i) {
                const int column = static_cast<int>(i) + 1;
                const SqlValue& field = fields_[first + i];
                // Text is bound as SQLITE_STATIC, pointing into fields_, which is why fields_ is
                // cleared only after the step.
                if (const auto* whole = std::get_if<std::int64_t>(&field))
                    sqlite3_bind_int64(statement, column, *whole);
                else if (const auto* real = std::get_if<double>(&field))
                    sqlite3_bind_double(statement, column, *real);
                else if (const auto* text = std::get_if<std::string>(&field))
                    sqlite3_bind_text(statement, column, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
                else
                    sqlite3_bind_null(statement, column);
            }
            const int stepped = sqlite3_step(statement);
            // Reset whatever the outcome, so that the statement can be stepped again for the next
            // batch.
            sqlite3_reset(statement);
            if (stepped != SQLITE_DONE) {
                // The failed rows are dropped before throwing, so a later Flush does not bind and
                // step them again.
                fields_.clear();
                db_->Fail("can't add a row");
            }
        }

        std::size_t columns_ = 0;
        sqlite3_stmt* one_ = nullptr;
        sqlite3_stmt* many_ = nullptr;
        CorpusDatabase* db_ = nullptr;
        std::vector<SqlValue> fields_;
    };

    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        // SQLITE_PREPARE_PERSISTENT tells SQLite that the statement will be reused many times over
        // the run.
        if (sqlite3_prepare_v3(db_.db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            db_.Fail("can't prepare a statement");
        // Kept in all_ so that the destructor finalizes every prepared statement.
        all_.push_back(statement);
        return statement;
    }

    // Adds every row not added yet.
    void Flush() {
        // runs and inventories are missing here because BeginRun and Add flush them at once, to
        // read each row's id.
        for (Rows* rows : {&phones, &phoneValues, &pairs, &classes, &members, &unusable, &warnings})
            rows->Flush();
    }

    Rows runs;
    Rows inventories;
    Rows phones;
    Rows phoneValues;
    Rows pairs;
    Rows classes;
    Rows members;
    Rows unusable;
    Rows warnings;

private:
    CorpusDatabase& db_;
    std::vector<sqlite3_stmt*> all_;
};

CorpusDatabase::CorpusDatabase(const std::string& path) : path_(path) {
    // Every call is made under the object's own lock, so SQLite's is not needed.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a connection even when it fails, so its message is read
        // and the connection closed; with no connection the failure was memory.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw FileError(ErrorKind::PathFileAccess, path, 0, "can't be opened as a corpus database: " + why);
    }
    try {
        // Waits up to 5,000 ms for another connection's lock before a call fails as busy.
        sqlite3_busy_timeout(db_, 5000);
        int version = 0;
        {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &statement, nullptr) != SQLITE_OK)
                Fail("is no SQLite database");
            // A new, empty file reads back version 0 and is accepted.
            if (sqlite3_step(statement) == SQLITE_ROW)
                version = sqlite3_column_int(statement, 0);
            sqlite3_finalize(statement);
        }
        if (version > kSchemaVersion)
            throw FileError(ErrorKind::InvalidFileFormat, path, 0,
                            "was written by a later version of the program (its tables are version " +
                                std::to_string(version) + "); write to another file");
        // Larger pages and a larger cache: a corpus adds millions of short
        // rows in key order. (The page size applies to a new file only.)
        Execute("PRAGMA page_size = 16384");
        // A negative cache_size is in KiB, so this allows 64 MiB of cache.
        Execute("PRAGMA cache_size = -65536");
        Execute("BEGIN");
        Execute(kSchema);
        // Made in the same transaction as the tables, so a file carries both or neither.
        Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
        Execute("COMMIT");
        statements_ = std::make_unique<Statements>(*this);
        Statements& s = *statements_;
        // Each column count must match the table in kSchema, since each insert lists values
        // without column names.
        s.runs.Prepare(s, "runs", 9);
        s.inventories.Prepare(s, "inventories", 16);
        s.phones.Prepare(s, "phones", 5);
        s.phoneValues.Prepare(s, "phone_values", 3);
        s.pairs.Prepare(s, "pairs", 6);
        s.classes.Prepare(s, "classes", 5);
        s.members.Prepare(s, "class_members", 3);
        s.unusable.Prepare(s, "unusable", 4);
        s.warnings.Prepare(s, "warnings", 3);
    } catch (...) {
        // The statements are finalized before the connection is closed, so that the close is not
        // refused for statements still open.
        statements_.reset();
        sqlite3_close(db_);
        throw;
    }
}

CorpusDatabase::~CorpusDatabase() {
    // A run begun but never committed is rolled back, so a failed or cancelled run leaves no rows.
    if (inRun_)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    statements_.reset();
    sqlite3_close(db_);
}

void CorpusDatabase::Execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail("can't be written");
}

void CorpusDatabase::Fail(const std::string& what) const {
    // Reads the error of the latest call on this connection, so Fail must follow the failing call
    // with no other call in between. Disk full, a file that is not a database or is corrupt, and
    // lack of memory each get their own kind; every other code counts as an I/O failure.
    const int code = sqlite3_errcode(db_);
    const ErrorKind kind = code == SQLITE_FULL                               ? ErrorKind::DiskFull
                           : code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? ErrorKind::InvalidFileFormat
                           : code == SQLITE_NOMEM                            ? ErrorKind::OutOfMemory
                                                                             : ErrorKind::DeviceIo;
    throw FileError(kind, path_, 0, what + ": " + sqlite3_errmsg(db_));
}

std::int64_t CorpusDatabase::BeginRun(const RunRecord& run) {
    const std::lock_guard lock(mutex_);
    // The transaction stays open through every Add until Commit.
    Execute("BEGIN");
    inRun_ = true;
    Statements& s = *statements_;
    // The NULL run_id lets SQLite assign the key, which the flush then makes readable as the last
    // inserted rowid.
    s.runs.Add(nullptr, run.chart, run.chartFile, run.chartSha256, run.diacriticsFile, run.diacriticsSha256,
               run.version, run.frontEnd, run.started);
    s.runs.Flush();
    return sqlite3_last_insert_rowid(db_);
}

void CorpusDatabase::Add(std::int64_t run, int position, const InventoryRecord& record, const Result& result) {
    // Everything but the inserts is worked out before the lock, so that the
    // threads computing a corpus wait on the file as little as they can.
    std::vector<std::string> valueTexts;
    // Views into valueTexts, which holds the texts and must outlive these views until the rows are
    // added below.
    std::vector<std::vector<std::string_view>> phoneValues;
    if (!result.phones.empty()) {
        const Tables tables = result.WithInventory();
        const int features = tables.NumFeatures();
        // Laid out phone by phone: phone p's value for feature f is at p × features + f, with 0
        // for no value.
        const std::vector<signed char> values = PhoneValueTable(tables, ValueLayout::ByPhone);
        std::vector<std::string> names;
        // Feature f, counted from 1, gets "+name" at index 2(f − 1) and "-name" just after it.
        for (int f = 1; f <= features; ++f) {
            names.push_back("+" + tables.FeatureName(f));
            names.push_back("-" + tables.FeatureName(f));
        }
        valueTexts = std::move(names);
        phoneValues.resize(result.phones.size());
        for (std::size_t p = 0; p < result.phones.size(); ++p)
            for (int f = 0; f < features; ++f) {
                const signed char value = values[p * static_cast<std::size_t>(features) + static_cast<std::size_t>(f)];
                // A value of 0 is left out; for the feature at zero-based index 2, a negative
                // value picks index 5, the "-" name.
                if (value != 0)
                    phoneValues[p].push_back(valueTexts[static_cast<std::size_t>(2 * f + (value > 0 ? 0 : 1))]);
            }
    }
    // Classes and pairs are written only for an inventory that was computed and has a class count.
    const bool computed = result.Computed() && record.classes.has_value();
    const std::vector<ClassEntry> classes = computed ? ListClasses(result.Search()) : std::vector<ClassEntry>();

    const std::lock_guard lock(mutex_);
    Statements& s = *statements_;
    const CatalogueEntry& entry = record.entry;
    s.inventories.Add(nullptr, run, position, record.inventory, record.file, Optional{entry.id},
                      Optional{entry.glottocode}, Optional{entry.iso639_3}, Optional{entry.language},
                      Optional{entry.source}, record.phones, record.classes, record.unusable, record.warnings,
                      record.failure, record.message);
    // Flushed at once, under the mutex, so that the last inserted rowid is this inventory's and
    // not another thread's.
    s.inventories.Flush();
    const std::int64_t id = sqlite3_last_insert_rowid(db_);
    for (std::size_t p = 0; p < result.phones.size(); ++p) {
        // Phones are numbered from 1, the numbering that pairs and class_members refer to.
        const int phone = static_cast<int>(p) + 1;
        s.phones.Add(id, phone, result.phones[p].symbol, result.phones[p].label, ValuesText(phoneValues[p]));
        for (const std::string_view value : phoneValues[p])
            s.phoneValues.Add(id, phone, value);
    }
    if (computed) {
        const int phones = result.NumPhones();
        // Only a < b is written, as the pairs table's CHECK requires. A NaN ratio becomes NULL
        // through FieldOf.
        for (int a = 1; a < phones; ++a)
            for (int b = a + 1; b <= phones; ++b)
                s.pairs.Add(id, a, b, result.Shared(a, b), result.Total(a, b), result.Ratio(a, b));
        for (const ClassEntry& listed : classes) {
            std::string values;
            for (const std::string& value : listed.values)
                values += (values.empty() ? "" : " ") + value;
            // size is the count of feature values defining the class, n_members its count of
            // phones.
            s.classes.Add(id, listed.number, static_cast<int>(listed.values.size()),
                          static_cast<int>(listed.members.size()), values);
            for (const int member : listed.members)
                s.members.Add(id, listed.number, member);
        }
    }
    for (const UnusableSymbolReport& symbol : result.unusable)
        s.unusable.Add(id, symbol.place.line, symbol.symbol, symbol.reason);
    for (const Finding& warning : result.warnings)
        s.warnings.Add(id, warning.line, warning.message);
}

void CorpusDatabase::Commit() {
    const std::lock_guard lock(mutex_);
    // Writes every row still buffered before committing, or short batches would be lost.
    statements_->Flush();
    Execute("COMMIT");
    // Cleared so that the destructor does not roll back what was committed.
    inRun_ = false;
}

bool WriteCorpusRun(const std::string& path, const RunRecord& run, const std::vector<InventoryRecord>& records,
                    const std::vector<const Result*>& results, unsigned jobs, std::atomic<bool>& cancel,
                    std::atomic<int>* written) {
    // Each record and the result at the same index describe one inventory.
    if (records.size() != results.size())
        throw std::invalid_argument("a record for each result");
    CorpusDatabase database(path);
    const std::int64_t id = database.BeginRun(run);
    std::exception_ptr failed;
    std::mutex failing;
    RunEach(results.size(), jobs, [&](std::size_t i) {
        // After a cancel or another job's failure, the inventories not yet started are skipped.
        if (cancel)
            return;
        try {
            // Positions count from 1, in the order of records.
            database.Add(id, static_cast<int>(i) + 1, records[i], *results[i]);
            if (written != nullptr)
                ++*written;
        } catch (...) {
            const std::lock_guard lock(failing);
            if (!failed)
                failed = std::current_exception();
            // Sets the caller's cancel flag, so the other jobs stop taking inventories and the
            // caller sees the run as stopped.
            cancel = true;
        }
    });
    if (failed)
        std::rethrow_exception(failed);
    if (cancel)
        return false; // rolled back as the database closes
    database.Commit();
    return true;
}

} // namespace tarnwick
