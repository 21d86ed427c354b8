// The extension tarnwick._core: the core's loaders, class search, similarity
// counts, phone features and checks, handing plain Python values and NumPy
// arrays to the package's Python files, which shape them into results.
#include "BundledTables.h"
#include "FileError.h"
#include "InputTables.h"
#include "RecordingPerson.h"
#include "RunInterruptibly.h"
#include "calc/BuildSpecMatrix.h"
#include "calc/ClassListing.h"
#include "calc/ClassSearch.h"
#include "calc/PairMatrix.h"
#include "phonecodes/PhoneFeatures.h"
#include "phonecodes/PhoneNames.h"
#include "tables/CheckTables.h"
#include "tables/TablePlaces.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cstdint>
#include <optional>

namespace py = pybind11;

namespace tarnwick::python {
namespace {

py::tuple UnusableRecord(const UnusableSymbolReport& report) {
    return py::make_tuple(report.symbol, report.place.fileName, report.place.line, report.place.column, report.reason);
}

const char* SeverityName(Severity severity) {
    switch (severity) {
    case Severity::Fatal:
        return "fatal";
    case Severity::Problem:
        return "problem";
    case Severity::Note:
        break;
    }
    return "note";
}

py::list FindingRecords(const std::vector<Finding>& findings) {
    py::list records;
    for (const Finding& finding : findings)
        records.append(py::make_tuple(finding.file, finding.line, finding.column, finding.message,
                                      SeverityName(finding.severity)));
    return records;
}

// The phones of the loaded inventory as written and as labelled, and the
// symbols that were left out.
void AddPhones(py::dict& result, const Tables& tables, const RecordingPerson& person) {
    std::vector<std::string> symbols;
    std::vector<std::string> labels;
    for (PhoneName& name : PhoneNames(tables)) {
        symbols.push_back(std::move(name.symbol));
        labels.push_back(std::move(name.label));
    }
    result["symbols"] = symbols;
    result["labels"] = labels;
    py::list unusable;
    for (const UnusableSymbolReport& report : person.Unusable())
        unusable.append(UnusableRecord(report));
    result["unusable"] = unusable;
}

// A square array of the pair matrix's entries.
template <typename T, typename Entry> py::array_t<T> SquareArray(const PairMatrix& pairs, Entry entry) {
    const auto n = static_cast<py::ssize_t>(pairs.Size());
    py::array_t<T> array({n, n});
    auto cells = array.template mutable_unchecked<2>();
    for (int i = 0; i < pairs.Size(); ++i)
        for (int j = 0; j < pairs.Size(); ++j)
            cells(i, j) = static_cast<T>(entry(i, j));
    return array;
}

py::dict Calculate(const InventoryInput& inventory, const TablePaths& paths, const std::string& packageFolder,
                   std::size_t maxClasses) {
    RecordingPerson person(packageFolder);
    Tables tables = LoadChartAndTable(paths, person);
    const InventoryRecords records = ReadInventoryInput(inventory);
    StoreInventoryInput(tables, records, person);

    std::atomic<bool> cancel{false};
    Calc calc;
    std::optional<PairMatrix> pairs;
    RunInterruptibly(
        [&] {
            SearchControl control;
            control.maxClasses = maxClasses;
            control.cancel = &cancel;
            control.inventoryName = tables.InventoryFile;
            BuildSpecMatrix(tables, calc);
            FindNaturalClasses(tables, calc, nullptr, control);
            pairs.emplace(tables, calc);
        },
        cancel);

    py::dict result;
    result["inventory_file"] = records.fileName;
    AddPhones(result, tables, person);
    result["warnings"] = FindingRecords(CheckRepeatedPhones(tables, records));
    py::list classes;
    for (const ClassEntry& entry : ListClasses(calc))
        classes.append(py::make_tuple(py::tuple(py::cast(entry.specs)), py::tuple(py::cast(entry.members))));
    result["classes"] = classes;
    result["shared"] = SquareArray<std::int32_t>(*pairs, [&](int i, int j) { return pairs->Shared(i, j); });
    result["total"] = SquareArray<std::int32_t>(*pairs, [&](int i, int j) { return pairs->Total(i, j); });
    result["similarity"] = SquareArray<float>(*pairs, [&](int i, int j) { return pairs->Ratio(i, j); });
    return result;
}

py::dict Features(const InventoryInput& inventory, const TablePaths& paths, const std::string& packageFolder) {
    RecordingPerson person(packageFolder);
    Tables tables = LoadChartAndTable(paths, person);
    StoreInventoryInput(tables, ReadInventoryInput(inventory), person);

    py::dict result;
    AddPhones(result, tables, person);
    std::vector<std::string> names(tables.FeatureNames.begin() + 1, tables.FeatureNames.end());
    result["feature_names"] = names;
    py::array_t<std::int8_t> values(
        {static_cast<py::ssize_t>(tables.NumPhones()), static_cast<py::ssize_t>(tables.NumFeatures())});
    auto cells = values.mutable_unchecked<2>();
    std::vector<int> bundle;
    for (int p = 1; p <= tables.NumPhones(); ++p) {
        bundle.assign(static_cast<std::size_t>(tables.NumFeatures()) + 1, 0);
        PhoneFeatures(tables, tables.Phone(p), bundle);
        for (int f = 1; f <= tables.NumFeatures(); ++f)
            cells(p - 1, f - 1) = static_cast<std::int8_t>(bundle[static_cast<std::size_t>(f)]);
    }
    result["values"] = values;
    return result;
}

bool HasFatal(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& finding) { return finding.severity == Severity::Fatal; });
}

// The findings of each file, in the order the command line checks them; a file
// that can't be checked because one it depends on ended too soon gets None.
py::dict Check(const TablePaths& paths, const std::vector<std::string>& inventories) {
    py::dict result;
    result["features"] = py::none();
    result["diacritics"] = py::none();
    result["inventories"] = py::none();
    Tables tables;
    InputFile chart(paths.features);
    const std::vector<Finding> chartFindings = CheckAndReadFeatureChart(chart, tables);
    result["features"] = FindingRecords(chartFindings);
    if (HasFatal(chartFindings))
        return result;
    InputFile table(paths.diacritics);
    const std::vector<Finding> tableFindings = CheckAndReadDiacriticTable(table, tables);
    result["diacritics"] = FindingRecords(tableFindings);
    if (HasFatal(tableFindings))
        return result;
    py::list perInventory;
    for (const std::string& path : inventories) {
        InputFile file(path);
        perInventory.append(FindingRecords(CheckInventory(tables, file)));
    }
    result["inventories"] = perInventory;
    return result;
}

// The core's FileError as the package's tarnwick.FileError.
void TranslateFileError(std::exception_ptr failure) {
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const FileError& error) {
        const py::object type = py::module_::import("tarnwick._errors").attr("FileError");
        const py::object file = error.FileName().empty() ? py::object(py::none()) : py::str(error.FileName());
        const py::object raised = type(error.Detail(), file, error.Line(), error.Number());
        PyErr_SetObject(type.ptr(), raised.ptr());
    }
}

} // namespace
} // namespace tarnwick::python

PYBIND11_MODULE(_core, module) {
    using namespace tarnwick;
    using namespace tarnwick::python;
    module.doc() = "The compiled part of tarnwick: use the functions of the package tarnwick instead.";
    module.attr("__version__") = TARNWICK_VERSION;
    py::register_exception_translator(TranslateFileError);

    py::class_<TablePaths>(module, "TablePaths", "A feature chart and a diacritic table, by path.")
        .def(py::init<std::string, std::string>(), py::arg("features"), py::arg("diacritics"),
             "Names the chart and the table.")
        .def_readonly("features", &TablePaths::features, "The feature chart's path.")
        .def_readonly("diacritics", &TablePaths::diacritics, "The diacritic table's path.");

    module.def("bundled_chart_names", &BundledChartNames, "The names chart= may give.");
    module.def(
        "find_bundled_tables",
        [](const std::string& chart, const std::string& packageFolder) {
            return FindBundledTables(chart, BundledTablePlaces(packageFolder));
        },
        py::arg("chart"), py::arg("package_folder"),
        "The bundled chart and table of that name, from the package's folder or $TARNWICK_DATA; raises FileError "
        "when neither has it.");
    module.def("calc", &Calculate, py::arg("inventory"), py::arg("tables"), py::arg("package_folder"),
               py::arg("max_classes"),
               "Searches the natural classes of the inventory (a path, or a list of symbols) and counts them for "
               "every pair of phones; returns a dict of plain values and arrays. Ctrl-C stops the search.");
    module.def("features", &Features, py::arg("inventory"), py::arg("tables"), py::arg("package_folder"),
               "Every phone's feature values after its diacritics' effects; returns a dict with an int8 array.");
    module.def("check", &Check, py::arg("tables"), py::arg("inventories"),
               "Checks the chart, the table and the inventories without computing; returns the findings per file "
               "as tuples (file, line, column, message, severity).");
}
