/*
 * Turns what the core read and computed into named R lists of plain vectors. Three helpers,
 * Strings, Integers and Doubles, fill each vector from an index function. The list builders below
 * combine these helpers column by column. ComputedList keeps the light fields as vectors and moves
 * the whole Result into a handle. ResultData and PairCells read pairs and classes from a Result
 * only when R asks for them. Phones, classes and feature values are numbered from 1 on both sides,
 * and bad input from R is thrown as std::invalid_argument or std::out_of_range.
 */
#include "ResultLists.h"

#include "Conditions.h"
#include "ResultHandle.h"
#include "base/FileError.h"
#include "exports/Exports.h"
#include "phonecodes/FeatureBundle.h"

#include <cpp11/doubles.hpp>
#include <cpp11/integers.hpp>
#include <cpp11/list.hpp>
#include <cpp11/logicals.hpp>
#include <cpp11/protect.hpp>
#include <cpp11/strings.hpp>

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace tarnwick::r {
namespace {

using namespace cpp11::literals;

// A character vector of count strings, as text(i) gives them, in one
// protected stretch rather than one per string: a class listing has millions.
SEXP Strings(std::size_t count, const std::function<const std::string&(std::size_t)>& text) {
    // Inside unwind_protect, an R error raised by an allocation becomes a C++ exception instead of
    // a longjmp past live destructors. The one PROTECT keeps the vector alive while each
    // Rf_mkCharLenCE allocates its string.
    return cpp11::unwind_protect([&] {
        SEXP strings = PROTECT(Rf_allocVector(STRSXP, static_cast<R_xlen_t>(count)));
        for (std::size_t i = 0; i < count; ++i) {
            const std::string& s = text(i);
            // Each string is taken with its length and marked UTF-8, so R does not read it in the
            // session's native encoding.
            SET_STRING_ELT(strings, static_cast<R_xlen_t>(i),
                           Rf_mkCharLenCE(s.data(), static_cast<int>(s.size()), CE_UTF8));
        }
        // From here the vector is unprotected until the caller holds it, so no R allocation may
        // come in between.
        UNPROTECT(1);
        return strings;
    });
}

SEXP Strings(const std::vector<std::string>& texts) {
    return Strings(texts.size(), [&](std::size_t i) -> const std::string& { return texts[i]; });
}

// Cells are written through the raw INTEGER pointer, calling value(i) once per cell in index
// order.
SEXP Integers(std::size_t count, const std::function<int(std::size_t)>& value) {
    cpp11::writable::integers integers(static_cast<R_xlen_t>(count));
    int* cells = INTEGER(integers);
    for (std::size_t i = 0; i < count; ++i)
        cells[i] = value(i);
    return integers;
}

SEXP Integers(const std::vector<int>& values) {
    return Integers(values.size(), [&](std::size_t i) { return values[i]; });
}

SEXP Doubles(std::size_t count, const std::function<double(std::size_t)>& value) {
    cpp11::writable::doubles doubles(static_cast<R_xlen_t>(count));
    double* cells = REAL(doubles);
    for (std::size_t i = 0; i < count; ++i)
        cells[i] = value(i);
    return doubles;
}

SEXP PhonesList(const std::vector<PhoneName>& names) {
    return cpp11::writable::list({
        "symbol"_nm = Strings(names.size(), [&](std::size_t i) -> const std::string& { return names[i].symbol; }),
        "label"_nm = Strings(names.size(), [&](std::size_t i) -> const std::string& { return names[i].label; }),
    });
}

SEXP PairsList(const Result& inventory) {
    // A reading that was not computed has no pair counts.
    const auto n = static_cast<std::size_t>(inventory.pairs.Size());
    // Cell c of the n * n vector is in R's column order: row = c % n + 1 and column = c / n + 1.
    // For example, with n = 3, cell 5 is row 3, column 2.
    const auto row = [n](std::size_t cell) { return static_cast<int>(cell % n) + 1; };
    const auto column = [n](std::size_t cell) { return static_cast<int>(cell / n) + 1; };
    return cpp11::writable::list({
        "shared"_nm = Integers(n * n, [&](std::size_t c) { return inventory.Shared(row(c), column(c)); }),
        "total"_nm = Integers(n * n, [&](std::size_t c) { return inventory.Total(row(c), column(c)); }),
        "similarity"_nm = Doubles(n * n, [&](std::size_t c) { return inventory.Ratio(row(c), column(c)); }),
    });
}

SEXP ClassesList(const Result& inventory) {
    // In these rows, sizes[c] is how many entries of values belong to class c, as JoinedValues
    // walks them.
    const ClassRows rows = RowsOf(inventory.Classes());
    return cpp11::writable::list({
        "sizes"_nm = Integers(rows.sizes),
        "values"_nm = Integers(rows.values),
        "member_counts"_nm = Integers(rows.memberCounts),
        "members"_nm = Integers(rows.members),
        "value_names"_nm = Strings(inventory.valueNames),
    });
}

// The kind of the core's error that stopped an outcome ("FILE_NOT_FOUND",
// "CLASS_LIMIT" ...); empty when there is none (computed, nothing usable).
std::string ErrorKindOf(const InventoryOutcome& outcome) {
    // The stored exception is rethrown only to learn its type. A FileError gives its kind's name.
    // Any other exception is swallowed and, like a null pointer, gives the empty string.
    if (outcome.error) {
        try {
            std::rethrow_exception(outcome.error);
        } catch (const FileError& error) {
            return ErrorKindName(error.Kind());
        } catch (...) {
        }
    }
    return {};
}

} // namespace

SEXP FindingsList(const std::vector<Finding>& findings) {
    const std::size_t n = findings.size();
    // The severity names are copied into a vector first, because Strings needs references that
    // outlive each call of its index function.
    std::vector<std::string> severities;
    for (const Finding& finding : findings)
        severities.emplace_back(SeverityName(finding.severity));
    return cpp11::writable::list({
        "file"_nm = Strings(n, [&](std::size_t i) -> const std::string& { return findings[i].file; }),
        "line"_nm = Integers(n, [&](std::size_t i) { return findings[i].line; }),
        "column"_nm = Integers(n, [&](std::size_t i) { return findings[i].column; }),
        "message"_nm = Strings(n, [&](std::size_t i) -> const std::string& { return findings[i].message; }),
        "severity"_nm = Strings(severities),
    });
}

SEXP UnusableList(const std::vector<UnusableSymbolReport>& unusable) {
    const std::size_t n = unusable.size();
    return cpp11::writable::list({
        "symbol"_nm = Strings(n, [&](std::size_t i) -> const std::string& { return unusable[i].symbol; }),
        "file"_nm = Strings(n, [&](std::size_t i) -> const std::string& { return unusable[i].place.fileName; }),
        "line"_nm = Integers(n, [&](std::size_t i) { return unusable[i].place.line; }),
        "column"_nm = Integers(n, [&](std::size_t i) { return unusable[i].place.column; }),
        "reason"_nm = Strings(n, [&](std::size_t i) -> const std::string& { return unusable[i].reason; }),
    });
}

SEXP TablesList(const Chart& chart) {
    const ChosenTables& chosen = chart.Chosen();
    // features_given is TRUE when the feature chart was not the bundled one.
    return cpp11::writable::list({
        "chart"_nm = chosen.chart,
        "features"_nm = chosen.features.source.name,
        "diacritics"_nm = chosen.diacritics.source.name,
        "features_given"_nm = !chosen.features.Bundled(),
        "warnings"_nm = FindingsList(chart.Warnings()),
    });
}

// The result is taken by value so that it can be moved into the handle.
SEXP ComputedList(Result result) {
    cpp11::writable::list list({
        "inventory"_nm = result.name,
        "phones"_nm = PhonesList(result.phones),
        "n_classes"_nm = result.NumClasses(),
        "unusable"_nm = UnusableList(result.unusable),
        "warnings"_nm = FindingsList(result.warnings),
    });
    // The handle is added after the list is built, because moving result empties the fields read
    // above; doing it earlier would leave them unreadable.
    list.push_back("core"_nm = HandleOf(std::move(result)));
    return list;
}

SEXP ResultData(const Result& result) {
    // Both parts are read from the Result in full here. A result with no pair counts gives empty
    // vectors.
    return cpp11::writable::list({"pairs"_nm = PairsList(result), "classes"_nm = ClassesList(result)});
}

// Every index is checked before any cell is read, so a bad one throws and nothing partial is
// returned. For example, with 3 phones, i = c(1, 4) and j = c(2, 2) throws "no phone 4". Lengths
// that differ throw invalid_argument.
SEXP PairCells(const Result& result, SEXP i, SEXP j) {
    const cpp11::integers rows(i);
    const cpp11::integers columns(j);
    const auto count = static_cast<std::size_t>(rows.size());
    if (columns.size() != rows.size())
        throw std::invalid_argument("as many phones are needed in j as in i");
    for (R_xlen_t k = 0; k < rows.size(); ++k)
        for (const int p : {rows[k], columns[k]})
            if (p < 1 || p > result.NumPhones())
                throw std::out_of_range("no phone " + std::to_string(p));
    const auto at = [&](const cpp11::integers& phones, std::size_t k) { return phones[static_cast<R_xlen_t>(k)]; };
    return cpp11::writable::list({
        "shared"_nm = Integers(count, [&](std::size_t k) { return result.Shared(at(rows, k), at(columns, k)); }),
        "total"_nm = Integers(count, [&](std::size_t k) { return result.Total(at(rows, k), at(columns, k)); }),
        "similarity"_nm = Doubles(count, [&](std::size_t k) { return result.Ratio(at(rows, k), at(columns, k)); }),
    });
}

SEXP DescriptionList(const Result& result, const PhoneSetDescription& description) {
    const std::optional<DescribedClass>& smallest = description.smallest;
    // Stays an empty list when no class holds the phones. Otherwise it gets one character vector
    // per definition.
    cpp11::writable::list definitions;
    if (smallest)
        for (const std::vector<int>& values : smallest->definitions)
            definitions.push_back(Strings(values.size(), [&](std::size_t v) -> const std::string& {
                // Value numbers count from 1, so value 1 names valueNames[0].
                return result.valueNames[static_cast<std::size_t>(values[v] - 1)];
            }));
    return cpp11::writable::list({
        "phones"_nm = Integers(description.phones),
        "natural"_nm = description.natural,
        "class"_nm = smallest ? smallest->number : NA_INTEGER,
        "members"_nm = Integers(smallest ? smallest->members : std::vector<int>()),
        "added"_nm = Integers(description.added),
        "definitions"_nm = definitions,
    });
}

// Taken by non-const reference because each outcome's result is moved into its handle. Afterwards
// the outcomes' results are moved-from and should not be read.
SEXP OutcomesList(std::vector<InventoryOutcome>& outcomes) {
    cpp11::writable::list list(static_cast<R_xlen_t>(outcomes.size()));
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        list[static_cast<R_xlen_t>(i)] = cpp11::writable::list({
            "failure"_nm = FailureName(outcomes[i].failure),
            "message"_nm = outcomes[i].message,
            "kind"_nm = ErrorKindOf(outcomes[i]),
            "inventory"_nm = ComputedList(std::move(outcomes[i].result)),
        });
    return list;
}

SEXP ExportsList() {
    const std::size_t n = kExports.size();
    // Builds one column from a pointer to an Export field, with one entry per row of kExports in
    // table order. Each string_view is copied into a std::string so Strings can take references.
    const auto text = [n](std::string_view Export::*field) {
        std::vector<std::string> texts;
        texts.reserve(n);
        for (const Export& row : kExports)
            texts.emplace_back(row.*field);
        return Strings(texts);
    };
    // Turns a bool field into an R logical column, TRUE or FALSE per row.
    const auto flags = [n](bool Export::*field) {
        cpp11::writable::logicals values(static_cast<R_xlen_t>(n));
        for (std::size_t i = 0; i < n; ++i)
            values[static_cast<R_xlen_t>(i)] = kExports[i].*field ? TRUE : FALSE;
        return values;
    };
    return cpp11::writable::list({
        "id"_nm = text(&Export::id),
        "flag"_nm = text(&Export::flag),
        "extension"_nm = text(&Export::extension),
        "media_type"_nm = text(&Export::mediaType),
        "columns"_nm = text(&Export::columns),
        "clustered"_nm = flags(&Export::clustered),
        "picture"_nm = flags(&Export::picture),
        "contents"_nm = text(&Export::contents),
    });
}

// A single cursor, next, walks values once: class c takes the next sizes[c] numbers, each naming
// valueNames from 1. For example, names ("+voice", "-nasal", "+high"), sizes (2, 1) and values (1,
// 2, 3) give "+voice -nasal" and "+high". A class of size 0 gives "".
SEXP JoinedValues(SEXP valueNames, SEXP sizes, SEXP values) {
    const cpp11::strings names(valueNames);
    const cpp11::integers counts(sizes);
    const cpp11::integers numbers(values);
    std::vector<std::string> joined(static_cast<std::size_t>(counts.size()));
    R_xlen_t next = 0;
    for (std::size_t c = 0; c < joined.size(); ++c)
        for (int v = 0; v < counts[static_cast<R_xlen_t>(c)]; ++v)
            joined[c] += (v == 0 ? "" : " ") + std::string(names[numbers[next++] - 1]);
    return Strings(joined);
}

SEXP FeaturesList(const std::string& inventory, const PhoneFeatureTable& table) {
    // Copied into a std::vector<int> so that Integers can take the table's values whatever their
    // element type.
    const std::vector<int> values(table.values.begin(), table.values.end());
    return cpp11::writable::list({
        "inventory"_nm = inventory,
        "phones"_nm = PhonesList(table.phones),
        "feature_names"_nm = Strings(table.features),
        "values"_nm = Integers(values),
        "unusable"_nm = UnusableList(table.unusable),
        "warnings"_nm = FindingsList(table.warnings),
    });
}

SEXP LintList(const LintReport& report) {
    std::vector<Finding> findings;
    std::vector<std::string> unchecked;
    // Items are split keeping their order: each one with a finding goes to findings, and each one
    // without a finding gives its message to unchecked.
    for (const LintItem& item : report.items) {
        if (item.finding)
            findings.push_back(*item.finding);
        else
            unchecked.push_back(item.message);
    }
    return cpp11::writable::list({
        "findings"_nm = FindingsList(findings),
        "unchecked"_nm = Strings(unchecked),
        "left_out"_nm = report.leftOut,
    });
}

} // namespace tarnwick::r
