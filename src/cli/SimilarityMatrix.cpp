#include "SimilarityMatrix.h"

#include "calc/Similarities.h"
#include "phonecodes/PhoneLabel.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace tarnwick::cli {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool NeedsQuotes(std::string_view text) {
    if (text.find_first_of(",\"\r\n") != std::string_view::npos)
        return true;
    return !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
}

} // namespace

std::string CsvField(std::string_view text) {
    if (!NeedsQuotes(text))
        return std::string(text);
    std::string field = "\"";
    for (const char c : text) {
        if (c == '"')
            field += '"';
        field += c;
    }
    return field + '"';
}

// The same single-precision ratio and the same seven significant digits as
// the table's "%.7G", but from to_chars, which ignores the locale.
std::string MatrixRatio(int shared, int total) {
    if (total == 0)
        return "NaN";
    const float ratio = static_cast<float>(shared) / static_cast<float>(total);
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, static_cast<double>(ratio), std::chars_format::general, 7);
    std::replace(text, written.ptr, 'e', 'E');
    return {text, written.ptr};
}

void WriteSimilarityMatrix(const Tables& tables, const Calc& calc, TextSink& out) {
    const int numPhones = tables.NumPhones();
    const PairCounter counter(calc, numPhones);
    std::vector<std::string> labels;
    for (int p = 1; p <= numPhones; ++p)
        labels.push_back(CsvField(PhoneLabel(tables, tables.Inventory[static_cast<std::size_t>(p)])));

    std::string line;
    for (const std::string& label : labels)
        line += "," + label;
    out.WriteLine(line);
    for (int i = 1; i <= numPhones; ++i) {
        line = labels[static_cast<std::size_t>(i - 1)];
        for (int j = 1; j <= numPhones; ++j)
            if (i == j) {
                line += ",1";
            } else {
                const int shared = counter.Shared(i, j);
                line += "," + MatrixRatio(shared, counter.TotalWith(i, j, shared));
            }
        out.WriteLine(line);
    }
}

} // namespace tarnwick::cli
