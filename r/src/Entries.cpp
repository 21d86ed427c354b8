// Entries: the functions R/ calls, each the core's API called with the
// arguments as given and its result handed over as plain lists. Their
// registration and R wrappers (src/cpp11.cpp, R/cpp11.R) are generated from
// the [[cpp11::register]] marks by cpp11::cpp_register() when the package is
// staged.
#include "Conditions.h"
#include "RInputs.h"
#include "ResultLists.h"
#include "WatchedRun.h"
#include "api/Chart.h"
#include "api/UnattendedPerson.h"
#include "calc/ClassSearch.h"
#include "exports/Exports.h"
#include "tables/TablePlaces.h"

#include <cpp11/declarations.hpp>
#include <cpp11/function.hpp>
#include <cpp11/list.hpp>

#include <atomic>
#include <optional>
#include <stdexcept>

namespace tarnwick::r {
namespace {

using namespace cpp11::literals;

Chart Loaded(SEXP chart, SEXP features, SEXP diacritics, SEXP folder) {
    UnattendedPerson person(StringOf(folder));
    return Chart(ChooseTables(ChoiceOf(chart, features, diacritics), PlacesOf(folder)), person, kOptionNames);
}

std::size_t MaxClasses(SEXP maxClasses) {
    return maxClasses == R_NilValue ? kDefaultMaxClasses : static_cast<std::size_t>(Rf_asReal(maxClasses));
}

SEXP Calculate(SEXP chart, SEXP features, SEXP diacritics, SEXP folder, SEXP inventory, SEXP maxClasses) {
    const Chart loaded = Loaded(chart, features, diacritics, folder);
    const InventoryInput input = InventoryOf(cpp11::list(inventory));
    std::atomic<bool> cancel{false};
    RunControl control;
    control.maxClasses = MaxClasses(maxClasses);
    control.cancel = &cancel;
    InventoryOutcome outcome;
    RunWatchingR([&] { outcome = loaded.TryCompute(input, control); }, cancel);
    if (outcome.failure != Failure::None)
        RaiseFailure(outcome, control.maxClasses);
    return cpp11::writable::list(
        {"tables"_nm = TablesList(loaded), "inventory"_nm = ComputedList(std::move(outcome.result))});
}

// progress, when not NULL, is called now and then on R's thread with the
// number of inventories finished.
SEXP CalculateMany(SEXP chart, SEXP features, SEXP diacritics, SEXP folder, SEXP inventories, SEXP jobs,
                   SEXP maxClasses, SEXP progress) {
    const Chart loaded = Loaded(chart, features, diacritics, folder);
    std::vector<InventoryInput> inputs;
    for (const SEXP inventory : cpp11::list(inventories))
        inputs.push_back(InventoryOf(cpp11::list(inventory)));
    std::atomic<bool> cancel{false};
    std::atomic<int> finished{0};
    ManyOptions options;
    options.jobs = static_cast<unsigned>(Rf_asInteger(jobs));
    options.maxClasses = MaxClasses(maxClasses);
    options.cancel = &cancel;
    options.finished = [&](std::size_t, const InventoryOutcome&) { ++finished; };
    int shown = -1;
    const auto showProgress = [&] {
        if (progress == R_NilValue || finished == shown)
            return;
        shown = finished;
        const cpp11::function show(progress);
        show(shown);
    };
    std::vector<InventoryOutcome> outcomes;
    RunWatchingR([&] { outcomes = loaded.ComputeMany(inputs, options); }, cancel, showProgress);
    showProgress();
    return cpp11::writable::list({"tables"_nm = TablesList(loaded), "outcomes"_nm = OutcomesList(outcomes)});
}

SEXP Features(SEXP chart, SEXP features, SEXP diacritics, SEXP folder, SEXP inventory) {
    const Chart loaded = Loaded(chart, features, diacritics, folder);
    InventoryReading reading = loaded.Read(InventoryOf(cpp11::list(inventory)));
    if (const std::optional<std::string> why = NothingUsable(reading))
        RaiseNothingUsable(reading.name, (reading.name.empty() ? "" : reading.name + ": ") + *why, reading.unusable);
    const std::string name = reading.name;
    return cpp11::writable::list(
        {"tables"_nm = TablesList(loaded),
         "inventory"_nm = FeaturesList(name, loaded.Features(std::move(reading), ValueLayout::ByFeature))});
}

// Writes the export into the folder under the command line's name; returns the path.
SEXP SaveIn(SEXP core, SEXP id, SEXP folder, SEXP cluster) {
    const Export* row = FindExport(StringOf(id));
    if (row == nullptr)
        throw std::invalid_argument("no export '" + StringOf(id) + "'");
    const PhoneOrder order = Rf_asLogical(cluster) == TRUE ? PhoneOrder::Clustered : PhoneOrder::Inventory;
    return cpp11::as_sexp(ResultOf(core).SaveIn(*row, StringOf(folder), order));
}

// Without a Chart: tables that don't load are checked too.
SEXP Check(SEXP chart, SEXP features, SEXP diacritics, SEXP folder, SEXP inventories, SEXP verbose) {
    std::vector<InputSource> sources;
    for (const SEXP input : cpp11::list(inventories))
        sources.push_back(SourceOf(cpp11::list(input)));
    UnattendedPerson person(StringOf(folder));
    const LintOptions options{Rf_asLogical(verbose) == TRUE};
    const LintReport report = Lint(ChooseTables(ChoiceOf(chart, features, diacritics), PlacesOf(folder)), sources,
                                   person, options, kOptionNames);
    for (const LintItem& item : report.items)
        if (item.error)
            RaiseFileError(*item.error);
    return LintList(report);
}

} // namespace
} // namespace tarnwick::r

using tarnwick::r::Guarded;

[[cpp11::register]] SEXP tarnwick_calc(SEXP chart, SEXP features, SEXP diacritics, SEXP folder, SEXP inventory,
                                       SEXP max_classes) {
    return Guarded([&] { return tarnwick::r::Calculate(chart, features, diacritics, folder, inventory, max_classes); });
}

[[cpp11::register]] SEXP tarnwick_calc_many(SEXP chart, SEXP features, SEXP diacritics, SEXP folder, SEXP inventories,
                                            SEXP jobs, SEXP max_classes, SEXP progress) {
    return Guarded([&] {
        return tarnwick::r::CalculateMany(chart, features, diacritics, folder, inventories, jobs, max_classes,
                                          progress);
    });
}

[[cpp11::register]] SEXP tarnwick_features(SEXP chart, SEXP features, SEXP diacritics, SEXP folder, SEXP inventory) {
    return Guarded([&] { return tarnwick::r::Features(chart, features, diacritics, folder, inventory); });
}

[[cpp11::register]] SEXP tarnwick_check(SEXP chart, SEXP features, SEXP diacritics, SEXP folder, SEXP inventories,
                                        SEXP verbose) {
    return Guarded([&] { return tarnwick::r::Check(chart, features, diacritics, folder, inventories, verbose); });
}

[[cpp11::register]] SEXP tarnwick_save_in(SEXP core, SEXP id, SEXP folder, SEXP cluster) {
    return Guarded([&] { return tarnwick::r::SaveIn(core, id, folder, cluster); });
}

[[cpp11::register]] SEXP tarnwick_holds_result(SEXP core) {
    return cpp11::as_sexp(TYPEOF(core) == EXTPTRSXP && R_ExternalPtrAddr(core) != nullptr);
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
