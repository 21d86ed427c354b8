// DelimitedTable: a table saved as text by a spreadsheet or a script: CSV
// (RFC 4180) or tab-separated, its first record the column names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

struct TableRow {
    int line = 0; // where the record begins
    std::vector<std::string> fields;
};

struct DelimitedTable {
    std::string fileName;
    int headerLine = 0;
    std::vector<std::string> header;
    std::vector<TableRow> rows; // the records after the header
};

// The separator of a table file: a tab for a name ending .tsv or .tab, a comma
// for .csv; otherwise a tab when the first line holds one, else a comma.
char SeparatorOf(const std::string& path, std::string_view text);

// Reads the table at path, decoded as every input file is (UTF-8, UTF-16 with
// a byte-order mark, else Windows-1252). Throws FileError as ParseTable does,
// or when the file can't be read.
DelimitedTable ReadDelimitedTable(const std::string& path);

// Records end at a line end (CR LF, LF or CR); fields at the separator. A
// field in double quotes holds separators and line ends, and "" for a quote;
// an unquoted field loses the spaces at its edges. A record whose fields are
// all empty (a blank line, a spreadsheet's empty row) is no record. Throws
// FileError (ErrorKind::InvalidFileFormat, with line and column) for a quote that
// never closes, text after a closing quote, an empty table, and a record with
// another number of fields than the header.
DelimitedTable ParseTable(std::string_view text, std::string fileName, char separator);

} // namespace tarnwick
