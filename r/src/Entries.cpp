// Entries: the functions R/ calls, each the core's API called with the
// arguments as given and its result handed over as plain lists. Their
// registration and R wrappers (src/cpp11.cpp, R/cpp11.R) are generated from
// the [[cpp11::register]] marks by cpp11::cpp_register() when the package is
// staged.
#include "Conditions.h"
#include "CorpusLists.h"
#include "RInputs.h"
#include "ResultHandle.h"
#include "ResultLists.h"
#include "WatchedRun.h"
#include "api/Chart.h"
#include "api/Describe.h"
#include "api/UnattendedPerson.h"
#include "calc/ClassSearch.h"
#include "corpus/CorpusDatabase.h"
#include "corpus/CorpusRecords.h"
#include "corpus/InventoryCatalogue.h"
#include "exports/Exports.h"
#include "tables/TablePlaces.h"

#include <cpp11/declarations.hpp>
#include <cpp11/external_pointer.hpp>
#include <cpp11/function.hpp>
#include <cpp11/integers.hpp>
#include <cpp11/list.hpp>
#include <cpp11/logicals.hpp>
#include <cpp11/strings.hpp>

#include <atomic>
#include <functional>
#include <optional>
#include <stdexcept>

namespace tarnwick::r {
namespace {

using namespace cpp11::literals;

// The report's findings, or the error of a table or inventory that could not be checked.
SEXP Reported(const LintReport& report) {
    for (const LintItem& item : report.items)
        if (item.error)
            RaiseFileError(*item.error);
    return LintList(report);
}

// A character vector as UTF-8 strings.
std::vector<std::string> StringsOf(SEXP strings) {
    std::vector<std::string> texts;
    for (const cpp11::r_string text : cpp11::strings(strings))
        texts.emplace_back(text);
    return texts;
}

// Calls progress, unless it is NULL, with the count when it has changed since the last call.
std::function<void()> ProgressShown(SEXP progress, const std::atomic<int>& count) {
    return [progress, &count, shown = -1]() mutable {
        if (progress == R_NilValue || count == shown)
            return;
        shown = count;
        const cpp11::function show(progress);
        show(shown);
    };
}

// The chart a handle of tarnwick_load_chart() holds.
const Chart& ChartOf(SEXP handle) {
    const cpp11::external_pointer<Chart> pointer(handle);
    if (pointer.get() == nullptr)
        throw std::invalid_argument("the chart no longer holds its tables (was it saved and read back?): "
                                    "make it again with tarnwick_chart()");
    return *pointer.get();
}

SEXP LoadChart(SEXP chart, SEXP features, SEXP diacritics, SEXP folder) {
    UnattendedPerson person(StringOf(folder));
    const cpp11::external_pointer<Chart> loaded(
        new Chart(ChooseTables(ChoiceOf(chart, features, diacritics), PlacesOf(folder)), person, kOptionNames));
    return cpp11::writable::list({"core"_nm = static_cast<SEXP>(loaded), "tables"_nm = TablesList(*loaded.get())});
}

std::size_t MaxClasses(SEXP maxClasses) {
    return maxClasses == R_NilValue ? kDefaultMaxClasses : static_cast<std::size_t>(Rf_asReal(maxClasses));
}

// threads as R gives it (NULL for the core's default beside `jobs` inventories at once).
int ThreadsOf(SEXP threads, unsigned jobs) {
    return Rf_isNull(threads) ? static_cast<int>(DefaultThreads(jobs)) : Rf_asInteger(threads);
}

SEXP Calculate(SEXP chart, SEXP inventory, SEXP maxClasses, SEXP threads) {
    const Chart& loaded = ChartOf(chart);
    const InventoryInput input = InventoryOf(cpp11::list(inventory));
    std::atomic<bool> cancel{false};
    RunControl control;
    control.maxClasses = MaxClasses(maxClasses);
    control.threads = ThreadsOf(threads, 1);
    control.cancel = &cancel;
    InventoryOutcome outcome;
    RunWatchingR([&] { outcome = loaded.TryCompute(input, control); }, cancel);
    if (outcome.failure != Failure::None)
        RaiseFailure(outcome, control.maxClasses);
    return ComputedList(std::move(outcome.result));
}

// The catalogue at the path; none for NULL.
std::optional<InventoryCatalogue> CatalogueAt(SEXP path) {
    if (path == R_NilValue)
        return std::nullopt;
    return ReadInventoryCatalogue(StringOf(path));
}

InventoryNaming NamingOf(SEXP naming) {
    const std::optional<InventoryNaming> named = InventoryNamingNamed(StringOf(naming));
    if (!named)
        throw std::invalid_argument("no naming '" + StringOf(naming) + "': " + InventoryNamingChoices());
    return *named;
}

// Each file's name in a corpus run, by the catalogue (NULL for none) as the naming asks.
SEXP InventoryNames(SEXP files, SEXP catalogue, SEXP naming) {
    const std::optional<InventoryCatalogue> entries = CatalogueAt(catalogue);
    const InventoryNaming by = NamingOf(naming);
    std::vector<std::string> names;
    for (const std::string& file : StringsOf(files))
        names.push_back(InventoryName(file, entries ? &*entries : nullptr, by));
    return cpp11::as_sexp(names);
}

// Each inventory computed, with the run's record and a record of each under
// its name (names) and its file as given (files; "" for a text), with the
// catalogue's entry (NULL for none). progress, when not NULL, is called now
// and then on R's thread with the number of inventories finished.
SEXP CalculateMany(SEXP chart, SEXP inventories, SEXP names, SEXP files, SEXP catalogue, SEXP jobs, SEXP maxClasses,
                   SEXP progress, SEXP threads) {
    const Chart& loaded = ChartOf(chart);
    std::vector<InventoryInput> inputs;
    for (const SEXP inventory : cpp11::list(inventories))
        inputs.push_back(InventoryOf(cpp11::list(inventory)));
    const std::vector<std::string> named = StringsOf(names);
    const std::vector<std::string> given = StringsOf(files);
    const std::optional<InventoryCatalogue> entries = CatalogueAt(catalogue);
    const RunRecord run = RecordRun(loaded, "R");
    std::atomic<bool> cancel{false};
    std::atomic<int> finished{0};
    ManyOptions options;
    options.jobs = static_cast<unsigned>(Rf_asInteger(jobs));
    options.maxClasses = MaxClasses(maxClasses);
    options.threads = ThreadsOf(threads, options.jobs);
    options.cancel = &cancel;
    options.finished = [&](std::size_t, const InventoryOutcome&) { ++finished; };
    const std::function<void()> showProgress = ProgressShown(progress, finished);
    std::vector<InventoryOutcome> outcomes;
    RunWatchingR([&] { outcomes = loaded.ComputeMany(inputs, options); }, cancel, showProgress);
    showProgress();
    std::vector<InventoryRecord> records;
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        records.push_back(RecordInventory(outcomes[i], named.at(i), given.at(i), entries ? &*entries : nullptr));
    return cpp11::writable::list(
        {"outcomes"_nm = OutcomesList(outcomes), "records"_nm = RecordsList(records), "run"_nm = RunList(run)});
}

// Writes the run into the database at path (made when missing): each
// inventory's record (a row of records) with its result (cores, in the same
// order). progress as for CalculateMany, with the number written.
SEXP WriteDatabase(SEXP path, SEXP run, SEXP records, SEXP cores, SEXP progress) {
    std::vector<const Result*> results;
    for (const SEXP core : cpp11::list(cores))
        results.push_back(&ResultOf(core));
    const cpp11::list columns(records);
    std::vector<InventoryRecord> rows;
    for (R_xlen_t row = 0; row < static_cast<R_xlen_t>(results.size()); ++row)
        rows.push_back(RecordOf(columns, row));
    const std::string file = StringOf(path);
    const RunRecord record = RunOf(cpp11::list(run));
    std::atomic<bool> cancel{false};
    std::atomic<int> written{0};
    const std::function<void()> showProgress = ProgressShown(progress, written);
    // A run stopped halfway is not committed: the file stays as it was.
    RunWatchingR([&] { WriteCorpusRun(file, record, rows, results, 1, cancel, &written); }, cancel, showProgress);
    showProgress();
    return cpp11::as_sexp(file);
}

SEXP Features(SEXP chart, SEXP inventory) {
    const Chart& loaded = ChartOf(chart);
    InventoryReading reading = loaded.Read(InventoryOf(cpp11::list(inventory)));
    if (const std::optional<std::string> why = NothingUsable(reading))
        RaiseNothingUsable(reading.name, (reading.name.empty() ? "" : reading.name + ": ") + *why, reading.unusable);
    const std::string name = reading.name;
    return FeaturesList(name, loaded.Features(std::move(reading), ValueLayout::ByFeature));
}

// Writes the export into the folder under the command line's name; returns the path.
SEXP SaveIn(SEXP core, SEXP id, SEXP folder, SEXP cluster) {
    const Export* row = FindExport(StringOf(id));
    if (row == nullptr)
        throw std::invalid_argument("no export '" + StringOf(id) + "'");
    const PhoneOrder order = Rf_asLogical(cluster) == TRUE ? PhoneOrder::Clustered : PhoneOrder::Inventory;
    return cpp11::as_sexp(ResultOf(core).SaveIn(*row, StringOf(folder), order));
}

// The first phone (from 1) each name names, as the symbol as written or the
// label in any canonically equivalent spelling; NA for a name no phone has,
// or, when strict, the look-up's error.
SEXP FirstNamed(SEXP core, SEXP names, SEXP strict) {
    const Result& result = ResultOf(core);
    const std::vector<std::string> given = StringsOf(names);
    cpp11::writable::integers phones(static_cast<R_xlen_t>(given.size()));
    for (std::size_t i = 0; i < given.size(); ++i) {
        try {
            phones[static_cast<R_xlen_t>(i)] = PhonesNamed(result, {given[i]}).front();
        } catch (const FileError& error) {
            if (error.Kind() != ErrorKind::BadFileName || Rf_asLogical(strict) == TRUE)
                throw;
            phones[static_cast<R_xlen_t>(i)] = NA_INTEGER;
        }
    }
    return phones;
}

// The phones (from 1) that have every one of the feature values named.
SEXP PhonesWith(SEXP core, SEXP values) {
    const Result& result = ResultOf(core);
    const std::vector<int> phones = PhonesPickedOut(result, ValuesNamed(result, StringsOf(values)));
    return cpp11::as_sexp(phones);
}

SEXP Describe(SEXP core, SEXP phones) {
    const Result& result = ResultOf(core);
    return DescriptionList(result, DescribePhones(result, PhonesNamed(result, StringsOf(phones))));
}

// A table chosen by name or given: checked without a Chart, so that tables that don't load are checked too.
SEXP Check(SEXP chart, SEXP features, SEXP diacritics, SEXP folder, SEXP inventories, SEXP verbose) {
    std::vector<InputSource> sources;
    for (const SEXP input : cpp11::list(inventories))
        sources.push_back(SourceOf(cpp11::list(input)));
    UnattendedPerson person(StringOf(folder));
    const LintOptions options{Rf_asLogical(verbose) == TRUE};
    return Reported(Lint(ChooseTables(ChoiceOf(chart, features, diacritics), PlacesOf(folder)), sources, person,
                         options, kOptionNames));
}

// The tables of a chart already loaded, read again, and the inventories.
SEXP CheckWith(SEXP chart, SEXP folder, SEXP inventories, SEXP verbose) {
    std::vector<InventoryInput> inputs;
    for (const SEXP input : cpp11::list(inventories))
        inputs.push_back(InventoryInput::From(SourceOf(cpp11::list(input))));
    UnattendedPerson person(StringOf(folder));
    const LintOptions options{Rf_asLogical(verbose) == TRUE};
    return Reported(ChartOf(chart).Check(inputs, person, options, kOptionNames));
}

} // namespace
} // namespace tarnwick::r

using tarnwick::r::Guarded;

[[cpp11::init]] void tarnwick_register_handles(DllInfo* dll) {
    tarnwick::r::RegisterResultHandle(dll);
}

[[cpp11::register]] SEXP tarnwick_load_chart(SEXP chart, SEXP features, SEXP diacritics, SEXP folder) {
    return Guarded([&] { return tarnwick::r::LoadChart(chart, features, diacritics, folder); });
}

[[cpp11::register]] SEXP tarnwick_calc(SEXP chart, SEXP inventory, SEXP max_classes, SEXP threads) {
    return Guarded([&] { return tarnwick::r::Calculate(chart, inventory, max_classes, threads); });
}

[[cpp11::register]] SEXP tarnwick_calc_many(SEXP chart, SEXP inventories, SEXP names, SEXP files, SEXP catalogue,
                                            SEXP jobs, SEXP max_classes, SEXP progress, SEXP threads) {
    return Guarded([&] {
        return tarnwick::r::CalculateMany(chart, inventories, names, files, catalogue, jobs, max_classes, progress,
                                          threads);
    });
}

[[cpp11::register]] SEXP tarnwick_inventory_names(SEXP files, SEXP catalogue, SEXP naming) {
    return Guarded([&] { return tarnwick::r::InventoryNames(files, catalogue, naming); });
}

// What is wrong with the name of a naming; empty when nothing.
[[cpp11::register]] std::string tarnwick_naming_problem(std::string naming) {
    if (tarnwick::InventoryNamingNamed(naming))
        return {};
    return "`name_by` must be " + tarnwick::InventoryNamingChoices() + ", not '" + naming + "'";
}

[[cpp11::register]] SEXP tarnwick_write_database(SEXP path, SEXP run, SEXP records, SEXP cores, SEXP progress) {
    return Guarded([&] { return tarnwick::r::WriteDatabase(path, run, records, cores, progress); });
}

[[cpp11::register]] SEXP tarnwick_run_columns() {
    return tarnwick::r::RunColumns();
}

[[cpp11::register]] SEXP tarnwick_features(SEXP chart, SEXP inventory) {
    return Guarded([&] { return tarnwick::r::Features(chart, inventory); });
}

[[cpp11::register]] SEXP tarnwick_check(SEXP chart, SEXP features, SEXP diacritics, SEXP folder, SEXP inventories,
                                        SEXP verbose) {
    return Guarded([&] { return tarnwick::r::Check(chart, features, diacritics, folder, inventories, verbose); });
}

[[cpp11::register]] SEXP tarnwick_check_with(SEXP chart, SEXP folder, SEXP inventories, SEXP verbose) {
    return Guarded([&] { return tarnwick::r::CheckWith(chart, folder, inventories, verbose); });
}

[[cpp11::register]] SEXP tarnwick_save_in(SEXP core, SEXP id, SEXP folder, SEXP cluster) {
    return Guarded([&] { return tarnwick::r::SaveIn(core, id, folder, cluster); });
}

[[cpp11::register]] SEXP tarnwick_holds_result(SEXP core) {
    return cpp11::as_sexp(tarnwick::r::HeldResult(core) != nullptr);
}

[[cpp11::register]] SEXP tarnwick_holds_chart(SEXP core) {
    return cpp11::as_sexp(TYPEOF(core) == EXTPTRSXP && R_ExternalPtrAddr(core) != nullptr);
}

[[cpp11::register]] SEXP tarnwick_result_data(SEXP core) {
    return tarnwick::r::ResultData(tarnwick::r::ResultOf(core));
}

[[cpp11::register]] SEXP tarnwick_pair_cells(SEXP core, SEXP i, SEXP j) {
    return tarnwick::r::PairCells(tarnwick::r::ResultOf(core), i, j);
}

[[cpp11::register]] SEXP tarnwick_first_named(SEXP core, SEXP names, SEXP strict) {
    return tarnwick::r::LookedUp([&] { return tarnwick::r::FirstNamed(core, names, strict); });
}

[[cpp11::register]] SEXP tarnwick_phones_with(SEXP core, SEXP values) {
    return tarnwick::r::LookedUp([&] { return tarnwick::r::PhonesWith(core, values); });
}

[[cpp11::register]] SEXP tarnwick_describe(SEXP core, SEXP phones) {
    return tarnwick::r::LookedUp([&] { return tarnwick::r::Describe(core, phones); });
}

// Where a[k] comes before b[k] in code-point order, which is the order of their UTF-8 bytes.
[[cpp11::register]] cpp11::writable::logicals tarnwick_code_point_before(cpp11::strings a, cpp11::strings b) {
    cpp11::writable::logicals before(a.size());
    for (R_xlen_t k = 0; k < a.size(); ++k)
        before[k] = std::string(a[k]) < std::string(b[k]);
    return before;
}

[[cpp11::register]] SEXP tarnwick_exports() {
    return tarnwick::r::ExportsList();
}

[[cpp11::register]] SEXP tarnwick_joined_values(SEXP value_names, SEXP sizes, SEXP values) {
    return tarnwick::r::JoinedValues(value_names, sizes, values);
}

[[cpp11::register]] SEXP tarnwick_bundled_charts() {
    return cpp11::as_sexp(tarnwick::BundledChartNames());
}

[[cpp11::register]] SEXP tarnwick_default_jobs() {
    return cpp11::as_sexp(static_cast<int>(tarnwick::DefaultJobs()));
}

[[cpp11::register]] SEXP tarnwick_default_chart() {
    return cpp11::as_sexp(tarnwick::kDefaultChart);
}

// What is wrong with value (NaN for no number) as the most classes; empty when nothing.
[[cpp11::register]] std::string tarnwick_max_classes_problem(double value, std::string name) {
    return tarnwick::MaxClassesProblem(value, name);
}
