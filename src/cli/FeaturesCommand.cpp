/*
 * Adds the features subcommand and runs it. RunFeatures opens the chart, reads one inventory and
 * prints a TSV of its phones: either one line of non-zero values per phone (BundleRows) or a
 * column per feature (MatrixRows). Both tables put a header row first and then the phones in
 * number order. That order lets --with keep rows by phone number after the inventory is computed
 * and the phones with all the given values are picked out. An early stop reports on stderr:
 * unusable input or --strict findings are input problems, and an unreadable inventory is a file
 * error.
 */
#include "FeaturesCommand.h"

#include "CliPerson.h"
#include "ExitCodes.h"
#include "HelpText.h"
#include "ReportedInventory.h"
#include "api/Describe.h"
#include "api/LoadTables.h"
#include "exports/QuotedFields.h"
#include "phonecodes/FeatureBundle.h"
#include "phonecodes/PhoneNames.h"

#include <CLI/CLI.hpp>

#include <sstream>
#include <vector>

namespace tarnwick::cli {
namespace {

constexpr const char* kFeaturesExamples = R"(Examples:
  tarnwick features english.inv
      symbol, label and feature values of each phone, one phone a line
  tarnwick features --matrix english.inv > english.features.tsv
      a phones-by-features table of +, - and 0 for R's read.delim or pandas
  tarnwick features --with=-voice,-continuant,+coronal,+anterior hausa.inv
      the phones with all four values: t and t̪ alike, however written

The values are the base segment's, changed by each diacritic's effects in
written order. Unusable symbols are reported on stderr as calc reports them
and left out; phones listed twice or alike in features, and value fields of
the tables that store nothing, are warned about. With --strict any of these
prints nothing (exit 1).)";

std::string FeaturesFooter() {
    return std::string(kFeaturesExamples) + "\n\n" + Filled(ExitStatusSentence(HelpOf::Features) + ".");
}

// "p	p	-voice -nasal -sonorant"
std::vector<std::string> BundleRows(const Tables& tables) {
    std::vector<std::string> rows{"symbol\tlabel\tfeatures"};
    const std::vector<PhoneName> names = PhoneNames(tables);
    // The header at index 0 puts phone p, counted from 1 as Phone(p) counts, at rows[p]. names is
    // read at p - 1 because it counts from 0.
    for (int p = 1; p <= tables.NumPhones(); ++p) {
        const PhoneName& name = names[static_cast<std::size_t>(p - 1)];
        rows.push_back(TsvField(name.symbol) + "\t" + TsvField(name.label) + "\t" +
                       TsvField(BundleText(tables, FeatureBundle(tables, tables.Phone(p)))));
    }
    return rows;
}

// "p	-	-	-"
std::vector<std::string> MatrixRows(const Tables& tables) {
    std::string header = "symbol";
    for (int f = 1; f <= tables.NumFeatures(); ++f)
        header += "\t" + TsvField(tables.FeatureName(f));
    std::vector<std::string> rows{header};
    const std::vector<PhoneName> names = PhoneNames(tables);
    // values is row-major, with one row of NumFeatures signs per phone. With 3 features, feature 1
    // of phone index 2 is values[2 * 3 + 1] = values[7].
    const std::vector<signed char> values = PhoneValueTable(tables);
    const auto features = static_cast<std::size_t>(tables.NumFeatures());
    for (std::size_t p = 0; p < names.size(); ++p) {
        std::string row = TsvField(names[p].symbol);
        for (std::size_t f = 0; f < features; ++f)
            (row += "\t") += ValueSign(values[p * features + f]);
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

CLI::App* AddFeaturesCommand(CLI::App& app, FeaturesOptions& options) {
    CLI::App* features = app.add_subcommand(
        "features", "Print each phone's symbol, label and feature values after its diacritics' effects (TSV)");
    AddTableOptions(*features, options);
    features->add_flag("--matrix", options.matrix,
                       "A column per feature (+, - or 0) rather than the non-zero values as one text");
    // Values start with '-', which an option's next argument may not: hence
    // --with=-voice, or one argument of several values.
    features
        ->add_option("--with", options.with,
                     "Only the phones with every one of these feature values, as the class report names them "
                     "(--with=-voice,+coronal)")
        ->delimiter(',')
        ->type_name("VALUES");
    features->add_flag("--strict", options.strict,
                       "An unusable symbol or a warning about the tables or the inventory fails (exit 1): nothing is "
                       "printed");
    features->add_option("INVENTORY", options.inventory, "Inventory file (.inv)")->required()->type_name("INVENTORY");
    features->footer(FeaturesFooter());
    return features;
}

int RunFeatures(const FeaturesOptions& options, Console& console) {
    CliPerson person(console);
    // Unlike describe, the --strict flag is passed when the chart is opened, as well as being
    // checked against the inventory below.
    const std::optional<Chart> chart = OpenReportedChart(options, options.strict, "nothing printed", person, console);
    if (!chart)
        return ExitStatus(ExitCode::InputProblems);
    InventoryReading reading;
    try {
        // Any FileError here comes from reading the inventory, so it always gives the file-error
        // status. Only the --with look-up below maps BadFileName to an input problem.
        reading = ReadReportedInventory(*chart, options.inventory, console);
    } catch (const FileError& error) {
        console.Message(Described(error, options.inventory));
        return ExitStatus(ExitCode::FileError);
    }
    if (const auto why = NothingUsable(reading)) {
        console.Message(options.inventory + ": " + *why);
        return ExitStatus(ExitCode::InputProblems);
    }
    // StrictCounts is computed either way but refuses only under --strict, and the message then
    // carries its text.
    if (const std::string refused = StrictCounts(reading); options.strict && !refused.empty()) {
        console.Message(options.inventory + ": nothing printed: " + refused + " (--strict)");
        return ExitStatus(ExitCode::InputProblems);
    }
    // The rows are built from reading.tables before --with moves the reading into Compute.
    std::vector<std::string> rows = options.matrix ? MatrixRows(reading.tables) : BundleRows(reading.tables);
    if (!options.with.empty()) {
        std::vector<std::string> values;
        for (const std::string& given : options.with) {
            // CLI11 has already split --with at commas. Each piece is split again at whitespace,
            // so "-voice +coronal" given as one argument yields two values.
            std::istringstream words(given);
            for (std::string value; words >> value;)
                values.push_back(value);
        }
        std::vector<int> picked;
        try {
            const Result result = chart->Compute(std::move(reading));
            // Compute is needed only for --with, since ValuesNamed and PhonesPickedOut work on the
            // result. Its errors map as in describe: BadFileName is an input problem, any other
            // kind a file error.
            picked = PhonesPickedOut(result, ValuesNamed(result, values));
        } catch (const FileError& error) {
            console.Message(Described(error, options.inventory));
            return ExitStatus(error.Kind() == ErrorKind::BadFileName ? ExitCode::InputProblems : ExitCode::FileError);
        }
        // The header stays first. The picked phones keep the order PhonesPickedOut gives them, and
        // their numbers index rows directly.
        std::vector<std::string> kept{rows.front()};
        for (const int p : picked)
            kept.push_back(rows[static_cast<std::size_t>(p)]);
        rows = std::move(kept);
    }
    for (const std::string& row : rows)
        console.Out(row);
    return ExitStatus(ExitCode::Success);
}

} // namespace tarnwick::cli
