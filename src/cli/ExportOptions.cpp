/*
 * Builds calc's export flags and the help passages about outputs from kExports, so one table row
 * gives a flag, a help line and an example. Rows marked Always get no flag and are left out of
 * every list here. Each flag writes into job.exports at its row's own index.
 */
#include "ExportOptions.h"

#include "HelpText.h"
#include "calc/RunCalculation.h"
#include "exports/Exports.h"

#include <CLI/CLI.hpp>

namespace tarnwick::cli {
namespace {

constexpr const char* kClusterHelp =
    "Order the heat map by average-linkage clustering, similar phones side by side (default: inventory order)";

std::string FileName(const Export& row) {
    return "NAME" + std::string(row.extension);
}

} // namespace

void AddExportOptions(CLI::App& calc, JobSettings& job) {
    bool clusterAdded = false;
    for (std::size_t e = 0; e < kExports.size(); ++e) {
        const Export& row = kExports[e];
        if (row.Always())
            continue;
        // e is both kExports' index and job.exports' index, which is why the loop counts rather
        // than iterating over rows.
        CLI::Option* flag = calc.add_flag(std::string(row.flag), job.exports[e],
                                          "Also write " + FileName(row) + ", " + std::string(row.contents));
        if (row.clustered && !clusterAdded) {
            // needs(flag) makes CLI11 refuse --cluster without that export. clusterAdded keeps a
            // later clustered row from adding the flag a second time.
            calc.add_flag("--cluster", job.cluster, kClusterHelp)->needs(flag);
            clusterAdded = true;
        }
    }
}

std::string OutputNamesHelp() {
    std::string extensions;
    for (const Export& row : kExports)
        if (!row.Always())
            (extensions += extensions.empty() ? " (and " : ", ") += row.extension;
    if (!extensions.empty())
        extensions += ")";
    return Filled("Output names are the inventory's name with .inv (in any letter case) replaced by .sbs, .stb" +
                  extensions +
                  "; a name not ending in .inv keeps all of itself and gets them added. The paths "
                  "written are printed on stdout. Of inventories whose outputs would have the same names (a/x.inv "
                  "and b/x.inv with --out-dir), only the first is computed.");
}

std::string ExportExamples(const std::string& inventory) {
    constexpr std::size_t kIndent = 6;
    std::string examples;
    for (const Export& row : kExports) {
        if (row.Always())
            continue;
        examples +=
            "  tarnwick calc " + std::string(row.flag) + (row.clustered ? " --cluster " : " ") + inventory + "\n";
        const std::string also = "also " + OutputName(inventory, std::string(row.extension)) + ", " +
                                 std::string(row.contents) + (row.clustered ? ", similar phones side by side" : "");
        // The text is filled to the width less the indent, so after indenting every line still
        // fits kHelpWidth.
        std::string filled = Filled(also, kHelpWidth - kIndent);
        // The first line is indented at position 0 and each later line just after its newline; the
        // search resumes past the spaces just inserted.
        for (std::size_t at = 0; at != std::string::npos; at = filled.find('\n', at + 1))
            filled.insert(at == 0 ? 0 : at + 1, std::string(kIndent, ' '));
        examples += filled + "\n";
    }
    return examples;
}

std::string FormatsHelp() {
    std::string text = "The ratios in NAME.stb are single precision, with seven significant digits and the decimal "
                       "separator of your locale (LC_ALL, LC_NUMERIC, LANG), as the desktop program writes them; "
                       "every other file, and --summary, gives shared/total in double precision, in the fewest "
                       "digits that read back exactly, with a full stop";
    const char* separator = "; ";
    for (const Export& row : kExports)
        if (!row.Always() && !row.format.empty()) {
            ((text += separator) += FileName(row) + " ") += row.format;
            separator = ". ";
        }
    return Filled(text + ".");
}

} // namespace tarnwick::cli
