#include "support/Tables.h"

#include "phonecodes/EncodePhone.h"
#include "tables/InputFile.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"

#include <stdexcept>

namespace tarnwick::test {

Variables TablesFrom(const std::string& chart, const std::string& diacritics) {
    Variables tables;
    InputFile chartFile = InputFile::FromText(chart, "OLDFEAT.TXT");
    ReadFeatureValues(tables, chartFile);
    InputFile diacriticFile = InputFile::FromText(diacritics, "DIACRITICS.TXT");
    ReadDiacritics(tables, diacriticFile);
    return tables;
}

void SetInventory(Variables& tables, const std::vector<std::string>& symbols) {
    PhoneCode code(static_cast<std::size_t>(tables.NumDiacritics) + 1, 0);
    tables.Inventory.assign(1, code);
    for (const std::string& symbol : symbols) {
        const Encoding encoding = EncodeSymbol(tables, symbol);
        if (encoding.Problem != SymbolProblem::None)
            throw std::invalid_argument("unusable test symbol " + symbol);
        ParsePhoneCode(code, encoding.CodeText);
        tables.Inventory.push_back(code);
    }
    tables.NumPhones = static_cast<int>(symbols.size());
}

Variables VoiceNasalSonorant() {
    Variables tables = TablesFrom("voice,nasal,sonorant,NoMoreFeatures\r\n"
                                  "p,,-,-,-,\r\n"
                                  "b,,+,-,-,\r\n"
                                  "m,,+,+,+,\r\n"
                                  "NoMoreSegments\r\n");
    SetInventory(tables, {"p", "b", "m"});
    return tables;
}

} // namespace tarnwick::test
