/*
 * Turns the core's results, findings and records into Python tuples, lists, dicts and NumPy
 * arrays, and turns the package's tuples back into the core's run and inventory records. The core
 * numbers phones, classes and values from 1, and these converters shift them to 0 where they hand
 * them to Python, while counts pass through unchanged. Each array is allocated at its final size
 * and then filled through an unchecked view. Errors go the other way through PythonError, which
 * OutcomeRecord and the exception translator both use, so a FileError becomes the same Python
 * exception whether it is returned or raised.
 */
#include "Conversions.h"

#include "base/FileError.h"
#include "calc/SetBits.h"
#include "exports/Exports.h"
#include "phonecodes/PhoneNames.h"

#include <pybind11/stl.h>

#include <algorithm>
#include <new>
#include <optional>
#include <string_view>
#include <tuple>

namespace tarnwick::python {
namespace {

// The severity goes out as its name, not as the enum, so Python sees a plain string in the last
// field.
py::tuple FindingRecord(const Finding& finding) {
    return py::make_tuple(finding.file, finding.line, finding.column, finding.message, SeverityName(finding.severity));
}

// Calls entry with the core's numbers from 1 and stores the value at the cell from 0. For n = 2,
// entry(1,2) lands in cells(0,1). The array is exactly n by n, so the unchecked view never leaves
// it.
template <typename T, typename Entry> py::array_t<T> SquareArray(int n, Entry entry) {
    py::array_t<T> array({static_cast<py::ssize_t>(n), static_cast<py::ssize_t>(n)});
    auto cells = array.template mutable_unchecked<2>();
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            cells(i - 1, j - 1) = static_cast<T>(entry(i, j));
    return array;
}

// The names of a comma-separated list of columns.
py::tuple ColumnNames(std::string_view listed) {
    py::list columns;
    for (std::string_view rest = listed; !rest.empty();) {
        // With no comma left, find returns npos and min clamps it to the end, so the whole rest is
        // the last name. For "a,,b" the names are "a", "" and "b". For "a," only "a" comes out,
        // and an empty list gives an empty tuple.
        const std::size_t comma = std::min(rest.find(','), rest.size());
        columns.append(py::str(rest.substr(0, comma)));
        // For the last name, comma equals rest.size(), and comma + 1 would ask remove_prefix to
        // drop more than is there; the clamp empties rest instead and ends the loop.
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    return py::tuple(columns);
}

// Numbers from 1 as Python's from 0.
py::array_t<std::int32_t> IndexArray(const std::vector<int>& numbers, int less) {
    py::array_t<std::int32_t> array(static_cast<py::ssize_t>(numbers.size()));
    auto cells = array.mutable_unchecked<1>();
    for (std::size_t i = 0; i < numbers.size(); ++i)
        cells(static_cast<py::ssize_t>(i)) = numbers[i] - less;
    return array;
}

} // namespace

// A list of strings is always taken as symbols. A string is inline text only when kind is exactly
// "text"; every other kind, including "symbols" with a string, reads the string as a file path.
InventoryInput InputOf(const InventoryArg& inventory) {
    const auto& [kind, value, name] = inventory;
    if (const auto* symbols = std::get_if<std::vector<std::string>>(&value))
        return InventoryInput::Symbols(*symbols, name);
    const std::string& text = std::get<std::string>(value);
    return InventoryInput::From(kind == "text" ? InputSource::Text(text, name) : InputSource::File(text, name));
}

py::list FindingRecords(const std::vector<Finding>& findings) {
    py::list records;
    for (const Finding& finding : findings)
        records.append(FindingRecord(finding));
    return records;
}

py::list LintRecords(const LintReport& report) {
    py::list records;
    for (const LintItem& item : report.items) {
        // This rethrows a copy of the first stored error. The records gathered so far are
        // discarded, so one unreadable inventory fails the whole check rather than appearing as a
        // finding.
        if (item.error)
            throw *item.error;
        // An item may carry neither an error nor a finding, and then it adds no record.
        if (item.finding)
            records.append(FindingRecord(*item.finding));
    }
    return records;
}

py::list UnusableRecords(const std::vector<UnusableSymbolReport>& unusable) {
    py::list records;
    for (const UnusableSymbolReport& report : unusable)
        records.append(py::make_tuple(report.symbol, report.place.fileName, report.place.line, report.place.column,
                                      report.reason));
    return records;
}

py::list PhoneSymbols(const Result& result) {
    py::list symbols;
    for (const PhoneName& name : result.phones)
        symbols.append(name.symbol);
    return symbols;
}

py::list PhoneLabels(const Result& result) {
    py::list labels;
    for (const PhoneName& name : result.phones)
        labels.append(name.label);
    return labels;
}

py::list SymbolRecords(const InventoryRecords& records) {
    py::list symbols;
    for (const Field& field : records.symbols)
        symbols.append(py::make_tuple(field.text, field.line, field.column));
    return symbols;
}

// The lambda captures result by reference, which is only valid because SquareArray calls it before
// returning.
py::array_t<std::int32_t> SharedArray(const Result& result) {
    return SquareArray<std::int32_t>(result.NumPhones(), [&](int i, int j) { return result.Shared(i, j); });
}

py::array_t<std::int32_t> TotalArray(const Result& result) {
    return SquareArray<std::int32_t>(result.NumPhones(), [&](int i, int j) { return result.Total(i, j); });
}

py::array_t<double> RatioArray(const Result& result) {
    return SquareArray<double>(result.NumPhones(), [&](int i, int j) { return result.Ratio(i, j); });
}

// Rows are n(n-1)/2 for i < j, or n(n-1) for both directions. For n = 3 that is (1,2),(1,3),(2,3),
// or six ordered pairs. The product is computed in int before the cast.
py::dict PairColumns(const Result& result, bool bothDirections) {
    const int n = result.NumPhones();
    const auto count = static_cast<py::ssize_t>(bothDirections ? n * (n - 1) : n * (n - 1) / 2);
    py::array_t<std::int64_t> shared(count);
    py::array_t<std::int64_t> total(count);
    py::array_t<double> similarity(count);
    auto sharedCells = shared.mutable_unchecked<1>();
    auto totalCells = total.mutable_unchecked<1>();
    auto ratioCells = similarity.mutable_unchecked<1>();
    py::ssize_t row = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = bothDirections ? 1 : i + 1; j <= n; ++j) {
            // Only reachable in both directions, where j starts at 1; skipping the diagonal makes
            // row end exactly at count.
            if (j == i)
                continue;
            sharedCells(row) = result.Shared(i, j);
            totalCells(row) = result.Total(i, j);
            ratioCells(row) = result.Ratio(i, j);
            ++row;
        }
    py::dict columns;
    columns["shared"] = shared;
    columns["total"] = total;
    columns["similarity"] = similarity;
    return columns;
}

// sizes and member_counts are counts and pass unchanged, while values and members are numbers from
// 1 and are shifted to 0.
py::dict ClassArrays(const ClassRows& rows) {
    py::dict arrays;
    arrays["sizes"] = IndexArray(rows.sizes, 0);
    arrays["values"] = IndexArray(rows.values, 1);
    arrays["member_counts"] = IndexArray(rows.memberCounts, 0);
    arrays["members"] = IndexArray(rows.members, 1);
    return arrays;
}

// c is the class's number from 1. Value numbers k are from 1 and index valueNames at k - 1. Member
// positions from SetBits are appended without any shift.
py::tuple ClassRecord(const Result& result, int c) {
    py::list values;
    for (const int k : result.Classes().Values(c))
        values.append(result.valueNames[static_cast<std::size_t>(k - 1)]);
    py::list members;
    for (const std::size_t p : SetBits(result.Classes().Members(c)))
        members.append(p);
    return py::make_tuple(py::tuple(values), py::tuple(members));
}

py::list PhoneIndices(const std::vector<int>& phones) {
    py::list indices;
    for (const int p : phones)
        indices.append(p - 1);
    return indices;
}

// With no smallest class, the class is None, and its members and its definitions are empty. The
// phones, the natural flag, the added phones and the lines are filled either way.
py::tuple DescriptionRecord(const Result& result, const PhoneSetDescription& description) {
    const std::optional<DescribedClass>& smallest = description.smallest;
    py::list definitions;
    if (smallest)
        for (const std::vector<int>& definition : smallest->definitions) {
            py::list values;
            for (const int k : definition)
                values.append(result.valueNames[static_cast<std::size_t>(k - 1)]);
            definitions.append(py::tuple(values));
        }
    // The class's number from 1 becomes an index from 0; None stands for no class.
    const py::object number = smallest ? py::object(py::int_(smallest->number - 1)) : py::none();
    return py::make_tuple(PhoneIndices(description.phones), description.natural, number,
                          PhoneIndices(smallest ? smallest->members : std::vector<int>{}), definitions,
                          PhoneIndices(description.added), py::tuple(py::cast(DescriptionLines(result, description))));
}

// Symbols and labels come from the same loop, so they stay index-aligned with the rows of values.
py::dict FeatureValues(const PhoneFeatureTable& table) {
    py::list symbols;
    py::list labels;
    for (const PhoneName& name : table.phones) {
        symbols.append(name.symbol);
        labels.append(name.label);
    }
    py::array_t<std::int8_t> values(
        {static_cast<py::ssize_t>(table.phones.size()), static_cast<py::ssize_t>(table.features.size())});
    // The flat values fill the C-ordered array row by row: entry p × features + f becomes phone p,
    // feature f.
    std::copy(table.values.begin(), table.values.end(), values.mutable_data());
    py::dict result;
    result["symbols"] = symbols;
    result["labels"] = labels;
    result["unusable"] = UnusableRecords(table.unusable);
    result["warnings"] = FindingRecords(table.warnings);
    result["values"] = values;
    return result;
}

// The columns field is split on commas by ColumnNames, so an export without columns yields an
// empty tuple.
py::list ExportRows() {
    py::list rows;
    for (const Export& row : kExports)
        rows.append(py::make_tuple(py::str(row.id), py::str(row.flag), py::str(row.extension), py::str(row.mediaType),
                                   ColumnNames(row.columns), row.clustered, row.picture, py::str(row.contents)));
    return rows;
}

// The field order here must match RunTuple's documented order and the unpacking in RunOf, so that
// a record survives the round trip through Python unchanged.
RunTuple TupleOf(const RunRecord& run) {
    return {run.chart,   run.chartFile, run.chartSha256, run.diacriticsFile, run.diacriticsSha256,
            run.version, run.frontEnd,  run.started};
}

RunRecord RunOf(const RunTuple& run) {
    const auto& [chart, chartFile, chartSha256, diacriticsFile, diacriticsSha256, version, frontEnd, started] = run;
    return {chart, chartFile, chartSha256, diacriticsFile, diacriticsSha256, version, frontEnd, started};
}

RecordTuple TupleOf(const InventoryRecord& record) {
    const CatalogueEntry& entry = record.entry;
    return {record.inventory,
            record.file,
            record.phones,
            record.classes,
            record.unusable,
            record.warnings,
            record.failure,
            record.message,
            {entry.id, entry.glottocode, entry.iso639_3, entry.language, entry.source, entry.file}};
}

// std::tie assigns the first eight fields in order, and std::ignore skips the nested catalogue
// tuple, which is unpacked separately at the line above and copied into entry.
InventoryRecord RecordOf(const RecordTuple& record) {
    InventoryRecord of;
    const auto& [id, glottocode, iso639_3, language, source, file] = std::get<8>(record);
    std::tie(of.inventory, of.file, of.phones, of.classes, of.unusable, of.warnings, of.failure, of.message,
             std::ignore) = record;
    of.entry = {id, glottocode, iso639_3, language, source, file};
    return of;
}

// The fields below follow these columns; a change to them fails here first.
static_assert(kRunColumns ==
              "inventory,file,phones,classes,unusable,warnings,failure,chart,chart_sha256,diacritics_sha256,version");

// The fields are listed in the order the static_assert above pins. The optional classes becomes
// None through pybind11's optional caster.
py::tuple RunTableRow(const RunRecord& run, const InventoryRecord& record) {
    return py::make_tuple(record.inventory, record.file, record.phones, record.classes, record.unusable,
                          record.warnings, record.failure, run.chart, run.chartSha256, run.diacriticsSha256,
                          run.version);
}

py::tuple RunColumns() {
    return ColumnNames(kRunColumns);
}

// The outcome is taken by value so that its result can be moved into the Python object rather than
// copied. The error is converted first, from the outcome's own exception_ptr.
py::tuple OutcomeRecord(InventoryOutcome outcome) {
    const py::object error = outcome.error ? PythonError(outcome.error) : py::none();
    return py::make_tuple(FailureName(outcome.failure), outcome.message, py::cast(std::move(outcome.result)), error);
}

// Rethrowing is how the concrete type is recovered. A FileError goes to the package's file_error
// factory, with an empty file name passed as None. bad_alloc becomes a MemoryError instance and
// any other std::exception a RuntimeError carrying what(). Anything not derived from
// std::exception leaves this function still thrown.
py::object PythonError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const FileError& fileError) {
        const py::object file = fileError.FileName().empty() ? py::object(py::none()) : py::str(fileError.FileName());
        return py::module_::import("tarnwick._errors")
            .attr("file_error")(fileError.Detail(), file, fileError.Line(), fileError.Number(), fileError.Column(),
                                ErrorKindName(fileError.Kind()));
    } catch (const std::bad_alloc&) {
        // Calling the borrowed exception type with no arguments makes an instance, which is
        // returned and not raised.
        return py::reinterpret_borrow<py::object>(PyExc_MemoryError)();
    } catch (const std::exception& other) {
        return py::reinterpret_borrow<py::object>(PyExc_RuntimeError)(other.what());
    }
}

// Only FileError is handled here. Any other exception leaves the catch unhandled, so pybind11
// tries its next translator, and a null pointer does nothing.
void TranslateFileError(std::exception_ptr failure) {
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const FileError&) {
        const py::object raised = PythonError(std::current_exception());
        // The error indicator is set from the instance and its own type, so Python raises exactly
        // the object file_error built.
        PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(raised.ptr())), raised.ptr());
    }
}

// Maps each kind's name to its number, read once when the module is imported.
py::dict ErrorNumbers() {
    py::dict names;
    for (const ErrorKind kind : kErrorKinds)
        if (kind != ErrorKind::ClassLimit) // shares out of memory's number; it has an exception of its own
            names[ErrorKindName(kind)] = ErrorNumber(kind);
    return names;
}

} // namespace tarnwick::python
