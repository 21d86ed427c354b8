// CsvReader: a strict reader of RFC 4180 text, to read back what tests wrote.
#pragma once

#include <string>
#include <vector>

namespace tarnwick::test {

// Rows of fields. Every record must end with CR LF; a quote may only open a
// field, and a quote inside a quoted field must be doubled. Anything else
// fails the running test.
std::vector<std::vector<std::string>> ReadCsv(const std::string& text);

} // namespace tarnwick::test
