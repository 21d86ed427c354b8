// A whole calculation on a tiny chart, diacritic table and inventory taken
// from the input (three parts separated by bytes 0x01): the fast search must
// write the same report and table as the plain reference, on one thread and
// on several.
#include "ReferenceSearch.h"
#include "api/UnattendedPerson.h"
#include "base/FileError.h"
#include "calc/BuildSpecMatrix.h"
#include "calc/ClassSearch.h"
#include "calc/Similarities.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"
#include "tables/LoadInventory.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace tarnwick;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::size_t first = text.find('\x01');
    const std::size_t second = first == std::string::npos ? first : text.find('\x01', first + 1);
    if (second == std::string::npos)
        return 0;
    UnattendedPerson person;
    Tables tables;
    try {
        InputFile chart = InputFile::FromText(text.substr(0, first), "OLDFEAT.TXT");
        ReadFeatureValues(tables, chart);
        // Keep the plain reference quick.
        if (tables.NumFeatures() > 8 || tables.NumSegments() > 40)
            return 0;
        InputFile diacritics = InputFile::FromText(text.substr(first + 1, second - first - 1), "DIACRITICS.TXT");
        ReadDiacritics(tables, diacritics);
    } catch (const FileError&) {
        return 0;
    }
    InputFile inventory = InputFile::FromText(text.substr(second + 1), "fuzz.inv");
    ReadInventoryFile(tables, inventory, "fuzz.inv", person);
    if (tables.NumPhones() > 24)
        return 0;

    Calc calc;
    reference::Calc plain;
    const reference::Files fast = reference::CalculateFilesFast(tables, calc);
    const reference::Files expected = reference::CalculateFiles(tables, plain);
    if (fast.report != expected.report || fast.table != expected.table)
        std::abort();
    // Parts of one group each, so that a tiny chart's passes are split too.
    for (const int threads : {2, 3}) {
        Calc many;
        SearchControl control;
        control.threads = threads;
        control.partGroups = 1;
        StringSink report, table;
        BuildSpecMatrix(tables, many);
        FindNaturalClasses(tables, many, &report, control);
        WriteSimilarities(tables, PairCounter(many, tables.NumPhones(), threads), table);
        if (report.Text() != expected.report || table.Text() != expected.table)
            std::abort();
    }
    return 0;
}
