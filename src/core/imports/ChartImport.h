// ChartImport: a feature chart, and a diacritic table to go with it, made from
// a table of segments by features that people already have (PanPhon's and
// PHOIBLE's tables, a spreadsheet saved as CSV or tab-separated text).
#pragma once

#include "imports/DelimitedTable.h"
#include "tables/FeatureChartFormat.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// The value a cell gives: "+" 1, "-" -1, "0" 0; an empty cell or NA 0; a
// contour such as "-,+" (the values before and after a change within the
// segment) the value all its parts share, or 0 when they differ, so that a
// prenasalised stop (nasal "+,-") stays apart from both its nasal and its
// stop. Nothing for any other text.
std::optional<int> ImportedValueOf(std::string_view cell);

// The column of the segment symbols: the first one named segment, ipa or
// phoneme (in any letter case), else the first column.
std::size_t SegmentColumn(const std::vector<std::string>& header);

// The chart the table holds: one segment per record, in order, with the
// symbol of its segment column; every other column is a feature, in order. A
// column with neither a name nor a value (a spreadsheet's empty column) is
// left out. Throws FileError (ErrorKind::InvalidFileFormat, with line and column) for
// a cell that gives no value, a feature name or segment symbol the chart
// can't hold, a feature named twice and a segment listed twice, and for a
// table without a feature or without a segment.
FeatureChart ChartFromTable(const DelimitedTable& table);

// Reads the table at path and makes its chart.
FeatureChart ImportFeatureChart(const std::string& path);

// Writes the chart and a diacritic table into folder, made when missing, as
// OLDFEAT.TXT and DIACRITICS.TXT. The table is the text of diacriticTable
// when one is named, once it reads whole as a table for this chart (else a
// FileError, ErrorKind::InvalidFileFormat, and nothing is written); else one with no
// diacritic. Returns the paths written.
std::vector<std::string> WriteChartFiles(const FeatureChart& chart, const std::string& folder,
                                         const std::string& diacriticTable = {});

} // namespace tarnwick
