#include "RunCli.h"

#include "CalcCommand.h"
#include "CheckCommand.h"
#include "CliPerson.h"
#include "Console.h"
#include "DescribeCommand.h"
#include "ExitCodes.h"
#include "ExportOptions.h"
#include "FeaturesCommand.h"
#include "ImportCommand.h"
#include "TableOptions.h"
#include "tables/TablePlaces.h"

#include <CLI/CLI.hpp>

namespace tarnwick::cli {
namespace {

// The places the tables are looked for in, one per line.
std::string PlacesHelp() {
    std::string lines;
    for (const std::string& place : ProgramTablePlaces())
        lines += "  " + place + "\n";
    return lines;
}

std::string MainFooter() {
    return R"(Examples:
  tarnwick calc english.inv            english.sbs and english.stb beside it
  tarnwick calc -j 4 *.inv             four inventories at once
  tarnwick check english.inv           the tables and the inventory, checked
  tarnwick features english.inv        each phone's feature values, as a table
  tarnwick describe english.inv p t k  whether p t k form a natural class
  tarnwick import chart t.csv --out d  d/OLDFEAT.TXT from a table of features
  tarnwick calc --help                 the options of calc; what calc also writes:
)" + ExportExamples("x.inv") +
           R"(
The feature chart and the diacritic table are OLDFEAT.TXT and DIACRITICS.TXT
of the bundled chart --chart names ()" +
           Listed(BundledChartNames()) + R"(), unless --features and
--diacritics name others. They are taken from the first place holding the
chart: the program's folder, the folder $)" +
           std::string(kDataVariable) + R"( names when set, then
../share/tarnwick beside the program's folder; here:
)" + PlacesHelp() +
           "\n" + FormatsHelp() + R"(

Unusable symbols are reported on stderr and skipped; calc still succeeds
unless --strict is given. Phones listed twice or with the same feature bundle
are warned about on stderr; --strict fails those inventories too.

The ratios in NAME.stb are single precision with your locale's decimal
separator (LC_ALL, LC_NUMERIC, LANG); every other output gives them in double
precision with a full stop.

)" + ExitStatusList(HelpOf::Program);
}

} // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err, bool errIsTerminal) {
    CLI::App app("Tarnwick finds the natural classes of a phoneme inventory and how similar its phones are.",
                 std::string(kProgramName));
    app.set_version_flag("--version", TARNWICK_VERSION);
    app.require_subcommand(1);
    app.footer(MainFooter());
    CalcOptions calcOptions;
    CheckOptions checkOptions;
    DescribeOptions describeOptions;
    FeaturesOptions featuresOptions;
    ImportOptions importOptions;
    const CLI::App* calc = AddCalcCommand(app, calcOptions);
    AddCheckCommand(app, checkOptions);
    const CLI::App* describe = AddDescribeCommand(app, describeOptions);
    const CLI::App* features = AddFeaturesCommand(app, featuresOptions);
    const CLI::App* import = AddImportCommand(app, importOptions);

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return ExitStatus(app.exit(error, out, err) == 0 ? ExitCode::Success : ExitCode::FileError);
    }
    Console console(out, err, errIsTerminal);
    try {
        if (calc->parsed())
            return RunCalc(calcOptions, console);
        if (describe->parsed())
            return RunDescribe(describeOptions, console);
        if (features->parsed())
            return RunFeatures(featuresOptions, console);
        if (import->parsed())
            return RunImport(importOptions, console);
        return RunCheck(checkOptions, console);
    } catch (const std::exception& error) { // a FileError, or out of memory while reading the tables
        console.Message(error.what());
        return ExitStatus(ExitCode::FileError);
    }
}

} // namespace tarnwick::cli
