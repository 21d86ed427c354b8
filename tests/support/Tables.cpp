#include "support/Tables.h"

#include "support/Fixtures.h"

#include "phonecodes/EncodePhone.h"
#include "tables/InputFile.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"

#include <stdexcept>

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

} // namespace tarnwick::test
