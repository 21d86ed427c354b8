// The WebAssembly module of the browser page: conversions over the core's
// API — tables loaded once as the core's Chart, an inventory computed against
// it into a Run over its Result, the natural-class look-up — handing plain
// JavaScript values, typed arrays and file bytes to the page's worker.
#include "api/Chart.h"
#include "api/Describe.h"
#include "api/UnattendedPerson.h"
#include "base/FileError.h"
#include "calc/ClassListing.h"
#include "calc/Similarities.h"
#include "exports/Exports.h"
#include "phonecodes/FeatureBundle.h"
#include "phonecodes/PhoneNames.h"
#include "tables/FeatureGlosses.h"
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

// The page's progress(stage, size, classes, pairsDone, pairsTotal) as the
// core's hook; none for null or undefined.
ProgressHook ProgressTo(const val& progress) {
    if (progress.isNull() || progress.isUndefined())
        return {};
    return [progress](const Progress& p) {
        progress(static_cast<int>(p.stage), p.size, static_cast<double>(p.classes), static_cast<double>(p.pairsDone),
                 static_cast<double>(p.pairsTotal));
    };
}

// The row of that id; a FileError for an id no row has.
const tarnwick::Export& RowOf(const std::string& id) {
    if (const tarnwick::Export* row = FindExport(id))
        return *row;
    throw FileError(ErrorKind::BadFileName, id, 0, "no export has the id '" + id + "'");
}

// A finished computation, kept in the worker as the core's lean result for
// the files and the look-up.
class Run {
public:
    Run(tarnwick::Result result, std::vector<std::string> featureNames)
        : result_(std::move(result)), featureNames_(std::move(featureNames)) {}

    std::string Name() const { return result_.name; }
    int Phones() const { return result_.NumPhones(); }
    int Classes() const { return result_.NumClasses(); }
    int Skippables() const { return result_.NumSkippables(); }

    // [{symbol, label}] in inventory order.
    val PhoneList() const {
        val array = val::array();
        for (std::size_t i = 0; i < result_.phones.size(); ++i) {
            val phone = val::object();
            phone.set("symbol", result_.phones[i].symbol);
            phone.set("label", result_.phones[i].label);
            array.set(i, phone);
        }
        return array;
    }

    val Unusable() const { return UnusableList(result_.unusable); }

    val Warnings() const { return Findings(result_.warnings); }

    std::string FileName(const std::string& id) const {
        return Guarded([&] { return result_.FileName(RowOf(id)); });
    }

    // The file of the export row with this id, as `tarnwick calc` writes it
    // (in clustered order where --cluster applies and `clustered` is set);
    // progress(stage, size, classes, pairsDone, pairsTotal) hears how far the
    // similarity table has come, or is null.
    val Export(const std::string& id, bool clustered, const val& progress) const {
        return Guarded([&] {
            const tarnwick::Export& row = RowOf(id);
            StringSink out;
            result_.Write(row, out, {}, row.clustered && clustered ? PhoneOrder::Clustered : PhoneOrder::Inventory,
                          ProgressTo(progress));
            return Bytes(out.Text());
        });
    }

    // The value names, "+voice" ..., numbered from 1 as the search numbers them (slot 0 empty).
    val ValueNames() const {
        std::vector<std::string> names{""};
        names.insert(names.end(), result_.valueNames.begin(), result_.valueNames.end());
        return Array(names);
    }

    // The classes, packed: their values and members (phones from 1) one
    // after the other, with where each class's begin (one more entry than classes).
    val ClassTable() const {
        return Guarded([&] {
            const ClassRows rows = RowsOf(result_.Classes());
            const auto starts = [](const std::vector<int>& counts) {
                std::vector<int> begins{0};
                for (const int count : counts)
                    begins.push_back(begins.back() + count);
                return begins;
            };
            val table = val::object();
            table.set("values", TypedArray("Int32Array", rows.values));
            table.set("valueStarts", TypedArray("Int32Array", starts(rows.sizes)));
            table.set("members", TypedArray("Int32Array", rows.members));
            table.set("memberStarts", TypedArray("Int32Array", starts(rows.memberCounts)));
            return table;
        });
    }

    // The classes (numbered from 1) the class browsers' filter passes for
    // the phones chosen (numbered from 1; 0 for any phone) and their relation.
    val Kept(int first, int second, PairFilter relation) const {
        return Guarded([&] {
            if (listed_.empty())
                listed_ = ListClasses(result_.Search());
            std::vector<int> kept;
            for (const ClassEntry& entry : listed_)
                if (PassesFilter(entry, first, second, relation))
                    kept.push_back(entry.number);
            return TypedArray("Int32Array", kept);
        });
    }

    // Every pair's counts, phones × phones row by row: {shared, total}.
    val PairCounts() const {
        return Guarded([&] {
            const int n = result_.NumPhones();
            std::vector<int> shared;
            std::vector<int> total;
            shared.reserve(static_cast<std::size_t>(n) * static_cast<std::size_t>(n));
            total.reserve(shared.capacity());
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j) {
                    shared.push_back(result_.Shared(i, j));
                    total.push_back(result_.Total(i, j));
                }
            val counts = val::object();
            counts.set("shared", TypedArray("Int32Array", shared));
            counts.set("total", TypedArray("Int32Array", total));
            return counts;
        });
    }

    // Each pair's similarity (i < j, row by row) as the exports write it,
    // "0.5", "NaN", a line each: one string crosses into JavaScript far
    // sooner than as many as there are pairs.
    std::string PairRatios() const {
        return Guarded([&] {
            std::string lines;
            for (int i = 1; i <= result_.NumPhones(); ++i)
                for (int j = i + 1; j <= result_.NumPhones(); ++j) {
                    if (!lines.empty())
                        lines += '\n';
                    lines += FormatDoubleRatio(result_.Shared(i, j), result_.Total(i, j));
                }
            return lines;
        });
    }

    // {names, values}: the chart's features, and each phone's value of each
    // (+1, -1, 0) once its diacritics have had their effects, phone by phone.
    val Features() const {
        return Guarded([&] {
            val features = val::object();
            features.set("names", Array(featureNames_));
            features.set("values", TypedArray("Int8Array", PhoneValueTable(result_.WithInventory())));
            return features;
        });
    }

    // The look-up of the phones (numbered from 1): {phones, natural, smallest:
    // {number, members, definitions: [[value numbers]]} or null, added}.
    val Describe(const val& phones) const {
        return Guarded([&] {
            const PhoneSetDescription description = DescribePhones(result_, emscripten::vecFromJSArray<int>(phones));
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
        return Guarded([&] { return Array(PhonesPickedOut(result_, emscripten::vecFromJSArray<int>(values))); });
    }

private:
    tarnwick::Result result_;
    std::vector<std::string> featureNames_;
    mutable std::vector<ClassEntry> listed_; // listed when first filtered
};

// A feature chart and its diacritic table, loaded once for any number of inventories.
class Chart {
public:
    // chart: a bundled chart's name; features and diacritics: the person's own
    // tables ({name, text}) or null for the bundled chart's.
    Chart(const std::string& chart, const val& features, const val& diacritics)
        : chart_(Guarded([&] {
              UnattendedPerson person(kTablesFolder);
              const TableChoice choice{chart, SourceOf(features), SourceOf(diacritics)};
              return tarnwick::Chart(ChooseTables(choice, {kTablesFolder}), person, kOptionNames);
          })) {}

    std::string FeaturesName() const { return chart_.Chosen().features.source.name; }
    std::string DiacriticsName() const { return chart_.Chosen().diacritics.source.name; }
    val Warnings() const { return Findings(chart_.Warnings()); }

    // Reads and computes the inventory ({name, text}); progress(stage, size,
    // classes, pairsDone, pairsTotal) is called now and then. Throws the
    // error of an unreadable inventory, of one with no usable symbol (with
    // its unusable symbols and warnings), and of a search that passes maxClasses.
    Run* Compute(const val& inventory, double maxClasses, const val& progress) const {
        return Guarded([&] {
            if (const std::string problem = MaxClassesProblem(maxClasses, "maxClasses"); !problem.empty())
                throw std::invalid_argument(problem);
            RunControl control;
            control.maxClasses = static_cast<std::size_t>(maxClasses);
            control.progress = ProgressTo(progress);
            InventoryOutcome outcome = chart_.TryCompute(InventoryInput::From(*SourceOf(inventory)), control);
            if (outcome.failure == Failure::NothingUsable) {
                val thrown = val::object();
                thrown.set("message", outcome.message);
                thrown.set("file", outcome.result.name);
                thrown.set("number", ErrorNumber(ErrorKind::InvalidFileFormat));
                thrown.set("kind", std::string(ErrorKindName(ErrorKind::InvalidFileFormat)));
                thrown.set("unusable", UnusableList(outcome.result.unusable));
                thrown.set("warnings", Findings(outcome.result.warnings));
                thrown.throw_();
            }
            if (outcome.failure != Failure::None)
                std::rethrow_exception(outcome.error);
            return new Run(std::move(outcome.result), chart_.FeatureNames());
        });
    }

private:
    tarnwick::Chart chart_;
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

// Each pair's similarity from its counts (shared[k] of total[k]) as the
// exports write it, a line each, for pairs the page shows before it has them all.
std::string FormatRatios(const val& shared, const val& total) {
    const std::vector<int> numerators = emscripten::convertJSArrayToNumberVector<int>(shared);
    const std::vector<int> denominators = emscripten::convertJSArrayToNumberVector<int>(total);
    std::string lines;
    for (std::size_t k = 0; k < numerators.size() && k < denominators.size(); ++k) {
        if (k > 0)
            lines += '\n';
        lines += FormatDoubleRatio(numerators[k], denominators[k]);
    }
    return lines;
}

// The text of a file's bytes as the core reads it (UTF-16 with a byte-order
// mark, UTF-8, else Windows-1252), so that the page shows and edits what is computed.
std::string DecodedText(const std::string& bytes) {
    return DecodeText(bytes);
}

// {name: gloss} for every feature name the bundled charts use.
val Glosses() {
    val glosses = val::object();
    for (const FeatureGloss& gloss : FeatureGlosses())
        glosses.set(std::string(gloss.name), std::string(gloss.gloss));
    return glosses;
}

// The export rows, the class report and the similarity table first: {id,
// flag, extension, what, contents, mediaType, columns, clustered, picture,
// always}.
val ExportRows() {
    val array = val::array();
    for (std::size_t i = 0; i < kExports.size(); ++i) {
        const tarnwick::Export& row = kExports[i];
        val object = val::object();
        object.set("id", std::string(row.id));
        object.set("flag", std::string(row.flag));
        object.set("extension", std::string(row.extension));
        object.set("what", std::string(row.what));
        object.set("contents", std::string(row.contents));
        object.set("mediaType", std::string(row.mediaType));
        object.set("columns", std::string(row.columns));
        object.set("clustered", row.clustered);
        object.set("picture", row.picture);
        object.set("always", row.Always());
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
    function("decodeText", &DecodedText);
    function("featureGlosses", &Glosses);
    function("formatRatios", &FormatRatios);

    enum_<tarnwick::PairFilter>("PairFilter")
        .value("Both", tarnwick::PairFilter::Both)
        .value("One", tarnwick::PairFilter::One)
        .value("Neither", tarnwick::PairFilter::Neither);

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
