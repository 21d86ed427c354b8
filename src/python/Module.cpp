// The extension tarnwick._core: the core's API — tables loaded once as a
// Chart, inventories computed against it one at a time or many at once, their
// lean results and the exports they write, feature values, the check — over
// the conversions to Python values in Conversions.h. The package's Python
// files shape the results.
#include "Conversions.h"
#include "RunInterruptibly.h"
#include "api/Chart.h"
#include "api/UnattendedPerson.h"
#include "base/FileError.h"
#include "calc/ClassSearch.h"
#include "corpus/CorpusDatabase.h"
#include "exports/Exports.h"
#include "tables/TablePlaces.h"

#include <pybind11/functional.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <atomic>
#include <exception>
#include <mutex>
#include <optional>
#include <tuple>

namespace tarnwick::python {
namespace {

// How messages name the options of the package's functions.
const TableOptionNames kOptionNames{"features=", "diacritics=", ""};

// A features or diacritics path given becomes a file source. One left out stays nullopt, and
// ChooseTables takes that table from the named chart in the places under packageFolder.
ChosenTables Chosen(const std::string& chart, const std::optional<std::string>& features,
                    const std::optional<std::string>& diacritics, const std::string& packageFolder) {
    const auto file = [](const std::optional<std::string>& path) {
        return path ? std::optional(InputSource::File(*path)) : std::nullopt;
    };
    return ChooseTables({chart, file(features), file(diacritics)}, TablePlaces(packageFolder));
}

// The output keeps the input order, which the results and the RunNames lists rely on, since both
// are indexed the same way.
std::vector<InventoryInput> InputsOf(const std::vector<InventoryArg>& inventories) {
    std::vector<InventoryInput> inputs;
    inputs.reserve(inventories.size());
    for (const InventoryArg& inventory : inventories)
        inputs.push_back(InputOf(inventory));
    return inputs;
}

// The core's Chart, with the folder the package's unattended person looks in.
struct BoundChart {
    // The loaded tables, shared by every computation, look-up and check that goes through this
    // object.
    Chart chart;
    // Kept so later calls can build an UnattendedPerson that looks in the same folder the tables
    // were chosen from.
    std::string packageFolder;
};

// The person lives only for the load; each later check builds its own from packageFolder.
BoundChart LoadChart(const std::string& chart, const std::optional<std::string>& features,
                     const std::optional<std::string>& diacritics, const std::string& packageFolder) {
    UnattendedPerson person(packageFolder);
    return {Chart(Chosen(chart, features, diacritics, packageFolder), person, kOptionNames), packageFolder};
}

// A table's text as read, and the name messages give it.
using TableText = std::tuple<std::string, py::bytes>;

// Tables given as texts (a chart saved with a result), the others the bundled chart's.
BoundChart LoadChartTexts(const std::string& chart, const std::optional<TableText>& features,
                          const std::optional<TableText>& diacritics, const std::string& packageFolder) {
    // Element 0 is the name messages use; element 1's bytes are copied byte for byte into the
    // text. A table not given stays nullopt, so the bundled chart's is used.
    const auto text = [](const std::optional<TableText>& table) -> std::optional<InputSource> {
        if (!table)
            return std::nullopt;
        return InputSource::Text(std::string(std::get<1>(*table)), std::get<0>(*table));
    };
    UnattendedPerson person(packageFolder);
    const ChosenTables chosen = ChooseTables({chart, text(features), text(diacritics)}, TablePlaces(packageFolder));
    return {Chart(chosen, person, kOptionNames), packageFolder};
}

// threads: for the inventory's search and counts; 0 for the core's default.
py::tuple Calculate(const BoundChart& bound, const InventoryArg& inventory, std::size_t maxClasses, unsigned threads) {
    // The inventory is converted before the run, so a malformed argument fails before any work
    // starts.
    const InventoryInput input = InputOf(inventory);
    std::atomic<bool> cancel{false};
    RunControl control;
    control.maxClasses = maxClasses;
    // threads = 0 asks DefaultThreads for one job's share; any other value is used as given, cast
    // to int.
    control.threads = static_cast<int>(threads > 0 ? threads : DefaultThreads(1));
    control.cancel = &cancel;
    InventoryOutcome outcome;
    // The same flag is given to RunInterruptibly and, through control.cancel, to the computation.
    // outcome keeps its default value unless TryCompute returns.
    RunInterruptibly([&] { outcome = bound.chart.TryCompute(input, control); }, cancel);
    return OutcomeRecord(std::move(outcome));
}

// How the run names each inventory, and the file it was read from ("" for
// another), for the records.
struct RunNames {
    // The run's name of each inventory, indexed like the inventories.
    std::vector<std::string> names;
    // The file each inventory came from, indexed like the inventories, "" when it came from none.
    std::vector<std::string> files;
    // Borrowed and not owned; the RunNames binding's keep_alive holds the Python Catalogue for as
    // long as this is alive.
    const InventoryCatalogue* catalogue = nullptr;
};

// progress(done, total) is called on this thread now and then, and once at the end.
py::list CalculateMany(const BoundChart& bound, const std::vector<InventoryArg>& inventories, unsigned jobs,
                       std::size_t maxClasses, bool stopAtFailure,
                       const std::function<void(std::size_t, std::size_t)>& progress, const RunNames& named,
                       unsigned threads) {
    const std::vector<InventoryInput> inputs = InputsOf(inventories);
    std::atomic<bool> cancel{false};
    // Counted up by the finished callback and read by the progress lambda, so it is atomic.
    std::atomic<std::size_t> done{0};
    // The last count handed to progress; it is only touched on this thread.
    std::size_t told = 0;
    ManyOptions options;
    options.jobs = jobs;
    // With threads = 0, DefaultThreads divides by the number of jobs, so jobs and threads per job
    // are chosen together.
    options.threads = static_cast<int>(threads > 0 ? threads : DefaultThreads(jobs));
    options.maxClasses = maxClasses;
    options.cancel = &cancel;
    options.stopAtFailure = stopAtFailure;
    // The outcome index and the outcome itself are ignored here; only the count matters to
    // progress.
    options.finished = [&](std::size_t, const InventoryOutcome&) { ++done; };
    std::vector<InventoryOutcome> outcomes;
    RunInterruptibly([&] { outcomes = bound.chart.ComputeMany(inputs, options); }, cancel,
                     [&] {
                         // progress is skipped when it is empty or when nothing finished since the
                         // last call. told is set to the count as that count is passed, so each
                         // count is reported at most once.
                         if (progress && done != told)
                             progress(told = done, inputs.size());
                     });
    py::list records;
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        // names[i] and files[i] are read by index without a check, so both lists must hold an
        // entry for every outcome.
        const RecordTuple record =
            TupleOf(RecordInventory(outcomes[i], named.names[i], named.files[i], named.catalogue));
        // Tuple concatenation adds the record to the four-field outcome, giving five fields per
        // inventory.
        records.append(OutcomeRecord(std::move(outcomes[i])) + py::make_tuple(record));
    }
    return records;
}

// Each result's rows into the database at path, as one run; jobs at a time.
// Ctrl-C stops it, and the file is left as it was.
void WriteDatabase(const std::string& path, const RunTuple& run, const std::vector<RecordTuple>& records,
                   const std::vector<const Result*>& results, unsigned jobs) {
    // Rows and results are paired by index, so unequal lengths are refused before anything is
    // converted or written.
    if (records.size() != results.size())
        throw py::value_error("a record for each result");
    std::vector<InventoryRecord> rows;
    for (const RecordTuple& record : records)
        rows.push_back(RecordOf(record));
    std::atomic<bool> cancel{false};
    // WriteCorpusRun receives the same cancel flag RunInterruptibly sets, so an interrupt reaches
    // the write itself.
    RunInterruptibly([&] { WriteCorpusRun(path, RunOf(run), rows, results, jobs, cancel); }, cancel);
}

// The check reuses the loaded Chart, so the tables are not read again; only the inventories are.
py::list CheckWith(const BoundChart& bound, const std::vector<InventoryArg>& inventories, bool verbose) {
    UnattendedPerson person(bound.packageFolder);
    return LintRecords(bound.chart.Check(InputsOf(inventories), person, {verbose}, kOptionNames));
}

// The row an id names; the package checks ids first, so this is its last word.
const Export& ExportNamed(const std::string& id) {
    // FindExport signals an unknown id with a null pointer, which is turned into ValueError here.
    if (const Export* row = FindExport(id))
        return *row;
    throw py::value_error("no export '" + id + "'");
}

PhoneOrder OrderOf(bool cluster) {
    return cluster ? PhoneOrder::Clustered : PhoneOrder::Inventory;
}

// The GIL is released only while the export is written to the in-memory sink. The bytes object is
// built after the scope ends, since that needs the GIL again.
py::bytes WrittenBytes(const Result& result, const std::string& id, bool cluster) {
    const Export& row = ExportNamed(id);
    StringSink out;
    {
        const py::gil_scoped_release released;
        result.Write(row, out, {}, OrderOf(cluster));
    }
    return py::bytes(out.Text());
}

// A name the look-up doesn't find, as Python's KeyError: it is what a person
// typed, not a file.
template <typename LookUp> auto LookedUp(LookUp lookUp) {
    try {
        return lookUp();
    } catch (const FileError& error) {
        if (error.Kind() != ErrorKind::BadFileName)
            throw;
        throw py::key_error(error.Detail());
    }
}

py::list PhonesWith(const Result& result, const std::vector<std::string>& values) {
    // The value names are resolved first, so a bad value raises KeyError before any phone is
    // picked.
    return PhoneIndices(LookedUp([&] { return PhonesPickedOut(result, ValuesNamed(result, values)); }));
}

// The first phone so named: a phone listed twice has one similarity with every other.
int FirstNamed(const Result& result, const std::string& name) {
    // The number from 1 is returned as the core gives it, not shifted, because Ratio below takes
    // numbers from 1.
    return LookedUp([&] { return PhonesNamed(result, {name}); }).front();
}

double Similarity(const Result& result, const std::string& a, const std::string& b) {
    // Both names are looked up before Ratio is read; the first unknown name raises KeyError.
    return result.Ratio(FirstNamed(result, a), FirstNamed(result, b));
}

py::tuple Described(const Result& result, const std::vector<std::string>& phones) {
    // Both the name look-up and the description run inside LookedUp, so a bad name from either
    // becomes KeyError.
    return DescriptionRecord(result, LookedUp([&] { return DescribePhones(result, PhonesNamed(result, phones)); }));
}

// Without a Chart: tables that don't load are checked too.
py::list Check(const std::string& chart, const std::optional<std::string>& features,
               const std::optional<std::string>& diacritics, const std::vector<InventoryArg>& inventories,
               const std::string& packageFolder, bool verbose) {
    // A person is built per call from packageFolder, the same way LoadChart builds one.
    UnattendedPerson person(packageFolder);
    return LintRecords(LintInputs(Chosen(chart, features, diacritics, packageFolder), InputsOf(inventories), person,
                                  {verbose}, kOptionNames));
}

py::tuple ReadSymbols(const InventoryArg& inventory) {
    // Reads the symbols only, without any tables, and returns the name messages give the inventory
    // along with each symbol's place.
    const InventoryRecords records = ReadInventoryRecords(InputOf(inventory));
    return py::make_tuple(records.fileName, SymbolRecords(records));
}

} // namespace
} // namespace tarnwick::python

// Everything below runs once, when Python imports tarnwick._core.
PYBIND11_MODULE(_core, module) {
    using namespace tarnwick;
    using namespace tarnwick::python;
    module.doc() = "The compiled part of tarnwick: use the functions of the package tarnwick instead.";
    module.attr("__version__") = TARNWICK_VERSION;
    module.attr("DEFAULT_CHART") = kDefaultChart;
    module.attr("DEFAULT_MAX_CLASSES") = kDefaultMaxClasses;
    // Exposes the core's own check of the max-classes setting, so the package reports the same
    // message the command line would.
    module.def("max_classes_problem", &MaxClassesProblem, py::arg("value"), py::arg("name"),
               "What is wrong with value (NaN for no number) as the most classes, named as name; empty when nothing.");
    module.def("default_jobs", &DefaultJobs, "Inventories computed at once when jobs= is not given: one per core.");
    // The numbers are computed at import, before the translator that raises FileError is
    // registered.
    module.attr("ERROR_NUMBERS") = ErrorNumbers();
    // From here on, a FileError escaping any bound function is raised as the exception PythonError
    // builds.
    py::register_exception_translator(TranslateFileError);

    module.def("bundled_chart_names", &BundledChartNames, "The names chart= may give.");

    // A Result is owned by its Python object; Chart.calc, calc_many and restore return them.
    py::class_<Result>(module, "Computed",
                       "A computed inventory, kept in the core; phones and classes numbered from 0.")
        .def_readonly("name", &Result::name)
        .def_property_readonly("symbols", &PhoneSymbols)
        .def_property_readonly("labels", &PhoneLabels)
        .def_property_readonly("unusable", [](const Result& r) { return UnusableRecords(r.unusable); })
        .def_property_readonly("warnings", [](const Result& r) { return FindingRecords(r.warnings); })
        .def_readonly("value_names", &Result::valueNames)
        .def_property_readonly("class_count", &Result::NumClasses)
        .def_property_readonly("phone_count", &Result::NumPhones)
        .def("shared", &SharedArray, "int32, phones by phones")
        .def("total", &TotalArray, "int32, phones by phones")
        .def("similarity", &RatioArray, "float64, phones by phones")
        .def("pair_columns", &PairColumns, py::arg("both_directions"),
             "The pairs' shared, total (int64) and similarity (float64), i < j row by row, or every i != j.")
        .def(
            "class_rows", [](const Result& r) { return ClassArrays(RowsOf(r.Classes())); },
            "The classes as int32 arrays: sizes, values, member_counts, members.")
        .def(
            "class_at", [](const Result& r, int index) { return ClassRecord(r, index + 1); }, py::arg("index"),
            "One class: (value names, member indices).")
        .def(
            "phones_named",
            [](const Result& r, const std::vector<std::string>& names) {
                // The numbers from 1 that PhonesNamed returns are shifted to 0 for Python, and an
                // unknown name becomes KeyError.
                return PhoneIndices(LookedUp([&] { return PhonesNamed(r, names); }));
            },
            py::arg("names"),
            "The phones so named (symbol as written, else label, in any canonically equivalent spelling), from 0; "
            "KeyError for a name no phone has.")
        .def("sim", &Similarity, py::arg("a"), py::arg("b"),
             "The similarity of the first phones so named; KeyError for a name no phone has.")
        .def("phones_with", &PhonesWith, py::arg("values"),
             "The phones (from 0) having every one of the feature values, named as the report names them ('+voice', "
             "U+2212 taken for '-'); KeyError for a value the chart has not.")
        .def("describe", &Described, py::arg("phones"),
             "The look-up of the phones named: (phones, natural, class, members, definitions, added), phones and "
             "class from 0; KeyError for a name no phone has.")
        .def(
            "to_bytes",
            [](const Result& r) {
                std::string bytes;
                {
                    // Serialising the result needs no Python objects, so other threads may run
                    // while it happens.
                    const py::gil_scoped_release released;
                    bytes = r.Bytes();
                }
                // Built after the guard's scope has ended, with the GIL held again.
                return py::bytes(bytes);
            },
            "The result as bytes, all but the chart's tables, for the chart's restore.")
        .def("write", &WrittenBytes, py::arg("export"), py::arg("cluster"),
             "The export's bytes, as the command line writes its file; cluster orders a picture's phones by "
             "clustering, as --cluster does.")
        .def(
            "save",
            [](const Result& r, const std::string& id, const std::string& path, bool cluster) {
                // call_guard releases the GIL for this whole lambda, including the export look-up.
                r.Save(ExportNamed(id), path, OrderOf(cluster));
            },
            py::arg("export"), py::arg("path"), py::arg("cluster"), py::call_guard<py::gil_scoped_release>(),
            "Writes the export to the file at path, replacing an earlier one only once complete.")
        .def(
            "save_in",
            [](const Result& r, const std::string& id, const std::string& folder, bool cluster) {
                // The path SaveIn returns is converted to Python only after the call guard has
                // reacquired the GIL.
                return r.SaveIn(ExportNamed(id), folder, OrderOf(cluster));
            },
            py::arg("export"), py::arg("folder"), py::arg("cluster"), py::call_guard<py::gil_scoped_release>(),
            "Writes the export into the folder (made when missing) under the command line's name; returns the "
            "path.");

    // The Catalogue wraps the core's InventoryCatalogue; RunNames keeps a pointer to it.
    py::class_<InventoryCatalogue>(module, "Catalogue",
                                   "The table `tarnwick import phoible` writes beside the inventories it makes.")
        .def(py::init(&ReadInventoryCatalogue), py::arg("path"),
             "Reads the catalogue; raises FileError when it can't be read or has no file column.")
        .def("__len__", [](const InventoryCatalogue& catalogue) { return catalogue.entries.size(); });
    module.def(
        "inventory_name",
        [](const std::string& file, const InventoryCatalogue* catalogue, const std::string& naming) {
            // An unknown naming is refused with the accepted choices listed, before any name is
            // looked up.
            const std::optional<InventoryNaming> by = InventoryNamingNamed(naming);
            if (!by)
                throw py::value_error("name_by= is " + InventoryNamingChoices() + ", not '" + naming + "'");
            // catalogue may be None, which pybind11 passes as a null pointer.
            return InventoryName(file, catalogue, *by);
        },
        py::arg("file"), py::arg("catalogue"), py::arg("naming"),
        "The inventory's name in a corpus run: the catalogue's field the naming names (file, id, glottocode, "
        "language), else the file's name less its folder and .inv.");
    // Built on the Python side once and handed to every calc_many call of a run.
    py::class_<RunNames>(module, "RunNames", "How a run names its inventories, and their files.")
        .def(py::init([](std::vector<std::string> names, std::vector<std::string> files,
                         const InventoryCatalogue* catalogue) {
                 // keep_alive<1, 4> counts self as argument 1, so argument 4 is catalogue: the
                 // Catalogue object stays alive as long as this RunNames, which holds its pointer.
                 return RunNames{std::move(names), std::move(files), catalogue};
             }),
             py::arg("names"), py::arg("files"), py::arg("catalogue"), py::keep_alive<1, 4>());
    // The column names split from kRunColumns, the same string RunTableRow's order is checked
    // against.
    module.attr("RUN_COLUMNS") = RunColumns();
    module.def(
        "run_table_row",
        [](const RunTuple& run, const RecordTuple& record) { return RunTableRow(RunOf(run), RecordOf(record)); },
        py::arg("run"), py::arg("record"), "The run table's row of an inventory's record, as RUN_COLUMNS orders it.");
    // Each record must pair with the result at the same index; WriteDatabase refuses lists of
    // unequal length.
    module.def("write_database", &WriteDatabase, py::arg("path"), py::arg("run"), py::arg("records"),
               py::arg("results"), py::arg("jobs"),
               "Writes the results with their records into the corpus database at path as one run, jobs at a "
               "time; raises FileError. Ctrl-C stops it, leaving the file as it was.");

    // A Python Chart owns its BoundChart, and with it the loaded tables and the package folder.
    py::class_<BoundChart>(module, "Chart", "A feature chart and its diacritic table, loaded once.")
        .def(py::init(&LoadChart), py::arg("chart"), py::arg("features"), py::arg("diacritics"),
             py::arg("package_folder"),
             "Loads the named bundled chart, or the files given; raises FileError when one is missing, unreadable, "
             "cut short, or made for another chart.")
        .def_static("from_texts", &LoadChartTexts, py::arg("chart"), py::arg("features"), py::arg("diacritics"),
                    py::arg("package_folder"),
                    "Loads tables given as (name, text), the others the named bundled chart's; raises FileError as "
                    "the constructor does.")
        .def(
            "restore",
            [](const BoundChart& bound, const std::string& bytes) {
                // The guard ends before pybind11 converts the returned Result, so the GIL is held
                // again for that conversion.
                const py::gil_scoped_release released;
                return bound.chart.Restore(bytes);
            },
            py::arg("bytes"),
            "A result saved by to_bytes, sharing these tables; raises FileError for bytes that are no saved result "
            "or were saved against other tables.")
        .def_property_readonly(
            "chart_name", [](const BoundChart& bound) { return bound.chart.Chosen().chart; },
            "The bundled chart the tables not given were taken from.")
        .def_property_readonly(
            "features_bundled", [](const BoundChart& bound) { return bound.chart.Chosen().features.Bundled(); },
            "Whether the feature chart is the bundled chart's.")
        .def_property_readonly(
            "diacritics_bundled", [](const BoundChart& bound) { return bound.chart.Chosen().diacritics.Bundled(); },
            "Whether the diacritic table is the bundled chart's.")
        .def("calc", &Calculate, py::arg("inventory"), py::arg("max_classes"), py::arg("threads"),
             "Reads and computes one inventory; returns (failure, message, Computed, error). Ctrl-C stops it.")
        .def("calc_many", &CalculateMany, py::arg("inventories"), py::arg("jobs"), py::arg("max_classes"),
             py::arg("stop_at_failure"), py::arg("progress"), py::arg("names"), py::arg("threads"),
             "Computes the inventories, jobs at a time, without the GIL; returns a (failure, message, Computed, "
             "error, record) per inventory, in order, the record named as names says. progress(done, total) is "
             "called now and then; Ctrl-C stops them all.")
        .def(
            "record_run", [](const BoundChart& bound) { return TupleOf(RecordRun(bound.chart, "Python")); },
            "The run's record: the tables' files and checksums, the version, the time; raises FileError when a "
            "table's file can no longer be read.")
        .def(
            "features",
            [](const BoundChart& bound, const InventoryArg& inventory) {
                // Reads the inventory with these tables and returns every phone's values; no
                // classes are computed.
                return FeatureValues(bound.chart.Features(InputOf(inventory)));
            },
            py::arg("inventory"),
            "Every phone's feature values after its diacritics' effects; returns a dict with an int8 array.")
        .def("check", &CheckWith, py::arg("inventories"), py::arg("verbose"),
             "The findings of `tarnwick check` for these tables and inventories.")
        .def_property_readonly(
            "feature_names", [](const BoundChart& bound) { return bound.chart.FeatureNames(); },
            "The chart's features, in order.")
        .def_property_readonly(
            "features_file", [](const BoundChart& bound) { return bound.chart.Chosen().features.source.name; },
            "The feature chart read.")
        .def_property_readonly(
            "diacritics_file", [](const BoundChart& bound) { return bound.chart.Chosen().diacritics.source.name; },
            "The diacritic table read.")
        .def_property_readonly(
            "warnings", [](const BoundChart& bound) { return FindingRecords(bound.chart.Warnings()); },
            "Value fields of the tables that store nothing.");

    // The rows come from the core's export table, so Python sees the same ids the command line
    // does.
    module.def("export_rows", &ExportRows,
               "Every export, in the command line's order, as (id, flag, extension, media_type, columns, clustered, "
               "picture, contents); the class report and the similarity table have no flag.");
    module.def(
        "export_for_file",
        [](const std::string& name) -> std::optional<std::string> {
            // A file name that no extension ends gives a null pointer, which becomes None.
            const Export* row = ExportForFile(name);
            return row ? std::optional(std::string(row->id)) : std::nullopt;
        },
        py::arg("name"), "The id of the export whose extension ends the file name (the longest), or None.");

    // Unlike Chart.check, this loads nothing first, so it also reports tables that would fail to
    // load.
    module.def("check", &Check, py::arg("chart"), py::arg("features"), py::arg("diacritics"), py::arg("inventories"),
               py::arg("package_folder"), py::arg("verbose"),
               "Checks the chart, the table and the inventories without computing; returns the findings in the "
               "command line's order as tuples (file, line, column, message, severity).");
    // The name messages give the inventory, and its symbols read without any tables, each with its
    // line and column.
    module.def("read_inventory", &ReadSymbols, py::arg("inventory"),
               "The inventory's name and its symbols as (symbol, line, column), as calc reads them.");
}
