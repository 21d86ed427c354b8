/*
 * Writes one CSV row per unordered pair of phones, i below j, numbered from 1: PairCounter gives
 * the shared count and the total, and FormatDoubleRatio their ratio. The names are CSV-quoted once
 * up front, so each row only joins them.
 */
#include "exports/PairsCsv.h"

#include "calc/Similarities.h"
#include "exports/QuotedFields.h"
#include "phonecodes/PhoneNames.h"

#include <string>
#include <vector>

namespace tarnwick {

void WritePairsCsv(const ExportSource& source, TextSink& out) {
    const int numPhones = source.tables.NumPhones();
    const PairCounter counter(source.calc, numPhones);
    std::vector<PhoneName> names = PhoneNames(source.tables);
    for (PhoneName& name : names)
        name = {CsvField(name.symbol), CsvField(name.label)};
    out.WriteLine("a,b,shared,total,similarity,a_label,b_label");
    // With n phones this gives n(n-1)/2 rows; with 0 or 1 phone only the header is written.
    for (int i = 1; i < numPhones; ++i)
        for (int j = i + 1; j <= numPhones; ++j) {
            const PhoneName& a = names[static_cast<std::size_t>(i - 1)];
            const PhoneName& b = names[static_cast<std::size_t>(j - 1)];
            const int shared = counter.Shared(i, j);
            const int total = counter.TotalWith(i, j, shared);
            out.WriteLine(a.symbol + "," + b.symbol + "," + std::to_string(shared) + "," + std::to_string(total) + "," +
                          FormatDoubleRatio(shared, total) + "," + a.label + "," + b.label);
        }
}

} // namespace tarnwick
