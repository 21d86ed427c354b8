// TableLint: what is wrong in a feature chart, a diacritic table or an
// inventory, found without computing anything, each finding with its place.
#pragma once

#include "base/Tables.h"
#include "tables/DiacriticTableFormat.h"
#include "tables/FeatureChartFormat.h"
#include "tables/InputFile.h"
#include "tables/InventoryFormat.h"

#include <string>
#include <vector>

namespace tarnwick {

enum class Severity {
    Fatal,   // the file ends too soon: loading it raises an error, and nothing that depends on it can be checked
    Problem, // the file does not say what its writer meant, or a part of it is never used
    Note,    // worth knowing, but the file may well be meant so
};

// How a front end names a severity: "fatal", "problem", "note".
const char* SeverityName(Severity severity);

// One finding: file as the InputFile names it, line and column (from 1) of the
// field it is about, and a sentence for the person reading it.
struct Finding {
    std::string file;
    int line = 0;
    int column = 0;
    std::string message;
    Severity severity = Severity::Problem;
};

// The chart: empty or repeated feature names, value fields that store nothing
// (anything but "+", "-" and "0"), empty or repeated segment symbols, and the
// file ending before NoMoreFeatures, NoMoreSegments or the end of a record.
// Segments with the same values for every feature are notes: charts list
// other spellings of one sound on purpose. Never throws on a cut-short file.
std::vector<Finding> LintFeatureChart(InputFile& file);

// The diacritic table, laid out for the features of the chart already read
// into `chart` (only its feature names are used): value fields that
// store nothing (anything but "None", "+", "-" and "0"), symbols that can never
// match (empty, longer than one character, or used by an earlier diacritic),
// and the file ending before EndOfRequirements or inside a record or an
// effect block.
std::vector<Finding> LintDiacriticTable(InputFile& file, const Tables& chart);

// An inventory against loaded tables: symbols that can't be used, with the
// reason; a phone listed twice; two phones with the same feature bundle, which
// fall in every class together.
std::vector<Finding> LintInventory(const Tables& tables, InputFile& file);
// The same for records already read (a list of symbols a front end was given).
std::vector<Finding> LintInventory(const Tables& tables, const InventoryRecords& inventory);

// The value fields of the chart, and of a diacritic table read for it, that
// store nothing, as the lint words them (with a hint where one fits): what
// loading the tables warns about. None for a table made for another chart,
// which loading refuses.
std::vector<Finding> ValuesStoringNothing(const FeatureChartRecords& chart);
std::vector<Finding> ValuesStoringNothing(const DiacriticTableRecords& table, const Tables& chart);

// As LintInventory, less the symbols that can't be used (loading reports
// those itself): the phones listed twice and the phones with the same feature
// bundle, found in records already read.
std::vector<Finding> LintRepeatedPhones(const Tables& tables, const InventoryRecords& inventory);

// As LintFeatureChart and LintDiacriticTable, and in the same pass over the
// file the chart or table is read into tables as ReadFeatureValues and
// ReadDiacritics read it; a file with a Fatal finding is not stored.
std::vector<Finding> LintAndReadFeatureChart(InputFile& file, Tables& tables);
std::vector<Finding> LintAndReadDiacriticTable(InputFile& file, Tables& tables);

} // namespace tarnwick
