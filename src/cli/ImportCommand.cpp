#include "ImportCommand.h"

#include "ExitCodes.h"
#include "HelpText.h"
#include "base/FileError.h"
#include "corpus/InventoryCatalogue.h"
#include "imports/ChartImport.h"
#include "imports/ListImport.h"
#include "imports/PhoibleImport.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>

namespace tarnwick::cli {
namespace {

constexpr const char* kChartHelp = R"(Examples:
  tarnwick import chart ipa_bases.csv --out panphon
      panphon/OLDFEAT.TXT from PanPhon's table, and a DIACRITICS.TXT with no
      diacritic
  tarnwick import chart phoible-segments-features.tsv --out phoible
  tarnwick import chart features.txt --out mine --diacritics my/DIACRITICS.TXT
  tarnwick calc --features panphon/OLDFEAT.TXT --diacritics
      panphon/DIACRITICS.TXT mine.inv

The table is CSV or tab-separated: by the name's ending .csv, .tsv or .tab,
else tab-separated when its first line holds a tab. Its first line names the
columns; the segment symbols are in the column named segment, ipa or phoneme
(in any letter case), else in the first column; every other column is a
feature (an unnamed column with no value is left out). Quotes are as in CSV
(RFC 4180); blank lines are skipped.

Values: + - 0; an empty cell or NA is 0. A contour such as -,+ (PHOIBLE's
values before and after a change within a segment) is the value its parts
share, or 0 when they differ, so that a prenasalised stop (nasal +,-) stays
apart from both its nasal and its stop. Any other value is an error naming the
file, line and column, and nothing is written; so are a segment listed twice,
a feature named twice, an empty symbol or feature name, a double quote or a
line break in one, and a record with another number of fields than the first
line.

--diacritics copies a table made for the imported chart, once it reads whole;
without it, DIACRITICS.TXT holds no diacritic, and every phone symbol must be a
segment of the chart as it stands.)";

constexpr const char* kPhoibleHelp = R"(Examples:
  tarnwick import phoible phoible.csv --out-dir phoible
      one inventory per PHOIBLE inventory: phoible/0001_..., phoible/0002_...
  tarnwick import phoible phoible.csv --out-dir upsid --source upsid
  tarnwick import phoible phoible.csv --out-dir hausa --id 160 --drop-marginal

Reads PHOIBLE's CSV (InventoryID, Glottocode, ISO6393, LanguageName, ...,
Phoneme, Allophones, Marginal, SegmentClass, Source, then the features): the
phonemes of each inventory in the table's order, marginal ones (Marginal TRUE)
too unless --drop-marginal is given. Each inventory is named by its ID with
four digits, its language name in ASCII lower case and its glottocode, as
0160_hausa_haus1257.inv, so that the files sort by ID; files of those names
are replaced. Beside them, inventories.tsv lists each file's id, glottocode,
iso639_3, language and source (tab-separated, a header line; a later import
into the folder adds its files), the catalogue `tarnwick calc --catalogue`
names inventories by and the corpus database records.)";

constexpr const char* kListHelp = R"(Examples:
  tarnwick import list hausa.txt
      hausa.inv, one phone per line
  tarnwick import list phones.txt --out inventories/hausa.inv

The list is UTF-8 text (or UTF-16, or Windows-1252): phones separated by
spaces, tabs, commas or line ends ("p, b, m" is three phones), as many on a
line as you like; # starts a comment to the end of its line, so no phone can
hold one, nor a comma; blank lines are skipped. A
phone that is a marker of the inventory format (EndOfRow, EndOfConsonants,
EndOfOthers, None, NoMorePhones) or holds a double quote is an error naming its
line and column.)";

std::string Footer(const char* help) {
    return std::string(help) + "\n\n" + Filled(ExitStatusSentence(HelpOf::Import) + ".");
}

void PrintAll(Console& console, const std::vector<std::string>& paths) {
    for (const std::string& path : paths)
        console.Out(path);
}

int ImportChart(const ImportOptions& options, Console& console) {
    const FeatureChart chart = ImportFeatureChart(options.input);
    const std::vector<std::string> written = WriteChartFiles(chart, options.out, options.diacritics);
    PrintAll(console, written);
    console.Err(written.front() + ": " + std::to_string(chart.featureNames.size()) + " features, " +
                std::to_string(chart.segments.size()) + " segments");
    return ExitStatus(ExitCode::Success);
}

// The IDs asked for that the table doesn't hold, each reported.
bool ReportMissingIds(const ImportOptions& options, const std::vector<PhoibleInventory>& inventories,
                      Console& console) {
    bool missing = false;
    for (const int id : options.ids) {
        if (std::none_of(inventories.begin(), inventories.end(),
                         [id](const PhoibleInventory& inventory) { return inventory.id == id; })) {
            console.Message(options.input + ": no inventory " + std::to_string(id) +
                            (options.sources.empty() ? "" : " from the sources given"));
            missing = true;
        }
    }
    return missing;
}

int ImportPhoible(const ImportOptions& options, Console& console) {
    const std::vector<PhoibleInventory> inventories =
        ImportPhoibleInventories(options.input, {options.ids, options.sources, options.dropMarginal});
    const bool missing = ReportMissingIds(options, inventories, console);
    if (inventories.empty()) {
        if (!missing)
            console.Message(options.input + ": no inventory to write");
        return ExitStatus(ExitCode::InputProblems);
    }
    const std::vector<std::string> written = WritePhoibleInventories(inventories, options.outDir);
    PrintAll(console, written);
    const std::string catalogue = (std::filesystem::path(options.outDir) / kCatalogueFileName).string();
    // A later import into the same folder keeps the entries of the files it didn't write.
    InventoryCatalogue earlier;
    if (std::filesystem::exists(catalogue))
        earlier = ReadInventoryCatalogue(catalogue);
    WriteInventoryCatalogue(MergedCatalogue(std::move(earlier), CatalogueOf(inventories, written)), catalogue);
    console.Out(catalogue);
    console.Err(std::to_string(inventories.size()) + (inventories.size() == 1 ? " inventory" : " inventories") +
                " written to " + options.outDir);
    return ExitStatus(missing ? ExitCode::InputProblems : ExitCode::Success);
}

int ImportList(const ImportOptions& options, Console& console) {
    const std::string inventory = options.out.empty() ? InventoryPathOf(options.input) : options.out;
    const std::size_t phones = ImportPhoneList(options.input, inventory);
    console.Out(inventory);
    console.Err(inventory + ": " + std::to_string(phones) + (phones == 1 ? " phone" : " phones"));
    return ExitStatus(ExitCode::Success);
}

void AddChart(CLI::App& import, ImportOptions& options) {
    CLI::App* chart = import.add_subcommand(
        "chart", "Make a feature chart (OLDFEAT.TXT) and a diacritic table (DIACRITICS.TXT) from a CSV or "
                 "tab-separated table of segments by features");
    chart->add_option("TABLE", options.input, "The table (.csv, .tsv, or text saved by a spreadsheet)")
        ->required()
        ->type_name("TABLE");
    chart->add_option("-o,--out,--out-dir", options.out, "The folder to write into (made when missing)")
        ->required()
        ->type_name("DIR");
    chart
        ->add_option("--diacritics", options.diacritics,
                     "A diacritic table for the imported chart, copied (default: one with no diacritic)")
        ->type_name("FILE");
    chart->footer(Footer(kChartHelp));
    chart->callback([&options] { options.kind = ImportKind::Chart; });
}

void AddPhoible(CLI::App& import, ImportOptions& options) {
    CLI::App* phoible =
        import.add_subcommand("phoible", "Write one inventory (.inv) per inventory of PHOIBLE's phoible.csv");
    phoible->add_option("CSV", options.input, "PHOIBLE's table, phoible.csv")->required()->type_name("CSV");
    phoible->add_option("-o,--out-dir", options.outDir, "The folder to write into (made when missing)")
        ->required()
        ->type_name("DIR");
    phoible->add_option("--id", options.ids, "Only the inventory with this InventoryID (repeatable)")
        ->check(CLI::NonNegativeNumber.description(""))
        ->type_name("N");
    phoible
        ->add_option("--source", options.sources,
                     "Only the inventories from this Source, such as spa, upsid, ph (repeatable)")
        ->type_name("S");
    phoible->add_flag("--drop-marginal", options.dropMarginal,
                      "Leave out the marginal phonemes (Marginal TRUE); they are kept by default");
    phoible->footer(Footer(kPhoibleHelp));
    phoible->callback([&options] { options.kind = ImportKind::Phoible; });
}

void AddList(CLI::App& import, ImportOptions& options) {
    CLI::App* list =
        import.add_subcommand("list", "Make an inventory (.inv) from a plain list of phones, one per line or "
                                      "separated by spaces or commas");
    list->add_option("LIST", options.input, "The list")->required()->type_name("LIST");
    list->add_option("-o,--out", options.out, "The inventory to write (default: LIST with the extension .inv)")
        ->type_name("FILE");
    list->footer(Footer(kListHelp));
    list->callback([&options] { options.kind = ImportKind::List; });
}

} // namespace

CLI::App* AddImportCommand(CLI::App& app, ImportOptions& options) {
    CLI::App* import = app.add_subcommand(
        "import", "Make a feature chart, or inventories, from tables you already have (PanPhon, PHOIBLE, a "
                  "spreadsheet, a list of phones)");
    import->require_subcommand(1);
    AddChart(*import, options);
    AddPhoible(*import, options);
    AddList(*import, options);
    import->footer(Filled(ExitStatusSentence(HelpOf::Import) + "."));
    return import;
}

int RunImport(const ImportOptions& options, Console& console) {
    try {
        switch (options.kind) {
        case ImportKind::Chart:
            return ImportChart(options, console);
        case ImportKind::Phoible:
            return ImportPhoible(options, console);
        case ImportKind::List:
            return ImportList(options, console);
        }
    } catch (const FileError& error) {
        if (error.Kind() != ErrorKind::InvalidFileFormat)
            throw;
        console.Message(error.what());
        return ExitStatus(ExitCode::InputProblems);
    }
    return ExitStatus(ExitCode::FileError);
}

} // namespace tarnwick::cli
