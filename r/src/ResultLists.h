// ResultLists: what the core read and computed, handed to R as plain lists of
// vectors, which R/results.R shapes into data frames and matrices. Phones and
// classes are numbered from 1, as in the core; a square matrix's cells are in
// R's column order.
#pragma once

#include "api/Chart.h"
#include "api/ComputeMany.h"
#include "api/Describe.h"
#include "api/Lint.h"

#include <cpp11/R.hpp>

#include <vector>

namespace tarnwick::r {

// list(file, line, column, message, severity)
SEXP FindingsList(const std::vector<Finding>& findings);

// list(symbol, file, line, column, reason)
SEXP UnusableList(const std::vector<UnusableSymbolReport>& unusable);

// The tables read: the chart's name, the two files' names, whether the
// feature chart was given rather than bundled, and the tables' warnings.
SEXP TablesList(const Chart& chart);

// The inventory's name; its phones (symbol, label); its number of classes;
// the symbols left out and the warnings; and core, the result itself in a
// handle (ResultHandle), from which the pairs and classes are read when asked
// for. A reading that was not computed has no class and no pair.
SEXP ComputedList(Result result);

// What a result's frames are made from: the counts and similarities of every
// pair (shared, total, similarity: n * n) and the classes in compressed rows
// (sizes, values, member_counts, members, with the feature values' names), as
// list(pairs, classes); also what a handle is saved as.
SEXP ResultData(const Result& result);

// The pairs (i[k], j[k]), phones from 1: list(shared, total, similarity).
SEXP PairCells(const Result& result, SEXP i, SEXP j);

// Each outcome as list(failure, message, kind (of the core's error, empty
// when none), inventory = ComputedList); the results are moved out of the outcomes.
SEXP OutcomesList(std::vector<InventoryOutcome>& outcomes);

// The look-up of a set of phones: list(phones, natural, class (NA when no
// class holds them), members, added, definitions: a list of the feature
// values' names, one vector per shortest definition); phones from 1.
SEXP DescriptionList(const Result& result, const PhoneSetDescription& description);

// Every row of the export table: id, flag, extension, media_type, columns
// (comma-separated, empty but for a long table), clustered, picture, contents.
SEXP ExportsList();

// Each class's feature values joined by spaces ("+voice -nasal"), as the
// classes table writes them: sizes and values as ComputedList gives them.
SEXP JoinedValues(SEXP valueNames, SEXP sizes, SEXP values);

// The inventory's name, phones, the feature names, and the values (+1, -1, 0)
// of every phone after its diacritics (phones * features, by column, as the
// chart gives them by feature), with the symbols left out and the warnings.
SEXP FeaturesList(const std::string& inventory, const PhoneFeatureTable& table);

// The findings of the report in its order, what a table cut short left
// unchecked ("the inventories not checked: ..."), and how many notes about
// bundled tables were left out.
SEXP LintList(const LintReport& report);

} // namespace tarnwick::r
