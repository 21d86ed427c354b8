// Fixtures: small charts, tables and inventories shared by the core, command-line
// and window tests, and the bundled data.
#pragma once

#include "support/TempFolder.h"

#include <string>
#include <vector>

namespace tarnwick::test {

// voice, nasal and sonorant; p b m.
inline const std::string kStopsChart = "voice,nasal,sonorant,NoMoreFeatures\r\n"
                                       "p,,-,-,-,\r\n"
                                       "b,,+,-,-,\r\n"
                                       "m,,+,+,+,\r\n"
                                       "NoMoreSegments\r\n";
// The same chart cut off before its end marker.
inline const std::string kTruncatedStopsChart = "voice,nasal,sonorant,NoMoreFeatures\r\n"
                                                "p,,-,-,-,\r\n"
                                                "b,,+,-,-,\r\n";
// Consonants b p m and vowels i a, with no class holding a consonant and a
// vowel; b and p share the most classes, m joins them, i and a pair off.
// Class 9 (+syllabic +voice) holds no phone.
inline const std::string kConsonantsAndVowelsChart = "syllabic,voice,nasal,high,NoMoreFeatures\r\n"
                                                     "p,,-,-,-,0,\r\n"
                                                     "b,,-,+,-,0,\r\n"
                                                     "m,,-,0,+,0,\r\n"
                                                     "i,,+,0,0,+,\r\n"
                                                     "a,,+,0,0,-,\r\n"
                                                     "NoMoreSegments\r\n";

// One mark, the aspiration, which sets nothing.
inline const std::string kAspirationTable = "aspirated,\xCA\xB0,superscript,None,None,None\r\n"
                                            "EndOfRequirements\r\n"
                                            "None,None,None\r\n";

// A folder holding F.TXT and D.TXT; Options() names them for a command.
class TableFolder : public TempFolder {
public:
    explicit TableFolder(const std::string& chart = kStopsChart, const std::string& table = kAspirationTable) {
        Write("F.TXT", chart);
        Write("D.TXT", table);
    }
    std::vector<std::string> Options() const { return {"--features", File("F.TXT"), "--diacritics", File("D.TXT")}; }
};

// The folder the bundled charts are in, as a place of tables.
inline std::string BundledData() {
    return TARNWICK_BUNDLED_DATA;
}
// Appended rather than added: g++ 12 sees a false out-of-bounds copy in
// std::string(...) + "..." once inlined.
inline std::string BundledFile(const std::string& name) {
    std::string path = TARNWICK_BUNDLED_DATA;
    path += '/';
    path += name;
    return path;
}
inline std::string BundledChart() {
    return BundledFile("OLDFEAT.TXT");
}
inline std::string BundledTable() {
    return BundledFile("DIACRITICS.TXT");
}
inline std::vector<std::string> BundledTableOptions() {
    return {"--features", BundledChart(), "--diacritics", BundledTable()};
}

struct BundledExample {
    std::string name;
    int phones;
};
// The example inventories and their phone counts.
inline const std::vector<BundledExample> kBundledInventories = {
    {"arabic", 34},  {"english", 36}, {"hawaiian", 18}, {"hindi", 50}, {"japanese", 24},
    {"quechua", 28}, {"spanish", 24}, {"turkish", 31},  {"xhosa", 64}, {"zulu", 48},
};
inline std::string BundledInventory(const std::string& name) {
    return BundledFile("examples/" + name + ".inv");
}

// The lists joined, for building command lines.
inline std::vector<std::string> Args(std::vector<std::string> first, const std::vector<std::string>& second = {},
                                     const std::vector<std::string>& third = {}) {
    first.insert(first.end(), second.begin(), second.end());
    first.insert(first.end(), third.begin(), third.end());
    return first;
}

} // namespace tarnwick::test
