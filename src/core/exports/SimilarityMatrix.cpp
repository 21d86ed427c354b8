#include "exports/SimilarityMatrix.h"

#include "calc/Similarities.h"
#include "phonecodes/PhoneLabel.h"

#include <vector>

namespace tarnwick {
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

void WriteSimilarityMatrix(const ExportSource& source, TextSink& out) {
    const int numPhones = source.tables.NumPhones();
    const PairCounter counter(source.calc, numPhones);
    std::vector<std::string> labels = PhoneLabels(source.tables);
    for (std::string& label : labels)
        label = CsvField(label);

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
                line += "," + FormatRatio(shared, counter.TotalWith(i, j, shared), DecimalPoint::FullStop);
            }
        out.WriteLine(line);
    }
}

} // namespace tarnwick
