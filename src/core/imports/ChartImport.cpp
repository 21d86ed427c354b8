/*
 * Turns a table of segments by features into a feature chart, and writes the chart with a
 * diacritic table into a folder. ChartFromTable first picks the segment column and then gathers
 * and checks the feature columns. It then walks the records in order, checking each symbol before
 * turning its cells into values through ImportedValueOf and ContourValueOf. Each problem is a
 * FileError that gives the record's line and a 1-based column. WriteChartFiles reads and checks
 * any named diacritic table before it makes the folder or opens either output file, so a rejected
 * table leaves nothing written.
 */
#include "imports/ChartImport.h"

#include "base/FileError.h"
#include "imports/AsciiText.h"
#include "tables/DiacriticTableFormat.h"
#include "tables/OutputFile.h"
#include "text/TextCodec.h"

#include <array>
#include <filesystem>
#include <map>

namespace tarnwick {
namespace {

// Compared with the ASCII-lowercased header, so "IPA" or "Segment" also match; their order ranks
// nothing, since SegmentColumn takes the first column that matches any of them.
constexpr std::array<std::string_view, 3> kSegmentColumnNames = {"segment", "ipa", "phoneme"};

// The value all parts of a contour share, 0 when they differ; nothing when a
// part is no value token of the chart. A cell without a comma is one part.
std::optional<int> ContourValueOf(std::string_view cell) {
    // Stays unset until a part is read; the loop reads at least one part or returns, so the
    // dereference at the end always has a value.
    std::optional<int> shared;
    bool differ = false;
    for (std::size_t start = 0;;) {
        const std::size_t comma = cell.find(',', start);
        // With no comma left, comma is npos and the length runs past the end, which substr clamps
        // to the rest of the cell. Trace "-,+": the first part gives -1, the second +1, so differ
        // turns true and the result is 0; "+,+" gives 1.
        const std::optional<int> part = FeatureValueOf(std::string(cell.substr(start, comma - start)));
        if (!part)
            return std::nullopt;
        differ = differ || (shared && *shared != *part);
        shared = part;
        if (comma == std::string_view::npos)
            break;
        start = comma + 1;
    }
    return differ ? 0 : *shared;
}

// Ends every bad-cell message in SegmentOf as the list of what ImportedValueOf accepts.
constexpr const char* kValueRule = "write +, -, 0, a contour such as -,+, NA or nothing";

// Column indices here are 0-based; the +1 makes the message 1-based, so index 0 is reported as
// column 1.
FileError ProblemAt(const DelimitedTable& table, int line, std::size_t column, std::string detail) {
    return {ErrorKind::InvalidFileFormat, table.fileName, line, static_cast<int>(column) + 1, std::move(detail)};
}

// A column is empty only when its header and every record's cell are empty; a named column without
// values, or an unnamed one with any value, is kept and then checked.
bool ColumnIsEmpty(const DelimitedTable& table, std::size_t column) {
    if (!table.header[column].empty())
        return false;
    for (const TableRow& row : table.rows)
        if (!row.fields[column].empty())
            return false;
    return true;
}

// The feature columns, in order, with their names checked.
std::vector<std::size_t> FeatureColumns(const DelimitedTable& table, std::size_t segmentColumn) {
    std::vector<std::size_t> columns;
    // Remembers each name's first column so that a repeat can point back to it, reported 1-based.
    std::map<std::string, std::size_t> firstNamed;
    for (std::size_t column = 0; column < table.header.size(); ++column) {
        // Skipped columns are never checked, so an empty spreadsheet column between features
        // raises no error.
        if (column == segmentColumn || ColumnIsEmpty(table, column))
            continue;
        const std::string& name = table.header[column];
        if (const std::optional<std::string> problem = FeatureNameProblem(name))
            throw ProblemAt(table, table.headerLine, column,
                            "the chart can't hold feature " + QuotedForMessage(name) + ": " + *problem);
        if (const auto [first, isNew] = firstNamed.emplace(name, column); !isNew)
            throw ProblemAt(table, table.headerLine, column,
                            "feature " + QuotedForMessage(name) + " is named twice (first in column " +
                                std::to_string(first->second + 1) + ")");
        columns.push_back(column);
    }
    return columns;
}

// Checks the symbol of a row and that no earlier row has it.
void CheckSymbol(const DelimitedTable& table, const TableRow& row, std::size_t segmentColumn,
                 std::map<std::string, int>& firstLines) {
    const std::string& symbol = row.fields[segmentColumn];
    if (const std::optional<std::string> problem = SegmentSymbolProblem(symbol))
        throw ProblemAt(table, row.line, segmentColumn,
                        "the chart can't hold segment " + QuotedForMessage(symbol) + ": " + *problem);
    // Keyed by the exact symbol text, so "P" and "p" are two segments; the stored line is the
    // first record's, for the message.
    if (const auto [first, isNew] = firstLines.emplace(symbol, row.line); !isNew)
        throw ProblemAt(table, row.line, segmentColumn,
                        "segment " + QuotedForMessage(symbol) + " is listed twice (first on line " +
                            std::to_string(first->second) + ")");
}

ChartSegment SegmentOf(const DelimitedTable& table, const TableRow& row, std::size_t segmentColumn,
                       const std::vector<std::size_t>& featureColumns) {
    // Values are pushed in featureColumns order, so values[i] belongs to chart.featureNames[i].
    ChartSegment segment{row.fields[segmentColumn], {}};
    for (const std::size_t column : featureColumns) {
        const std::optional<int> value = ImportedValueOf(row.fields[column]);
        if (!value)
            throw ProblemAt(table, row.line, column,
                            QuotedForMessage(row.fields[column]) + " is no value of feature " +
                                QuotedForMessage(table.header[column]) + " for segment " +
                                QuotedForMessage(segment.symbol) + "; " + kValueRule);
        segment.values.push_back(*value);
    }
    return segment;
}

// The text of a diacritic table that reads whole, laid out for numFeatures features.
std::string FittingTableText(const std::string& path, int numFeatures) {
    std::string text = ReadDecodedText(path, path);
    InputFile file = InputFile::FromText(text, path);
    // Parsed only to check the table; the decoded text, not these records, is what gets returned
    // and written.
    const DiacriticTableRecords table = ReadDiacriticTableRecords(file, numFeatures);
    // A table made for another chart is likely cut short too, read this way: say the cause.
    if (const std::optional<std::string> misfit = MisfitOf(table, numFeatures))
        throw FileError(ErrorKind::InvalidFileFormat, path, 0, *misfit);
    if (const std::optional<CutShort>& cut = table.cutShort)
        throw FileError(ErrorKind::InvalidFileFormat, path, cut->line, cut->column, cut->Message());
    return text;
}

} // namespace

std::optional<int> ImportedValueOf(std::string_view cell) {
    // Both count as 0 before the contour check, so an empty cell never reaches FeatureValueOf.
    if (cell.empty() || cell == "NA")
        return 0;
    return ContourValueOf(cell);
}

std::size_t SegmentColumn(const std::vector<std::string>& header) {
    for (std::size_t column = 0; column < header.size(); ++column)
        for (const std::string_view name : kSegmentColumnNames)
            if (AsciiLower(header[column]) == name)
                return column;
    // The fallback makes the first column the symbols whenever no header matches, whatever it is
    // called.
    return 0;
}

FeatureChart ChartFromTable(const DelimitedTable& table) {
    // Chosen first because FeatureColumns leaves this column out.
    const std::size_t segmentColumn = SegmentColumn(table.header);
    const std::vector<std::size_t> featureColumns = FeatureColumns(table, segmentColumn);
    // A list, or a table read with the wrong separator, shows as one column.
    if (featureColumns.empty())
        throw FileError(ErrorKind::InvalidFileFormat, table.fileName, table.headerLine,
                        "no feature column: a table needs a column of segment symbols and one column per feature, "
                        "separated by commas or tabs");
    // Checked after the feature columns, so a one-column file reports the separator hint even when
    // it also holds no records.
    if (table.rows.empty())
        throw FileError(ErrorKind::InvalidFileFormat, table.fileName, 0, "the table holds no segment");
    FeatureChart chart;
    for (const std::size_t column : featureColumns)
        chart.featureNames.push_back(table.header[column]);
    // Shared across all rows so a symbol is compared with every earlier row.
    std::map<std::string, int> firstLines;
    for (const TableRow& row : table.rows) {
        // The symbol is checked before the row's values, so a bad or repeated symbol is reported
        // even if its cells are bad too.
        CheckSymbol(table, row, segmentColumn, firstLines);
        chart.segments.push_back(SegmentOf(table, row, segmentColumn, featureColumns));
    }
    return chart;
}

FeatureChart ImportFeatureChart(const std::string& path) {
    return ChartFromTable(ReadDelimitedTable(path));
}

std::vector<std::string> WriteChartFiles(const FeatureChart& chart, const std::string& folder,
                                         const std::string& diacriticTable) {
    // The diacritic table is read and checked before the folder or any output file exists; if it
    // throws, nothing has been written.
    const std::string tableText = diacriticTable.empty()
                                      ? std::string()
                                      : FittingTableText(diacriticTable, static_cast<int>(chart.featureNames.size()));
    MakeOutputFolder(folder);
    OutputFile chartFile((std::filesystem::path(folder) / kFeatureFileName).string());
    OutputFile tableFile((std::filesystem::path(folder) / kDiacriticFileName).string());
    // Both files are filled before either is committed.
    WriteFeatureChart(chartFile, chart);
    if (diacriticTable.empty())
        WriteEmptyDiacriticTable(tableFile);
    else
        tableFile.WriteText(tableText);
    chartFile.Commit();
    tableFile.Commit();
    // The chart file's path comes first, then the diacritic table's.
    return {chartFile.Path(), tableFile.Path()};
}

} // namespace tarnwick
