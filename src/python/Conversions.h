// Conversions: the core's values as the plain Python values, records and NumPy
// arrays the package's Python files shape into results, and back.
#pragma once

#include "api/Chart.h"
#include "api/ComputeMany.h"
#include "api/Describe.h"
#include "api/Lint.h"
#include "corpus/CorpusRecords.h"
#include "tables/TableLint.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <exception>
#include <optional>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

namespace tarnwick::python {

namespace py = pybind11;

// An inventory as the package hands it over: ("file", path, name), ("text",
// text, name) or ("symbols", [symbol, ...], name); the name is how messages
// name it.
using InventoryArg = std::tuple<std::string, std::variant<std::string, std::vector<std::string>>, std::string>;
InventoryInput InputOf(const InventoryArg& inventory);

// (file, line, column, message, severity)
py::list FindingRecords(const std::vector<Finding>& findings);
py::list LintRecords(const LintReport& report); // raises FileError for an inventory that can't be read
// (symbol, file, line, column, reason)
py::list UnusableRecords(const std::vector<UnusableSymbolReport>& unusable);
// The phones' symbols as written, and their labels.
py::list PhoneSymbols(const Result& result);
py::list PhoneLabels(const Result& result);
// (symbol, line, column)
py::list SymbolRecords(const InventoryRecords& records);

// Phones by phones: shared and total as int32, the ratio as float64.
py::array_t<std::int32_t> SharedArray(const Result& result);
py::array_t<std::int32_t> TotalArray(const Result& result);
py::array_t<double> RatioArray(const Result& result);

// The pairs in the pairs frame's order, i < j row by row (with both
// directions every i != j): shared and total as int64, the ratio as float64.
py::dict PairColumns(const Result& result, bool bothDirections);

// The classes' rows as int32 arrays, numbered from 0 as Python numbers:
// sizes, values, member_counts, members.
py::dict ClassArrays(const ClassRows& rows);
// One class's (values, members): names, and phones from 0.
py::tuple ClassRecord(const Result& result, int c);

// Phones numbered from 1 as Python's indices, from 0.
py::list PhoneIndices(const std::vector<int>& phones);
// (phones, natural, class, members, definitions, added, lines): phones and
// the class (None when no class holds them) from 0, each definition a tuple
// of value names, and the sentences every front end words it in.
py::tuple DescriptionRecord(const Result& result, const PhoneSetDescription& description);

// The phones with their feature values after the diacritics' effects, as the
// chart gives them by phone: symbols, labels, unusable, warnings, and values,
// phones by features, +1, -1 or 0 as int8.
py::dict FeatureValues(const PhoneFeatureTable& table);

// Every row of the export table as (id, flag, extension, media_type, columns,
// clustered, picture, contents); columns a tuple of names, empty but for a long table.
py::list ExportRows();

// A run's record as the package keeps it: (chart, chart_file, chart_sha256,
// diacritics_file, diacritics_sha256, version, front_end, started).
using RunTuple =
    std::tuple<std::string, std::string, std::string, std::string, std::string, std::string, std::string, std::string>;
RunTuple TupleOf(const RunRecord& run);
RunRecord RunOf(const RunTuple& run);

// An inventory's record: (inventory, file, phones, classes (None when not
// computed), unusable, warnings, failure, message, (id, glottocode,
// iso639_3, language, source, file) of the catalogue).
using EntryTuple = std::tuple<std::string, std::string, std::string, std::string, std::string, std::string>;
using RecordTuple =
    std::tuple<std::string, std::string, int, std::optional<int>, int, int, std::string, std::string, EntryTuple>;
RecordTuple TupleOf(const InventoryRecord& record);
InventoryRecord RecordOf(const RecordTuple& record);

// The run table's row of an inventory, its fields in the order of the
// columns RunColumns names; classes None when not computed.
py::tuple RunTableRow(const RunRecord& run, const InventoryRecord& record);
py::tuple RunColumns();

// (failure, message, result, error): failure is "" when it was
// computed, else "file", "nothing_usable", "class_limit", "interrupted" or
// "other"; the error is the Python exception to raise, or None.
py::tuple OutcomeRecord(InventoryOutcome outcome);

// The core's error as the Python exception the package raises for it.
py::object PythonError(std::exception_ptr error);
// For py::register_exception_translator.
void TranslateFileError(std::exception_ptr failure);

// The core's error numbers by name, for the package's ErrorNumber.
py::dict ErrorNumbers();

} // namespace tarnwick::python
