// Any bytes as a feature chart, a diacritic table (after a small chart) and an
// inventory: each load ends with tables or a FileError, never a crash, and the
// check finds the file cut short exactly when the loader raises, on the same
// line and in the same words.
#include "api/UnattendedPerson.h"
#include "base/FileError.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"
#include "tables/LoadInventory.h"
#include "tables/TableLint.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using namespace tarnwick;

template <typename Load> std::optional<FileError> LoadError(Load load) {
    try {
        load();
    } catch (const FileError& error) {
        return error;
    }
    return std::nullopt;
}

void RequireAgreement(const std::optional<FileError>& error, const std::vector<Finding>& findings) {
    const Finding* fatal = nullptr;
    for (const Finding& finding : findings) {
        if (finding.severity != Severity::Fatal)
            continue;
        if (fatal)
            std::abort(); // a file ends once
        fatal = &finding;
    }
    if (!error != !fatal)
        std::abort();
    if (error && (error->Kind() != ErrorKind::InputPastEnd || error->Line() != fatal->line ||
                  error->Detail() != fatal->message || error->FileName() != fatal->file))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    UnattendedPerson person;

    Tables chart;
    InputFile chartFile = InputFile::FromText(text, "OLDFEAT.TXT");
    InputFile chartForCheck = InputFile::FromText(text, "OLDFEAT.TXT");
    RequireAgreement(LoadError([&] { ReadFeatureValues(chart, chartFile); }), LintFeatureChart(chartForCheck));

    Tables tables;
    InputFile small = InputFile::FromText("a,b,NoMoreFeatures,p,,+,-,,t,,-,+,,NoMoreSegments", "OLDFEAT.TXT");
    ReadFeatureValues(tables, small);
    const Tables smallChart = tables;
    InputFile tableFile = InputFile::FromText(text, "DIACRITICS.TXT");
    InputFile tableForCheck = InputFile::FromText(text, "DIACRITICS.TXT");
    RequireAgreement(LoadError([&] { ReadDiacritics(tables, tableFile); }),
                     LintDiacriticTable(tableForCheck, smallChart));

    InputFile inventory = InputFile::FromText(text, "fuzz.inv");
    InputFile inventoryForCheck = InputFile::FromText(text, "fuzz.inv");
    RequireAgreement(LoadError([&] { ReadInventoryFile(tables, inventory, "fuzz.inv", person); }),
                     LintInventory(tables, inventoryForCheck));
    return 0;
}
