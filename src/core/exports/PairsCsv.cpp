#include "exports/PairsCsv.h"

#include "calc/Similarities.h"
#include "exports/SimilarityMatrix.h"
#include "phonecodes/PhoneLabel.h"

#include <string>
#include <vector>

namespace tarnwick {

void WritePairsCsv(const ExportSource& source, TextSink& out) {
    const int numPhones = source.tables.NumPhones();
    const PairCounter counter(source.calc, numPhones);
    std::vector<std::string> labels = PhoneLabels(source.tables);
    for (std::string& label : labels)
        label = CsvField(label);
    out.WriteLine("a,b,shared,total,similarity");
    for (int i = 1; i < numPhones; ++i)
        for (int j = i + 1; j <= numPhones; ++j) {
            const int shared = counter.Shared(i, j);
            const int total = counter.TotalWith(i, j, shared);
            out.WriteLine(labels[static_cast<std::size_t>(i - 1)] + "," + labels[static_cast<std::size_t>(j - 1)] +
                          "," + std::to_string(shared) + "," + std::to_string(total) + "," +
                          FormatRatio(shared, total, DecimalPoint::FullStop));
        }
}

} // namespace tarnwick
