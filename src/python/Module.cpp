// The extension tarnwick._core: the core's API — tables loaded once as a
// Chart, inventories computed against it one at a time or many at once, their
// lean results, feature values, the check — over the conversions to Python
// values in Conversions.h. The package's Python files shape the results.
#include "Conversions.h"
#include "RunInterruptibly.h"
#include "api/ComputeMany.h"
#include "api/Lint.h"
#include "api/LoadTables.h"
#include "api/UnattendedPerson.h"
#include "calc/ClassSearch.h"
#include "tables/TablePlaces.h"

#include <pybind11/functional.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <atomic>
#include <optional>

namespace tarnwick::python {
namespace {

// How messages name the options of the package's functions.
const TableOptionNames kOptionNames{"features=", "diacritics=", ""};

ChosenTables Chosen(const std::string& chart, const std::optional<std::string>& features,
                    const std::optional<std::string>& diacritics, const std::string& packageFolder) {
    const auto file = [](const std::optional<std::string>& path) {
        return path ? std::optional(InputSource::File(*path)) : std::nullopt;
    };
    return ChooseTables({chart, file(features), file(diacritics)}, TablePlaces(packageFolder));
}

std::vector<InventoryInput> InputsOf(const std::vector<InventoryArg>& inventories) {
    std::vector<InventoryInput> inputs;
    inputs.reserve(inventories.size());
    for (const InventoryArg& inventory : inventories)
        inputs.push_back(InputOf(inventory));
    return inputs;
}

py::list Lint(const ChosenTables& chosen, const std::vector<InventoryArg>& inventories,
              const std::string& packageFolder, bool verbose) {
    UnattendedPerson person(packageFolder);
    return LintRecords(LintInputs(chosen, InputsOf(inventories), person, {verbose}, kOptionNames));
}

// A chart and its diacritic table, loaded once for any number of inventories.
class Chart {
public:
    Chart(const std::string& chart, const std::optional<std::string>& features,
          const std::optional<std::string>& diacritics, const std::string& packageFolder)
        : packageFolder_(packageFolder) {
        UnattendedPerson person(packageFolder);
        loaded_ = LoadTables(Chosen(chart, features, diacritics, packageFolder), person, kOptionNames);
    }

    py::tuple Calculate(const InventoryArg& inventory, std::size_t maxClasses) const {
        const InventoryInput input = InputOf(inventory);
        std::atomic<bool> cancel{false};
        InventoryOutcome outcome;
        RunInterruptibly(
            [&] {
                RunControl control;
                control.maxClasses = maxClasses;
                control.cancel = &cancel;
                outcome = ComputeInventory(loaded_.tables, input, control);
            },
            cancel);
        return OutcomeRecord(std::move(outcome));
    }

    // progress(done, total) is called on this thread now and then, and once at the end.
    py::list CalculateMany(const std::vector<InventoryArg>& inventories, unsigned jobs, std::size_t maxClasses,
                           bool stopAtFailure, const std::function<void(std::size_t, std::size_t)>& progress) const {
        const std::vector<InventoryInput> inputs = InputsOf(inventories);
        std::atomic<bool> cancel{false};
        std::atomic<std::size_t> done{0};
        std::size_t told = 0;
        std::vector<InventoryOutcome> outcomes;
        RunInterruptibly(
            [&] {
                ManyOptions options;
                options.jobs = jobs;
                options.maxClasses = maxClasses;
                options.cancel = &cancel;
                options.stopAtFailure = stopAtFailure;
                options.finished = [&](std::size_t, const InventoryOutcome&) { ++done; };
                outcomes = ComputeMany(loaded_.tables, inputs, options);
            },
            cancel,
            [&] {
                if (progress && done != told)
                    progress(told = done, inputs.size());
            });
        py::list records;
        for (InventoryOutcome& outcome : outcomes)
            records.append(OutcomeRecord(std::move(outcome)));
        return records;
    }

    py::dict Features(const InventoryArg& inventory) const {
        return FeatureValues(ReadInventory(loaded_.tables, InputOf(inventory)));
    }

    py::list Check(const std::vector<InventoryArg>& inventories, bool verbose) const {
        return Lint(loaded_.chosen, inventories, packageFolder_, verbose);
    }

    std::vector<std::string> FeatureNames() const {
        return {loaded_.tables.FeatureNames.begin() + 1, loaded_.tables.FeatureNames.end()};
    }
    std::string FeaturesFile() const { return loaded_.chosen.features.source.name; }
    std::string DiacriticsFile() const { return loaded_.chosen.diacritics.source.name; }
    py::list Warnings() const { return FindingRecords(loaded_.warnings); }

private:
    std::string packageFolder_;
    LoadedTables loaded_;
};

py::list Check(const std::string& chart, const std::optional<std::string>& features,
               const std::optional<std::string>& diacritics, const std::vector<InventoryArg>& inventories,
               const std::string& packageFolder, bool verbose) {
    return Lint(Chosen(chart, features, diacritics, packageFolder), inventories, packageFolder, verbose);
}

py::tuple ReadSymbols(const InventoryArg& inventory) {
    const InventoryRecords records = ReadInventoryRecords(InputOf(inventory));
    return py::make_tuple(records.fileName, SymbolRecords(records));
}

} // namespace
} // namespace tarnwick::python

PYBIND11_MODULE(_core, module) {
    using namespace tarnwick;
    using namespace tarnwick::python;
    module.doc() = "The compiled part of tarnwick: use the functions of the package tarnwick instead.";
    module.attr("__version__") = TARNWICK_VERSION;
    module.attr("DEFAULT_CHART") = kDefaultChart;
    module.attr("DEFAULT_MAX_CLASSES") = kDefaultMaxClasses;
    module.def("max_classes_problem", &MaxClassesProblem, py::arg("value"), py::arg("name"),
               "What is wrong with value (NaN for no number) as the most classes, named as name; empty when nothing.");
    module.def("default_jobs", &DefaultJobs, "Inventories computed at once when jobs= is not given: one per core.");
    module.attr("ERROR_NUMBERS") = ErrorNumbers();
    py::register_exception_translator(TranslateFileError);

    module.def("bundled_chart_names", &BundledChartNames, "The names chart= may give.");

    py::class_<ComputedInventory>(module, "Computed",
                                  "A computed inventory, kept in the core; phones and classes numbered from 0.")
        .def_readonly("name", &ComputedInventory::name)
        .def_property_readonly("symbols", &PhoneSymbols)
        .def_property_readonly("labels", &PhoneLabels)
        .def_property_readonly("unusable", [](const ComputedInventory& c) { return UnusableRecords(c.unusable); })
        .def_property_readonly("warnings", [](const ComputedInventory& c) { return FindingRecords(c.warnings); })
        .def_readonly("value_names", &ComputedInventory::valueNames)
        .def_property_readonly("class_count", &ComputedInventory::NumClasses)
        .def("shared", &SharedArray, "int32, phones by phones")
        .def("total", &TotalArray, "int32, phones by phones")
        .def("similarity", &RatioArray, "float64, phones by phones")
        .def(
            "class_rows", [](const ComputedInventory& c) { return ClassArrays(RowsOf(c.classes)); },
            "The classes as int32 arrays: sizes, values, member_counts, members.")
        .def(
            "class_at", [](const ComputedInventory& c, int index) { return ClassRecord(c, index + 1); },
            py::arg("index"), "One class: (value names, member indices).");

    py::class_<Chart>(module, "Chart", "A feature chart and its diacritic table, loaded once.")
        .def(py::init<const std::string&, const std::optional<std::string>&, const std::optional<std::string>&,
                      const std::string&>(),
             py::arg("chart"), py::arg("features"), py::arg("diacritics"), py::arg("package_folder"),
             "Loads the named bundled chart, or the files given; raises FileError when one is missing, unreadable, "
             "cut short, or made for another chart.")
        .def("calc", &Chart::Calculate, py::arg("inventory"), py::arg("max_classes"),
             "Reads and computes one inventory; returns (failure, message, Computed, error). Ctrl-C stops it.")
        .def("calc_many", &Chart::CalculateMany, py::arg("inventories"), py::arg("jobs"), py::arg("max_classes"),
             py::arg("stop_at_failure"), py::arg("progress"),
             "Computes the inventories, jobs at a time, without the GIL; returns a (failure, message, Computed, "
             "error) per inventory, in order. progress(done, total) is called now and then; Ctrl-C stops them all.")
        .def("features", &Chart::Features, py::arg("inventory"),
             "Every phone's feature values after its diacritics' effects; returns a dict with an int8 array.")
        .def("check", &Chart::Check, py::arg("inventories"), py::arg("verbose"),
             "The findings of `tarnwick check` for these tables and inventories.")
        .def_property_readonly("feature_names", &Chart::FeatureNames, "The chart's features, in order.")
        .def_property_readonly("features_file", &Chart::FeaturesFile, "The feature chart read.")
        .def_property_readonly("diacritics_file", &Chart::DiacriticsFile, "The diacritic table read.")
        .def_property_readonly("warnings", &Chart::Warnings, "Value fields of the tables that store nothing.");

    module.def("check", &Check, py::arg("chart"), py::arg("features"), py::arg("diacritics"), py::arg("inventories"),
               py::arg("package_folder"), py::arg("verbose"),
               "Checks the chart, the table and the inventories without computing; returns the findings in the "
               "command line's order as tuples (file, line, column, message, severity).");
    module.def("read_inventory", &ReadSymbols, py::arg("inventory"),
               "The inventory's name and its symbols as (symbol, line, column), as calc reads them.");
}
