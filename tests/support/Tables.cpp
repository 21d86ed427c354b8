#include "support/Tables.h"

#include "support/Fixtures.h"

#include "phonecodes/EncodePhone.h"
#include "tables/InputFile.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick::test {

Tables TablesFrom(const std::string& chart, const std::string& diacritics) {
    Tables tables;
    InputFile chartFile = InputFile::FromText(chart, "OLDFEAT.TXT");
    ReadFeatureValues(tables, chartFile);
    InputFile diacriticFile = InputFile::FromText(diacritics, "DIACRITICS.TXT");
    ReadDiacritics(tables, diacriticFile);
    return tables;
}

void SetInventory(Tables& tables, const std::vector<std::string>& symbols) {
    PhoneCode code(static_cast<std::size_t>(tables.NumDiacritics()) + 1, 0);
    tables.Inventory.assign(1, code);
    tables.WrittenSymbols.assign(1, std::string());
    for (const std::string& symbol : symbols) {
        const Encoding encoding = EncodeSymbol(tables, symbol);
        if (encoding.Problem != SymbolProblem::None)
            throw std::invalid_argument("unusable test symbol " + symbol);
        ParsePhoneCode(code, encoding.CodeText);
        tables.Inventory.push_back(code);
        tables.WrittenSymbols.push_back(symbol);
    }
}

Tables VoiceNasalSonorant() {
    Tables tables = TablesFrom(kStopsChart);
    SetInventory(tables, {"p", "b", "m"});
    return tables;
}

const char* const kVoiceNasalSonorantReport = "Novel of size 1: +voice\r\n"
                                              "b,m,\r\n"
                                              "Novel of size 1: -voice\r\n"
                                              "p,\r\n"
                                              "Novel of size 1: +nasal\r\n"
                                              "m,\r\n"
                                              "Novel of size 1: -nasal\r\n"
                                              "p,b,\r\n"
                                              "Here are the singletons sets that were skipped because redundant:\r\n"
                                              "+sonorant\r\n"
                                              "-sonorant\r\n"
                                              "Novel of size 2: +voice,-nasal,\r\n"
                                              "b,\r\n"
                                              "Novel of size 2: -voice,+nasal,\r\n"
                                              "\r\n"
                                              "# of distinct subsets: 6\r\n"
                                              "# of skippables found: 6\r\n";

const char* const kVoiceNasalSonorantTable = "p b 1/4 = 0.25\r\np m 0/4 = 0\r\nb m 1/4 = 0.25\r\n";

std::string DenseChartText(int features, int segments, bool skewed) {
    std::string chart;
    for (int f = 1; f <= features; ++f)
        chart += "f" + std::to_string(f) + ",";
    chart += "NoMoreFeatures\r\n";
    const std::string_view values = skewed ? "+++-0" : "+-0";
    unsigned state = 1;
    for (int s = 0; s < segments; ++s) {
        chart += "s" + std::to_string(s) + ",";
        for (int f = 0; f < features; ++f) {
            state = state * 1103515245u + 12345u;
            chart += ",";
            chart += values[(state >> 16) % values.size()];
        }
        chart += ",\r\n";
    }
    return chart + "NoMoreSegments\r\n";
}

Tables DenseTables(int features, int segments, bool skewed) {
    Tables tables = TablesFrom(DenseChartText(features, segments, skewed));
    std::vector<std::string> symbols;
    for (int s = 0; s < segments; ++s)
        symbols.push_back("s" + std::to_string(s));
    SetInventory(tables, symbols);
    return tables;
}

} // namespace tarnwick::test
