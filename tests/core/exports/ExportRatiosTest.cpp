// Every output that gives similarities, the similarity table aside, gives each
// as shared / total in double precision, in the fewest digits that read back:
// each export and the summary lines, on a run with a pair no class holds and
// on every bundled example.
#include "calc/PairMatrix.h"
#include "exports/Exports.h"
#include "phonecodes/PhoneNames.h"
#include "support/CaseName.h"
#include "support/ComputedRun.h"
#include "support/Fixtures.h"
#include "support/ReadBack.h"
#include "support/Tables.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>

namespace tarnwick {
namespace {

// A ratio as an output writes it, with the phones (from 1) of its pair.
struct WrittenRatio {
    // Phones of the pair, numbered from 1 as in the inventory, and the ratio's text exactly as
    // written.
    int first = 0;
    int second = 0;
    std::string text;
};

// Cuts at every occurrence of the separator and keeps empty parts. A text ending in the separator
// therefore gives a trailing empty part: "a\nb\n" on "\n" gives {"a", "b", ""}.
std::vector<std::string> Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find(separator, start)) != std::string::npos; start = end + separator.size())
        parts.push_back(text.substr(start, end - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The lines of a file, each without its end, the header dropped.
std::vector<std::string> Rows(const std::string& text, const std::string& lineEnd) {
    std::vector<std::string> rows = Split(text, lineEnd);
    // The trailing empty part Split leaves is the proof that the last line was ended; it is then
    // dropped along with the header.
    EXPECT_EQ(rows.back(), "") << "the file ends with a line end";
    rows.pop_back();
    rows.erase(rows.begin());
    return rows;
}

// The fields of a CSV line, quotes as RFC 4180 has them.
std::vector<std::string> CsvFields(const std::string& line) {
    // Starts with one empty field, so a line without commas gives one field and an empty line
    // gives one empty field.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        // Inside quotes a doubled quote is one literal quote, and the index skips the second one.
        // For example, "a""b",c gives a"b and c.
        if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"')
            fields.back() += line[++i];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ',' && !quoted)
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

std::string Written(const Computation& run, void (*write)(const ExportSource&, TextSink&)) {
    StringSink out;
    // Every reader goes through here, so all outputs are written from the same run under the same
    // name.
    write(run.Source("ratios"), out);
    return out.Text();
}

// The phone (from 1) a symbol as written names: the first of that symbol.
int PhoneNamed(const Computation& run, const std::string& symbol) {
    // PhoneNames is in phone order, so index plus one is the phone number. On no match the test
    // records a failure and returns phone 1 so it can carry on.
    const std::vector<PhoneName> names = PhoneNames(run.tables);
    for (std::size_t p = 0; p < names.size(); ++p)
        if (names[p].symbol == symbol)
            return static_cast<int>(p) + 1;
    ADD_FAILURE() << "no phone " << symbol;
    return 1;
}

std::vector<WrittenRatio> MatrixRatios(const Computation& run) {
    std::vector<WrittenRatio> ratios;
    // Each matrix row after the header is one phone; its first field names the phone and each
    // later field is the ratio with the phone of that column. Row r and column c, both from 1,
    // give the pair.
    const std::vector<std::string> rows = Rows(Written(run, WriteSimilarityMatrix), "\r\n");
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string> fields = CsvFields(rows[r]);
        for (std::size_t c = 1; c < fields.size(); ++c)
            ratios.push_back({static_cast<int>(r) + 1, static_cast<int>(c), fields[c]});
    }
    return ratios;
}

std::vector<WrittenRatio> PairRatios(const Computation& run) {
    std::vector<WrittenRatio> ratios;
    const std::vector<std::string> rows = Rows(Written(run, WritePairsCsv), "\r\n");
    // Pair rows must come in order (1,2), (1,3), …, (2,3), …, with the first phone below the
    // second; field 4 is the similarity. The guard on row stops a short file from being read past
    // its end. The check after the loop catches both missing and extra rows.
    std::size_t row = 0;
    for (int i = 1; i <= run.tables.NumPhones(); ++i)
        for (int j = i + 1; j <= run.tables.NumPhones() && row < rows.size(); ++j)
            ratios.push_back({i, j, CsvFields(rows[row++]).at(4)});
    EXPECT_EQ(row, rows.size());
    return ratios;
}

std::vector<WrittenRatio> SummaryRatios(const Computation& run) {
    std::vector<WrittenRatio> ratios;
    // Summary fields 0 and 3 hold the two phones' symbols and field 5 the ratio. Phones are found
    // by symbol, so a repeated symbol resolves to its first phone.
    for (const std::string& row : Rows(Written(run, WriteSummaryTsv), "\n")) {
        const std::vector<std::string> fields = Split(row, "\t");
        ratios.push_back({PhoneNamed(run, fields.at(0)), PhoneNamed(run, fields.at(3)), fields.at(5)});
    }
    return ratios;
}

// "b: p 0.25, m 0.25"
std::vector<WrittenRatio> SummaryLineRatios(const Computation& run) {
    std::vector<WrittenRatio> ratios;
    const std::vector<std::string> lines = SummaryLines(run.Source());
    // Line p belongs to phone p+1. Splitting each "symbol ratio" item at its last space keeps a
    // symbol with an inner space whole: in "b: p 0.25, m 0.25", the item "m 0.25" gives phone m
    // and text "0.25".
    for (std::size_t p = 0; p < lines.size(); ++p) {
        const std::string others = lines[p].substr(lines[p].find(": ") + 2);
        for (const std::string& other : Split(others, ", ")) {
            const std::size_t space = other.rfind(' ');
            ratios.push_back(
                {static_cast<int>(p) + 1, PhoneNamed(run, other.substr(0, space)), other.substr(space + 1)});
        }
    }
    return ratios;
}

// The squares row by row, in inventory order.
std::vector<WrittenRatio> HeatMapRatios(const Computation& run) {
    const std::string svg = Written(run, WriteHeatMap);
    const std::regex similarity("data-similarity=\"([^\"]*)\"");
    const int phones = run.tables.NumPhones();
    std::vector<WrittenRatio> ratios;
    // Squares come row by row, so square k is row k / phones + 1 and column k % phones + 1. With
    // three phones, square 4 is row 2, column 2.
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), similarity); it != std::sregex_iterator(); ++it) {
        const int square = static_cast<int>(ratios.size());
        ratios.push_back({square / phones + 1, square % phones + 1, (*it)[1]});
    }
    EXPECT_EQ(ratios.size(), static_cast<std::size_t>(phones * phones));
    return ratios;
}

struct RatioOutput {
    std::string name;
    std::vector<WrittenRatio> (*read)(const Computation& run);
    std::size_t (*count)(std::size_t phones); // how many ratios it gives for that many phones
};

// The matrix and heat map give every ordered pair including a phone with itself, n*n. The pairs
// table gives each unordered pair once, n(n-1)/2. The summaries give each phone its top
// kSummaryRanks others, or all n-1 when there are fewer.
const RatioOutput kOutputs[] = {
    {"Matrix", MatrixRatios, [](std::size_t n) { return n * n; }},
    {"PairsCsv", PairRatios, [](std::size_t n) { return n * (n - 1) / 2; }},
    {"SummaryTsv", SummaryRatios, [](std::size_t n) { return n * std::min(n - 1, kSummaryRanks); }},
    {"SummaryLines", SummaryLineRatios, [](std::size_t n) { return n * std::min(n - 1, kSummaryRanks); }},
    {"HeatMap", HeatMapRatios, [](std::size_t n) { return n * n; }},
};

// Names the output in test names and failure messages.
void PrintTo(const RatioOutput& output, std::ostream* out) {
    *out << output.name;
}

class ExportRatios : public testing::TestWithParam<RatioOutput> {
protected:
    // Every ratio of the run's output, against the run's own counts.
    void ExpectDoubleRatios(const Computation& run, const std::string& what) {
        // The expected ratio is recomputed from the run's own counts rather than read from any
        // output.
        const PairMatrix counts(run.tables, run.calc);
        const std::vector<WrittenRatio> ratios = GetParam().read(run);
        EXPECT_EQ(ratios.size(), GetParam().count(static_cast<std::size_t>(run.tables.NumPhones()))) << what;
        for (const WrittenRatio& ratio : ratios) {
            const int shared = counts.Shared(ratio.first, ratio.second);
            const int total = counts.Total(ratio.first, ratio.second);
            // A phone with itself is 1. A pair with a zero total is NaN, because no class holds
            // either phone. Otherwise the ratio is shared over total in double precision, and the
            // text must read back to exactly that in the fewest digits.
            const double expected = ratio.first == ratio.second ? 1.0
                                    : total == 0                ? std::nan("")
                                                                : static_cast<double>(shared) / total;
            EXPECT_TRUE(test::ReadsBackInFewestDigits(ratio.text, expected))
                << what << ": " << ratio.text << " for phones " << ratio.first << " and " << ratio.second << ", "
                << shared << "/" << total;
        }
    }
};

// q and r have no value of the one feature: their pair has no ratio.
TEST_P(ExportRatios, NaNWhereNoClassHoldsEitherPhone) {
    // A one-feature chart: p is +, s is −, and q and r are 0, so the pair q, r has a zero total.
    // The inventory order q r p s numbers the phones differently from the chart order.
    Tables tables = test::TablesFrom("a,NoMoreFeatures,p,,+,,q,,0,,r,,0,,s,,-,,NoMoreSegments");
    test::SetInventory(tables, {"q", "r", "p", "s"});
    ExpectDoubleRatios(test::Computed(tables), "q r p s");
}

TEST_P(ExportRatios, SharedOverTotalOnEveryBundledExample) {
    const Tables chart =
        test::TablesFrom(test::ReadFileBytes(test::BundledChart()), test::ReadFileBytes(test::BundledTable()));
    // Each bundled inventory must read with no unusable segments before its ratios are checked;
    // its name labels any failure.
    for (const test::BundledExample& example : test::kBundledInventories) {
        InventoryReading reading =
            ReadInventory(chart, InventoryInput::From(InputSource::File(test::BundledInventory(example.name))));
        ASSERT_TRUE(reading.unusable.empty()) << example.name;
        ExpectDoubleRatios(Compute(std::move(reading)), example.name);
    }
}

// Each output in kOutputs runs both tests under its own name.
INSTANTIATE_TEST_SUITE_P(Outputs, ExportRatios, testing::ValuesIn(kOutputs), test::CaseName());

} // namespace
} // namespace tarnwick
