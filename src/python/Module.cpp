// The extension tarnwick._core: the core's API — tables loaded once as a
// Chart, an inventory computed or looked up against it, the check — handing
// plain Python values and NumPy arrays to the package's Python files, which
// shape them into results.
#include "RunInterruptibly.h"
#include "api/Compute.h"
#include "api/Lint.h"
#include "api/LoadTables.h"
#include "api/UnattendedPerson.h"
#include "base/FileError.h"
#include "calc/ClassListing.h"
#include "calc/PairMatrix.h"
#include "phonecodes/FeatureBundle.h"
#include "phonecodes/PhoneNames.h"
#include "tables/TablePlaces.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <optional>
#include <variant>

namespace py = pybind11;

namespace tarnwick::python {
namespace {

// How messages name the options of the package's functions.
const TableOptionNames kOptionNames{"features=", "diacritics=", ""};

using Inventory = std::variant<std::string, std::vector<std::string>>;

InventoryInput InputOf(const Inventory& inventory) {
    if (const auto* path = std::get_if<std::string>(&inventory))
        return InventoryInput::From(InputSource::File(*path));
    return InventoryInput::Symbols(std::get<std::vector<std::string>>(inventory));
}

std::optional<InputSource> FileOf(const std::optional<std::string>& path) {
    if (!path)
        return std::nullopt;
    return InputSource::File(*path);
}

ChosenTables Chosen(const std::string& chart, const std::optional<std::string>& features,
                    const std::optional<std::string>& diacritics, const std::string& packageFolder) {
    return ChooseTables({chart, FileOf(features), FileOf(diacritics)}, TablePlaces(packageFolder));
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

py::tuple FindingRecord(const Finding& finding) {
    return py::make_tuple(finding.file, finding.line, finding.column, finding.message, SeverityName(finding.severity));
}

py::list FindingRecords(const std::vector<Finding>& findings) {
    py::list records;
    for (const Finding& finding : findings)
        records.append(FindingRecord(finding));
    return records;
}

// The phones of the inventory as written and as labelled, the symbols that
// were left out, and the warnings.
py::dict PhonesOf(const std::string& name, const Tables& tables, const std::vector<UnusableSymbolReport>& unusable,
                  const std::vector<Finding>& warnings) {
    py::dict result;
    std::vector<std::string> symbols;
    std::vector<std::string> labels;
    for (PhoneName& phone : PhoneNames(tables)) {
        symbols.push_back(std::move(phone.symbol));
        labels.push_back(std::move(phone.label));
    }
    result["inventory_file"] = name;
    result["symbols"] = symbols;
    result["labels"] = labels;
    py::list records;
    for (const UnusableSymbolReport& report : unusable)
        records.append(py::make_tuple(report.symbol, report.place.fileName, report.place.line, report.place.column,
                                      report.reason));
    result["unusable"] = records;
    result["warnings"] = FindingRecords(warnings);
    return result;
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

// A chart and its diacritic table, loaded once for any number of inventories.
class Chart {
public:
    Chart(const std::string& chart, const std::optional<std::string>& features,
          const std::optional<std::string>& diacritics, const std::string& packageFolder) {
        UnattendedPerson person(packageFolder);
        loaded_ = LoadTables(Chosen(chart, features, diacritics, packageFolder), person, kOptionNames);
    }

    py::dict Calculate(const Inventory& inventory, std::size_t maxClasses) const {
        InventoryReading reading = ReadInventory(loaded_.tables, InputOf(inventory));
        std::atomic<bool> cancel{false};
        std::optional<Computation> computation;
        std::optional<PairMatrix> pairs;
        RunInterruptibly(
            [&] {
                ComputeOptions options;
                options.maxClasses = maxClasses;
                options.cancel = &cancel;
                computation.emplace(Compute(std::move(reading), options));
                pairs.emplace(computation->tables, computation->calc);
            },
            cancel);

        py::dict result =
            PhonesOf(computation->name, computation->tables, computation->unusable, computation->warnings);
        py::list classes;
        for (const ClassEntry& entry : ListClasses(computation->calc))
            classes.append(py::make_tuple(py::tuple(py::cast(entry.values)), py::tuple(py::cast(entry.members))));
        result["classes"] = classes;
        result["shared"] = SquareArray<std::int32_t>(*pairs, [&](int i, int j) { return pairs->Shared(i, j); });
        result["total"] = SquareArray<std::int32_t>(*pairs, [&](int i, int j) { return pairs->Total(i, j); });
        result["similarity"] = SquareArray<float>(*pairs, [&](int i, int j) { return pairs->Ratio(i, j); });
        return result;
    }

    py::dict Features(const Inventory& inventory) const {
        const InventoryReading reading = ReadInventory(loaded_.tables, InputOf(inventory));
        const Tables& tables = reading.tables;
        py::dict result = PhonesOf(reading.name, tables, reading.unusable, reading.warnings);
        result["feature_names"] = FeatureNames();
        py::array_t<std::int8_t> values(
            {static_cast<py::ssize_t>(tables.NumPhones()), static_cast<py::ssize_t>(tables.NumFeatures())});
        auto cells = values.mutable_unchecked<2>();
        for (int p = 1; p <= tables.NumPhones(); ++p) {
            const std::vector<int> bundle = FeatureBundle(tables, tables.Phone(p));
            for (int f = 1; f <= tables.NumFeatures(); ++f)
                cells(p - 1, f - 1) = static_cast<std::int8_t>(bundle[static_cast<std::size_t>(f)]);
        }
        result["values"] = values;
        return result;
    }

    std::vector<std::string> FeatureNames() const {
        return {loaded_.tables.FeatureNames.begin() + 1, loaded_.tables.FeatureNames.end()};
    }
    std::string FeaturesFile() const { return loaded_.chosen.features.source.name; }
    std::string DiacriticsFile() const { return loaded_.chosen.diacritics.source.name; }

private:
    LoadedTables loaded_;
};

// The findings `tarnwick check` prints, in its order, as tuples (file, line,
// column, message, severity); raises FileError for an inventory that can't be read.
py::list Check(const std::string& chart, const std::optional<std::string>& features,
               const std::optional<std::string>& diacritics, const std::vector<std::string>& inventories,
               const std::string& packageFolder, bool verbose) {
    std::vector<InputSource> sources;
    for (const std::string& path : inventories)
        sources.push_back(InputSource::File(path));
    UnattendedPerson person(packageFolder);
    const LintReport report =
        Lint(Chosen(chart, features, diacritics, packageFolder), sources, person, {verbose}, kOptionNames);
    py::list records;
    for (const LintItem& item : report.items) {
        if (item.error)
            throw *item.error;
        if (item.finding)
            records.append(FindingRecord(*item.finding));
    }
    return records;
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
    module.attr("DEFAULT_CHART") = kDefaultChart;
    module.attr("DEFAULT_MAX_CLASSES") = kDefaultMaxClasses;
    py::register_exception_translator(TranslateFileError);

    module.def("bundled_chart_names", &BundledChartNames, "The names chart= may give.");

    py::class_<Chart>(module, "Chart", "A feature chart and its diacritic table, loaded once.")
        .def(py::init<const std::string&, const std::optional<std::string>&, const std::optional<std::string>&,
                      const std::string&>(),
             py::arg("chart"), py::arg("features"), py::arg("diacritics"), py::arg("package_folder"),
             "Loads the named bundled chart, or the files given; raises FileError when one is missing, unreadable, "
             "cut short, or made for another chart.")
        .def("calc", &Chart::Calculate, py::arg("inventory"), py::arg("max_classes"),
             "Searches the natural classes of the inventory (a path, or a list of symbols) and counts them for "
             "every pair of phones; returns a dict of plain values and arrays. Ctrl-C stops the search.")
        .def("features", &Chart::Features, py::arg("inventory"),
             "Every phone's feature values after its diacritics' effects; returns a dict with an int8 array.")
        .def_property_readonly("feature_names", &Chart::FeatureNames, "The chart's features, in order.")
        .def_property_readonly("features_file", &Chart::FeaturesFile, "The feature chart read.")
        .def_property_readonly("diacritics_file", &Chart::DiacriticsFile, "The diacritic table read.");

    module.def("check", &Check, py::arg("chart"), py::arg("features"), py::arg("diacritics"), py::arg("inventories"),
               py::arg("package_folder"), py::arg("verbose"),
               "Checks the chart, the table and the inventories without computing; returns the findings in the "
               "command line's order as tuples (file, line, column, message, severity).");
}
