// The WebAssembly module of the browser page: the core's API — tables loaded
// once as a Chart, an inventory computed against it into a Run, the
// natural-class look-up — handing plain JavaScript values, typed arrays and
// file bytes to the page's worker.
#include "api/Compute.h"
#include "api/Describe.h"
#include "api/LoadTables.h"
#include "api/UnattendedPerson.h"
#include "base/FileError.h"
#include "calc/ClassListing.h"
#include "calc/PairMatrix.h"
#include "calc/RunCalculation.h"
#include "calc/SetBits.h"
#include "calc/Similarities.h"
#include "exports/Exports.h"
#include "phonecodes/FeatureBundle.h"
#include "phonecodes/PhoneNames.h"
#include "tables/TablePlaces.h"
#include "text/TextCodec.h"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <cmath>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarnwick::web {
namespace {

using emscripten::val;

// Where the module's file system holds the bundled charts.
constexpr const char* kTablesFolder = "/tarnwick";

// How messages name what the page lets a person give.
const TableOptionNames kOptionNames{"your own feature chart", "your own diacritic table", ""};

// The core's error as a JavaScript object the worker passes on: message,
// file, line, column, number and kind.
[[noreturn]] void ThrowToPage(const FileError& error) {
    val thrown = val::object();
    thrown.set("message", std::string(error.what()));
    thrown.set("detail", error.Detail());
    thrown.set("file", error.FileName());
    thrown.set("line", error.Line());
    thrown.set("column", error.Column());
    thrown.set("number", error.Number());
    thrown.set("kind", std::string(ErrorKindName(error.Kind())));
    thrown.throw_();
}

[[noreturn]] void ThrowToPage(const std::exception& error) {
    val thrown = val::object();
    thrown.set("message", std::string(error.what()));
    thrown.set("number", 0);
    thrown.throw_();
}

// Runs the call, handing a failure to the page as a thrown object.
template <typename Call> auto Guarded(Call call) -> decltype(call()) {
    try {
        return call();
    } catch (const FileError& error) {
        ThrowToPage(error);
    } catch (const std::exception& error) {
        ThrowToPage(error);
    }
}

// A source of text from the page: {name, text}, the text a string (UTF-8) or
// the bytes of a file; null for none.
std::optional<InputSource> SourceOf(const val& given) {
    if (given.isNull() || given.isUndefined())
        return std::nullopt;
    return InputSource::Text(given["text"].as<std::string>(), given["name"].as<std::string>());
}

val Bytes(const std::string& bytes) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(), reinterpret_cast<const unsigned char*>(bytes.data())));
}

template <typename T> val TypedArray(const char* type, const std::vector<T>& values) {
    return val::global(type).new_(emscripten::typed_memory_view(values.size(), values.data()));
}

template <typename T> val Array(const std::vector<T>& values) {
    val array = val::array();
    for (std::size_t i = 0; i < values.size(); ++i)
        array.set(i, values[i]);
    return array;
}

val FindingObject(const Finding& finding) {
    val object = val::object();
    object.set("file", finding.file);
    object.set("line", finding.line);
    object.set("column", finding.column);
    object.set("message", finding.message);
    return object;
}

val Findings(const std::vector<Finding>& findings) {
    val array = val::array();
    for (std::size_t i = 0; i < findings.size(); ++i)
        array.set(i, FindingObject(findings[i]));
    return array;
}

// [{symbol, quoted, file, line, column, reason}]: the symbols left out.
val UnusableList(const std::vector<UnusableSymbolReport>& unusable) {
    val array = val::array();
    for (std::size_t i = 0; i < unusable.size(); ++i) {
        const UnusableSymbolReport& report = unusable[i];
        val object = val::object();
        object.set("symbol", report.symbol);
        object.set("quoted", QuotedForMessage(report.symbol));
        object.set("file", report.place.fileName);
        object.set("line", report.place.line);
        object.set("column", report.place.column);
        object.set("reason", report.reason);
        array.set(i, object);
    }
    return array;
}

// A finished computation and its report and table, kept in the worker for
// the exports and the look-up.
class Run {
public:
    Run(Computation computation, std::string report, std::string table)
        : run_(std::move(computation)), report_(std::move(report)), table_(std::move(table)) {}

    std::string Name() const { return run_.name; }
    int Phones() const { return run_.tables.NumPhones(); }
    int Classes() const { return run_.calc.NumClasses(); }
    int Skippables() const { return run_.calc.NumSkippables(); }

    // [{symbol, label}] in inventory order.
    val PhoneList() const {
        val array = val::array();
        const std::vector<PhoneName> names = PhoneNames(run_.tables);
        for (std::size_t i = 0; i < names.size(); ++i) {
            val phone = val::object();
            phone.set("symbol", names[i].symbol);
            phone.set("label", names[i].label);
            array.set(i, phone);
        }
        return array;
    }

    val Unusable() const { return UnusableList(run_.unusable); }

    val Warnings() const { return Findings(run_.warnings); }

    val Report() const { return Bytes(report_); }
    val Table() const { return Bytes(table_); }
    std::string FileName(const std::string& extension) const {
        return Guarded([&] { return OutputName(run_.name, extension); });
    }

    // The export of the row with this extension, as `tarnwick calc` writes it
    // (in clustered order where --cluster applies and `clustered` is set).
    val Export(const std::string& extension, bool clustered) const {
        return Guarded([&] {
            for (const tarnwick::Export& row : kExports)
                if (row.extension == extension) {
                    StringSink out;
                    row.write(Source(row.clustered && clustered), out);
                    return Bytes(out.Text());
                }
            throw FileError(ErrorKind::BadFileName, extension, 0, "no export writes " + extension + " files");
        });
    }

    // The value names, "+voice" ..., numbered from 1 as the search numbers them (slot 0 empty).
    val ValueNames() const {
        std::vector<std::string> names{""};
        for (int k = 1; k <= run_.calc.NumValues(); ++k)
            names.push_back(run_.calc.Value(k).Name);
        return Array(names);
    }

    // The classes, packed: their values and members (phones from 1) one
    // after the other, with where each class's begin (one more entry than classes).
    val ClassTable() const {
        std::vector<int> values;
        std::vector<int> valueStarts{0};
        std::vector<int> members;
        std::vector<int> memberStarts{0};
        const Calc& calc = run_.calc;
        for (int c = 1; c <= calc.NumClasses(); ++c) {
            const auto classValues = calc.Classes.Values(c);
            values.insert(values.end(), classValues.begin(), classValues.end());
            valueStarts.push_back(static_cast<int>(values.size()));
            for (const std::size_t p : SetBits(calc.Classes.Members(c)))
                members.push_back(static_cast<int>(p) + 1);
            memberStarts.push_back(static_cast<int>(members.size()));
        }
        val table = val::object();
        table.set("values", TypedArray("Int32Array", values));
        table.set("valueStarts", TypedArray("Int32Array", valueStarts));
        table.set("members", TypedArray("Int32Array", members));
        table.set("memberStarts", TypedArray("Int32Array", memberStarts));
        return table;
    }

    // The classes (numbered from 1) the desktop program's filter keeps: "all",
    // "holding" the first phone, or of the two phones (numbered from 1)
    // "both", "one" or "neither".
    val Kept(const std::string& filter, int first, int second) const {
        if (listed_.empty())
            listed_ = ListClasses(run_.calc);
        std::vector<int> kept;
        for (const ClassEntry& entry : listed_) {
            const bool keeps = filter == "all"       ? true
                               : filter == "holding" ? Holds(entry, first)
                               : filter == "both"    ? Keeps(entry, first, second, PairFilter::Both)
                               : filter == "one"     ? Keeps(entry, first, second, PairFilter::One)
                                                     : Keeps(entry, first, second, PairFilter::Neither);
            if (keeps)
                kept.push_back(entry.number);
        }
        return TypedArray("Int32Array", kept);
    }

    // Every pair's counts, phones × phones row by row: {shared, total}.
    val PairCounts() const {
        const PairMatrix pairs(run_.tables, run_.calc);
        const auto n = static_cast<std::size_t>(pairs.Size());
        std::vector<int> shared(n * n);
        std::vector<int> total(n * n);
        for (int i = 1; i <= pairs.Size(); ++i)
            for (int j = 1; j <= pairs.Size(); ++j) {
                const std::size_t at = static_cast<std::size_t>(i - 1) * n + static_cast<std::size_t>(j - 1);
                shared[at] = pairs.Shared(i, j);
                total[at] = pairs.Total(i, j);
            }
        val counts = val::object();
        counts.set("shared", TypedArray("Int32Array", shared));
        counts.set("total", TypedArray("Int32Array", total));
        return counts;
    }

    // Each pair's similarity (i < j, row by row) as the exports write it: "0.5", "NaN".
    val PairRatios() const {
        const PairMatrix pairs(run_.tables, run_.calc);
        val array = val::array();
        unsigned index = 0;
        for (int i = 1; i <= pairs.Size(); ++i)
            for (int j = i + 1; j <= pairs.Size(); ++j)
                array.set(index++, FormatDoubleRatio(pairs.Shared(i, j), pairs.Total(i, j)));
        return array;
    }

    // {names, values}: the chart's features, and each phone's value of each
    // (+1, -1, 0) once its diacritics have had their effects, phone by phone.
    val Features() const {
        const Tables& tables = run_.tables;
        std::vector<std::string> names(tables.FeatureNames.begin() + 1, tables.FeatureNames.end());
        const std::vector<signed char> values = PhoneValueTable(tables);
        val features = val::object();
        features.set("names", Array(names));
        features.set("values", TypedArray("Int8Array", values));
        return features;
    }

    // The look-up of the phones (numbered from 1): {phones, natural, smallest:
    // {number, members, definitions: [[value numbers]]} or null, added}.
    val Describe(const val& phones) const {
        return Guarded([&] {
            const PhoneSetDescription description = DescribePhones(run_, emscripten::vecFromJSArray<int>(phones));
            val object = val::object();
            object.set("phones", Array(description.phones));
            object.set("natural", description.natural);
            object.set("added", Array(description.added));
            if (!description.smallest) {
                object.set("smallest", val::null());
                return object;
            }
            val smallest = val::object();
            smallest.set("number", description.smallest->number);
            smallest.set("members", Array(description.smallest->members));
            val definitions = val::array();
            for (std::size_t i = 0; i < description.smallest->definitions.size(); ++i)
                definitions.set(i, Array(description.smallest->definitions[i]));
            smallest.set("definitions", definitions);
            object.set("smallest", smallest);
            return object;
        });
    }

    // The phones (from 1) having every one of the values (numbered from 1).
    val PickedOut(const val& values) const {
        return Guarded([&] { return Array(PhonesPickedOut(run_, emscripten::vecFromJSArray<int>(values))); });
    }

private:
    ExportSource Source(bool clustered) const {
        return run_.Source(run_.name, clustered ? PhoneOrder::Clustered : PhoneOrder::Inventory);
    }

    Computation run_;
    std::string report_;
    std::string table_;
    mutable std::vector<ClassEntry> listed_; // listed when first filtered
};

// A feature chart and its diacritic table, loaded once for any number of inventories.
class Chart {
public:
    // chart: a bundled chart's name; features and diacritics: the person's own
    // tables ({name, text}) or null for the bundled chart's.
    Chart(const std::string& chart, const val& features, const val& diacritics) {
        Guarded([&] {
            UnattendedPerson person(kTablesFolder);
            const TableChoice choice{chart, SourceOf(features), SourceOf(diacritics)};
            loaded_ = LoadTables(ChooseTables(choice, {kTablesFolder}), person, kOptionNames);
            return 0;
        });
    }

    std::string FeaturesName() const { return loaded_.chosen.features.source.name; }
    std::string DiacriticsName() const { return loaded_.chosen.diacritics.source.name; }
    val Warnings() const { return Findings(loaded_.warnings); }

    // Reads and computes the inventory ({name, text}); progress(stage, size,
    // classes, pairsDone, pairsTotal) is called now and then. Throws the
    // error of an unreadable inventory, of one with no usable symbol, and of
    // a search that passes maxClasses.
    Run* Compute(const val& inventory, double maxClasses, const val& progress) const {
        return Guarded([&] {
            if (const std::string problem = MaxClassesProblem(maxClasses, "maxClasses"); !problem.empty())
                throw std::invalid_argument(problem);
            InventoryReading reading = ReadInventory(loaded_.tables, InventoryInput::From(*SourceOf(inventory)));
            if (const auto why = NothingUsable(reading)) {
                val thrown = val::object();
                thrown.set("message", NotComputed(reading.name, *why));
                thrown.set("file", reading.name);
                thrown.set("number", ErrorNumber(ErrorKind::InvalidFileFormat));
                thrown.set("kind", std::string(ErrorKindName(ErrorKind::InvalidFileFormat)));
                thrown.set("unusable", UnusableList(reading.unusable));
                thrown.set("warnings", Findings(reading.warnings));
                thrown.throw_();
            }
            const auto tell = [&](const Progress& p) {
                progress(static_cast<int>(p.stage), p.size, static_cast<double>(p.classes),
                         static_cast<double>(p.pairsDone), static_cast<double>(p.pairsTotal));
            };
            StringSink report;
            ComputeOptions options;
            options.report = &report;
            options.maxClasses = static_cast<std::size_t>(maxClasses);
            options.progress = tell;
            Computation computation = tarnwick::Compute(std::move(reading), options);
            StringSink table;
            const int classes = computation.calc.NumClasses();
            WriteSimilarities(computation.tables, computation.calc, table, [&](long long done, long long total) {
                tell({Progress::Stage::Table, 0, classes, done, total});
            });
            return new Run(std::move(computation), report.Text(), table.Text());
        });
    }

private:
    LoadedTables loaded_;
};

val BundledCharts() {
    return Array(BundledChartNames());
}

// What is wrong with the most classes as the page has them (a number, or the
// text of its field as typed), named as `name`; empty when nothing is.
std::string MaxClassesProblemOf(const val& value, const std::string& name) {
    if (value.isString())
        return ReadMaxClasses(value.as<std::string>(), name).problem;
    return MaxClassesProblem(value.isNumber() ? value.as<double>() : std::nan(""), name);
}

// The export rows: {flag, extension, what, contents, mediaType, clustered, picture}.
val ExportRows() {
    val array = val::array();
    for (std::size_t i = 0; i < kExports.size(); ++i) {
        const tarnwick::Export& row = kExports[i];
        val object = val::object();
        object.set("flag", std::string(row.flag));
        object.set("extension", std::string(row.extension));
        object.set("what", std::string(row.what));
        object.set("contents", std::string(row.contents));
        object.set("mediaType", std::string(row.mediaType));
        object.set("clustered", row.clustered);
        object.set("picture", row.picture);
        array.set(i, object);
    }
    return array;
}

} // namespace
} // namespace tarnwick::web

EMSCRIPTEN_BINDINGS(tarnwick) {
    using namespace emscripten;
    using namespace tarnwick::web;
    function("bundledCharts", &BundledCharts);
    function("exportRows", &ExportRows);
    constant("defaultChart", std::string(tarnwick::kDefaultChart));
    constant("defaultMaxClasses", static_cast<double>(tarnwick::kDefaultMaxClasses));
    constant("leastMaxClasses", static_cast<double>(tarnwick::kLeastMaxClasses));
    constant("greatestMaxClasses", static_cast<double>(tarnwick::kGreatestMaxClasses));
    function("maxClassesProblem", &MaxClassesProblemOf);

    class_<Chart>("Chart")
        .constructor<const std::string&, const val&, const val&>()
        .function("featuresName", &Chart::FeaturesName)
        .function("diacriticsName", &Chart::DiacriticsName)
        .function("warnings", &Chart::Warnings)
        .function("compute", &Chart::Compute, allow_raw_pointers());

    class_<Run>("Run")
        .function("name", &Run::Name)
        .function("phoneCount", &Run::Phones)
        .function("classCount", &Run::Classes)
        .function("skippableCount", &Run::Skippables)
        .function("phones", &Run::PhoneList)
        .function("unusable", &Run::Unusable)
        .function("warnings", &Run::Warnings)
        .function("report", &Run::Report)
        .function("table", &Run::Table)
        .function("fileName", &Run::FileName)
        .function("exportFile", &Run::Export)
        .function("valueNames", &Run::ValueNames)
        .function("classes", &Run::ClassTable)
        .function("keptClasses", &Run::Kept)
        .function("pairs", &Run::PairCounts)
        .function("pairRatios", &Run::PairRatios)
        .function("features", &Run::Features)
        .function("describe", &Run::Describe)
        .function("pickedOut", &Run::PickedOut);
}
