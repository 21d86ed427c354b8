// Any bytes as a feature chart, a diacritic table (after a small chart) and an
// inventory: each load ends with tables or a FileError, never a crash.
#include "FileError.h"
#include "QuietPerson.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"
#include "tables/LoadInventory.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace tarnwick;
    const std::string text(reinterpret_cast<const char*>(data), size);
    fuzz::QuietPerson person;

    Tables chart;
    try {
        InputFile file = InputFile::FromText(text, "OLDFEAT.TXT");
        ReadFeatureValues(chart, file);
    } catch (const FileError&) {
    }

    Tables tables;
    InputFile small = InputFile::FromText("a,b,NoMoreFeatures,p,,+,-,,t,,-,+,,NoMoreSegments", "OLDFEAT.TXT");
    ReadFeatureValues(tables, small);
    try {
        InputFile file = InputFile::FromText(text, "DIACRITICS.TXT");
        ReadDiacritics(tables, file);
    } catch (const FileError&) {
    }
    InputFile inventory = InputFile::FromText(text, "fuzz.inv");
    ReadInventory(tables, inventory, "fuzz.inv", person);
    return 0;
}
