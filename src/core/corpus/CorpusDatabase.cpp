#include "corpus/CorpusDatabase.h"

#include "base/FileError.h"
#include "calc/ClassListing.h"
#include "phonecodes/FeatureBundle.h"

#include <sqlite3.h>

#include <array>
#include <cmath>
#include <string_view>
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
    std::string text;
    for (const std::string_view value : values) {
        if (!text.empty())
            text += ' ';
        text += value;
    }
    return text;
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

    sqlite3_stmt* Prepare(const char* sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v3(db_.db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK)
            db_.Fail("can't prepare a statement");
        all_.push_back(statement);
        return statement;
    }

    // Runs the statement with these values bound, then makes it ready again.
    template <typename... Values> void Run(sqlite3_stmt* statement, const Values&... values) {
        int column = 0;
        (Bind(statement, ++column, values), ...);
        if (sqlite3_step(statement) != SQLITE_DONE) {
            sqlite3_reset(statement);
            db_.Fail("can't add a row");
        }
        sqlite3_reset(statement);
    }

    sqlite3_stmt* run = nullptr;
    sqlite3_stmt* inventory = nullptr;
    sqlite3_stmt* phone = nullptr;
    sqlite3_stmt* phoneValue = nullptr;
    sqlite3_stmt* pair = nullptr;
    sqlite3_stmt* klass = nullptr;
    sqlite3_stmt* member = nullptr;
    sqlite3_stmt* unusable = nullptr;
    sqlite3_stmt* warning = nullptr;

private:
    static void Bind(sqlite3_stmt* statement, int column, std::int64_t value) {
        sqlite3_bind_int64(statement, column, value);
    }
    static void Bind(sqlite3_stmt* statement, int column, int value) { sqlite3_bind_int(statement, column, value); }
    static void Bind(sqlite3_stmt* statement, int column, const std::optional<int>& value) {
        if (value)
            sqlite3_bind_int(statement, column, *value);
        else
            sqlite3_bind_null(statement, column);
    }
    // NaN (no class holds either phone) is NULL, as the flat files leave it out.
    static void Bind(sqlite3_stmt* statement, int column, double value) {
        if (std::isnan(value))
            sqlite3_bind_null(statement, column);
        else
            sqlite3_bind_double(statement, column, value);
    }
    static void Bind(sqlite3_stmt* statement, int column, std::string_view text) {
        sqlite3_bind_text(statement, column, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    static void Bind(sqlite3_stmt* statement, int column, const std::string& text) {
        Bind(statement, column, std::string_view(text));
    }
    // An empty catalogue field is no value.
    struct Optional {
        const std::string& text;
    };
    static void Bind(sqlite3_stmt* statement, int column, const Optional& text) {
        if (text.text.empty())
            sqlite3_bind_null(statement, column);
        else
            Bind(statement, column, text.text);
    }

    friend class CorpusDatabase;

    CorpusDatabase& db_;
    std::vector<sqlite3_stmt*> all_;
};

CorpusDatabase::CorpusDatabase(const std::string& path) : path_(path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        db_ = nullptr;
        throw FileError(ErrorKind::PathFileAccess, path, 0, "can't be opened as a corpus database: " + why);
    }
    try {
        sqlite3_busy_timeout(db_, 5000);
        int version = 0;
        {
            sqlite3_stmt* statement = nullptr;
            if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &statement, nullptr) != SQLITE_OK)
                Fail("is no SQLite database");
            if (sqlite3_step(statement) == SQLITE_ROW)
                version = sqlite3_column_int(statement, 0);
            sqlite3_finalize(statement);
        }
        if (version > kSchemaVersion)
            throw FileError(ErrorKind::InvalidFileFormat, path, 0,
                            "was written by a later version of the program (its tables are version " +
                                std::to_string(version) + "); write to another file");
        Execute("BEGIN");
        Execute(kSchema);
        Execute(("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
        Execute("COMMIT");
        statements_ = std::make_unique<Statements>(*this);
        Statements& s = *statements_;
        s.run = s.Prepare("INSERT INTO runs (chart, chart_file, chart_sha256, diacritics_file, diacritics_sha256, "
                          "version, front_end, started) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        s.inventory =
            s.Prepare("INSERT INTO inventories (run_id, position, inventory, file, phoible_id, glottocode, iso639_3, "
                      "language, source, phones, classes, unusable, warnings, failure, message) VALUES (?, ?, ?, ?, "
                      "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        s.phone = s.Prepare("INSERT INTO phones VALUES (?, ?, ?, ?, ?)");
        s.phoneValue = s.Prepare("INSERT INTO phone_values VALUES (?, ?, ?)");
        s.pair = s.Prepare("INSERT INTO pairs VALUES (?, ?, ?, ?, ?, ?)");
        s.klass = s.Prepare("INSERT INTO classes VALUES (?, ?, ?, ?, ?)");
        s.member = s.Prepare("INSERT INTO class_members VALUES (?, ?, ?)");
        s.unusable = s.Prepare("INSERT INTO unusable VALUES (?, ?, ?, ?)");
        s.warning = s.Prepare("INSERT INTO warnings VALUES (?, ?, ?)");
    } catch (...) {
        statements_.reset();
        sqlite3_close(db_);
        throw;
    }
}

CorpusDatabase::~CorpusDatabase() {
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
    const int code = sqlite3_errcode(db_);
    const ErrorKind kind = code == SQLITE_FULL                               ? ErrorKind::DiskFull
                           : code == SQLITE_NOTADB || code == SQLITE_CORRUPT ? ErrorKind::InvalidFileFormat
                           : code == SQLITE_NOMEM                            ? ErrorKind::OutOfMemory
                                                                             : ErrorKind::DeviceIo;
    throw FileError(kind, path_, 0, what + ": " + sqlite3_errmsg(db_));
}

std::int64_t CorpusDatabase::BeginRun(const RunRecord& run) {
    const std::lock_guard lock(mutex_);
    Execute("BEGIN");
    inRun_ = true;
    Statements& s = *statements_;
    s.Run(s.run, run.chart, run.chartFile, run.chartSha256, run.diacriticsFile, run.diacriticsSha256, run.version,
          run.frontEnd, run.started);
    return sqlite3_last_insert_rowid(db_);
}

void CorpusDatabase::Add(std::int64_t run, int position, const InventoryRecord& record, const Result& result) {
    // Everything but the inserts is worked out before the lock, so that the
    // threads computing a corpus wait on the file as little as they can.
    std::vector<std::string> valueTexts;
    std::vector<std::vector<std::string_view>> phoneValues;
    if (!result.phones.empty()) {
        const Tables tables = result.WithInventory();
        const int features = tables.NumFeatures();
        const std::vector<signed char> values = PhoneValueTable(tables, ValueLayout::ByPhone);
        std::vector<std::string> names;
        for (int f = 1; f <= features; ++f) {
            names.push_back("+" + tables.FeatureName(f));
            names.push_back("-" + tables.FeatureName(f));
        }
        valueTexts = std::move(names);
        phoneValues.resize(result.phones.size());
        for (std::size_t p = 0; p < result.phones.size(); ++p)
            for (int f = 0; f < features; ++f) {
                const signed char value = values[p * static_cast<std::size_t>(features) + static_cast<std::size_t>(f)];
                if (value != 0)
                    phoneValues[p].push_back(valueTexts[static_cast<std::size_t>(2 * f + (value > 0 ? 0 : 1))]);
            }
    }
    const bool computed = result.Computed() && record.classes.has_value();
    const std::vector<ClassEntry> classes = computed ? ListClasses(result.Search()) : std::vector<ClassEntry>();

    const std::lock_guard lock(mutex_);
    Statements& s = *statements_;
    const CatalogueEntry& entry = record.entry;
    using Optional = Statements::Optional;
    s.Run(s.inventory, run, position, record.inventory, record.file, Optional{entry.id}, Optional{entry.glottocode},
          Optional{entry.iso639_3}, Optional{entry.language}, Optional{entry.source}, record.phones, record.classes,
          record.unusable, record.warnings, record.failure, record.message);
    const std::int64_t id = sqlite3_last_insert_rowid(db_);
    for (std::size_t p = 0; p < result.phones.size(); ++p) {
        const int phone = static_cast<int>(p) + 1;
        s.Run(s.phone, id, phone, result.phones[p].symbol, result.phones[p].label, ValuesText(phoneValues[p]));
        for (const std::string_view value : phoneValues[p])
            s.Run(s.phoneValue, id, phone, value);
    }
    if (computed) {
        const int phones = result.NumPhones();
        for (int a = 1; a < phones; ++a)
            for (int b = a + 1; b <= phones; ++b)
                s.Run(s.pair, id, a, b, result.Shared(a, b), result.Total(a, b), result.Ratio(a, b));
        for (const ClassEntry& listed : classes) {
            std::string values;
            for (const std::string& value : listed.values)
                values += (values.empty() ? "" : " ") + value;
            s.Run(s.klass, id, listed.number, static_cast<int>(listed.values.size()),
                  static_cast<int>(listed.members.size()), values);
            for (const int member : listed.members)
                s.Run(s.member, id, listed.number, member);
        }
    }
    for (const UnusableSymbolReport& symbol : result.unusable)
        s.Run(s.unusable, id, symbol.place.line, symbol.symbol, symbol.reason);
    for (const Finding& warning : result.warnings)
        s.Run(s.warning, id, warning.line, warning.message);
}

void CorpusDatabase::Commit() {
    const std::lock_guard lock(mutex_);
    Execute("COMMIT");
    inRun_ = false;
}

} // namespace tarnwick
