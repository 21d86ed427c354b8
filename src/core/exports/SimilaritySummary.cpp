/*
 * Turns the ranking from MostSimilarPhones, asked for kSummaryRanks others per phone, into a TSV
 * table and into lines for a person. Both walk ranked by index p, which lines up with names[p],
 * and find each other phone's name from its number minus 1.
 */
#include "exports/SimilaritySummary.h"

#include "calc/MostSimilar.h"
#include "calc/Similarities.h"
#include "exports/QuotedFields.h"
#include "phonecodes/PhoneNames.h"

namespace tarnwick {
namespace {

// Both outputs write the ratio this way, so the table and the lines agree.
std::string Ratio(const SimilarPhone& other) {
    return FormatDoubleRatio(other.shared, other.total);
}

} // namespace

void WriteSummaryTsv(const ExportSource& source, TextSink& out) {
    const std::vector<PhoneName> names = PhoneNames(source.tables);
    const auto ranked = MostSimilarPhones(source.calc, source.tables.NumPhones(), kSummaryRanks);
    out.WriteText("phone\tlabel\trank\tother\tother_label\tsimilarity\n");
    for (std::size_t p = 0; p < ranked.size(); ++p) {
        // The phone's two fields are built once and begin each of its rows.
        const std::string phone = TsvField(names[p].symbol) + "\t" + TsvField(names[p].label) + "\t";
        for (std::size_t rank = 0; rank < ranked[p].size(); ++rank) {
            const SimilarPhone& other = ranked[p][rank];
            const PhoneName& otherName = names[static_cast<std::size_t>(other.phone - 1)];
            // rank counts from 0 in the loop and is written from 1.
            out.WriteText(phone + std::to_string(rank + 1) + "\t" + TsvField(otherName.symbol) + "\t" +
                          TsvField(otherName.label) + "\t" + Ratio(other) + "\n");
        }
    }
}

std::vector<std::string> SummaryLines(const ExportSource& source) {
    const std::vector<PhoneName> names = PhoneNames(source.tables);
    const auto ranked = MostSimilarPhones(source.calc, source.tables.NumPhones(), kSummaryRanks);
    std::vector<std::string> lines;
    for (std::size_t p = 0; p < ranked.size(); ++p) {
        std::string line = names[p].symbol + ":";
        for (std::size_t rank = 0; rank < ranked[p].size(); ++rank) {
            const SimilarPhone& other = ranked[p][rank];
            // The first other phone follows the colon after a space, the rest a comma, as in "b: p
            // 0.25, m 0.25"; a phone with no ranked others gives just "b:". Symbols are not quoted
            // here.
            line +=
                (rank == 0 ? " " : ", ") + names[static_cast<std::size_t>(other.phone - 1)].symbol + " " + Ratio(other);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace tarnwick
