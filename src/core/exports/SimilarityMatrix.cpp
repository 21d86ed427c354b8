/*
 * Writes the similarities as a square CSV: a header row of an empty corner cell and every phone's
 * quoted symbol, then for each phone i its symbol and its ratio with each phone j, from
 * PairCounter and FormatDoubleRatio.
 */
#include "exports/SimilarityMatrix.h"

#include "calc/Similarities.h"
#include "exports/QuotedFields.h"
#include "phonecodes/PhoneNames.h"

#include <vector>

namespace tarnwick {

void WriteSimilarityMatrix(const ExportSource& source, TextSink& out) {
    const int numPhones = source.tables.NumPhones();
    const PairCounter counter(source.calc, numPhones);
    std::vector<std::string> symbols;
    for (const PhoneName& name : PhoneNames(source.tables))
        symbols.push_back(CsvField(name.symbol));

    std::string line;
    for (const std::string& symbol : symbols)
        line += "," + symbol;
    out.WriteLine(line);
    for (int i = 1; i <= numPhones; ++i) {
        line = symbols[static_cast<std::size_t>(i - 1)];
        for (int j = 1; j <= numPhones; ++j)
            if (i == j) {
                line += ",1";
            } else {
                const int shared = counter.Shared(i, j);
                line += "," + FormatDoubleRatio(shared, counter.TotalWith(i, j, shared));
            }
        out.WriteLine(line);
    }
}

} // namespace tarnwick
