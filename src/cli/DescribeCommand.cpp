/*
 * Adds the describe subcommand and runs it. RunDescribe opens the chart, reads the one inventory,
 * computes it, resolves the named phones against the result and prints the description's lines on
 * stdout. Each early stop reports on stderr and picks an exit status: an unusable chart or
 * inventory is an input problem, and a read failure is a file error.
 */
#include "DescribeCommand.h"

#include "CliPerson.h"
#include "ExitCodes.h"
#include "HelpText.h"
#include "ReportedInventory.h"
#include "api/Describe.h"
#include "base/FileError.h"

#include <CLI/CLI.hpp>

namespace tarnwick::cli {
namespace {

constexpr const char* kDescribeExamples = R"(Examples:
  tarnwick describe english.inv p t k
      p t k form a natural class (class 63).
      Its shortest definition:
      [-voice -continuant -sonorant ...]
  tarnwick describe --chart phoible hausa.inv b d

A phone is named by its symbol as the inventory writes it, or by its label, in
any canonically equivalent spelling. Every shortest definition is listed: each
set of feature values, of the fewest, that picks out exactly those phones.
When they form no class, the smallest class holding them is given, with the
phones it adds. `tarnwick features --with` gives the phones feature values
pick out.)";

} // namespace

CLI::App* AddDescribeCommand(CLI::App& app, DescribeOptions& options) {
    CLI::App* describe = app.add_subcommand(
        "describe", "Say whether phones of an inventory form a natural class, and give every shortest definition");
    AddTableOptions(*describe, options);
    describe->add_option("INVENTORY", options.inventory, "Inventory file (.inv)")->required()->type_name("INVENTORY");
    describe->add_option("PHONE", options.phones, "The phones, by symbol or label")->required()->type_name("PHONE");
    // The footer follows the same shape as the other commands' footers: examples, then the
    // command's own exit-status sentence with its full stop.
    describe->footer(std::string(kDescribeExamples) + "\n\n" + Filled(ExitStatusSentence(HelpOf::Describe) + "."));
    return describe;
}

int RunDescribe(const DescribeOptions& options, Console& console) {
    CliPerson person(console);
    // false stands where features passes its --strict flag. An empty chart returns the
    // input-problem status without a message of its own here.
    const std::optional<Chart> chart = OpenReportedChart(options, false, "nothing computed", person, console);
    if (!chart)
        return ExitStatus(ExitCode::InputProblems);
    try {
        InventoryReading reading = ReadReportedInventory(*chart, options.inventory, console);
        if (const auto why = NothingUsable(reading)) {
            console.Message(options.inventory + ": " + *why);
            return ExitStatus(ExitCode::InputProblems);
        }
        // Compute takes the reading by move, so the reading is not used after this point. The
        // phones are looked up in the result, not in the reading.
        const Result result = chart->Compute(std::move(reading));
        const std::vector<int> phones = PhonesNamed(result, options.phones);
        for (const std::string& line : DescriptionLines(result, DescribePhones(result, phones)))
            console.Out(line);
        return ExitStatus(ExitCode::Success);
    } catch (const FileError& error) {
        // A phone the inventory doesn't have is the person's input, not the file's.
        console.Message(Described(error, options.inventory));
        return ExitStatus(error.Kind() == ErrorKind::BadFileName ? ExitCode::InputProblems : ExitCode::FileError);
    }
}

} // namespace tarnwick::cli
