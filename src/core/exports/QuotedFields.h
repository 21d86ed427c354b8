// QuotedFields: text as one field of a CSV or TSV file, quoted only where it
// must be, so that R's read.csv and read.delim and pandas read it back as is.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

// The text as one CSV field (RFC 4180): in double quotes, with inner quotes
// doubled, when it holds a comma, a double quote or a line break, or starts or
// ends with a space or tab; else unchanged.
std::string CsvField(std::string_view text);

// The text as one TSV field: quoted in the same way when it holds a tab, a
// double quote or a line break (which read.delim and pandas take as quoting
// or as the end of the field); else unchanged.
std::string TsvField(std::string_view text);

} // namespace tarnwick
