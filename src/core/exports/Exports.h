// Exports: the files a finished run can also be written as, one row each: how
// the command line asks for it, its extension, what it holds and its writer.
// The command line's options and help, the job that writes the files and the
// README's list of outputs follow this table; adding an export is one row
// here, its writer beside the others, and its test.
#pragma once

#include "exports/ClassesTsv.h"
#include "exports/ExportSource.h"
#include "exports/HeatMapSvg.h"
#include "exports/PairsCsv.h"
#include "exports/ResultJson.h"
#include "exports/SimilarityMatrix.h"
#include "exports/SimilaritySummary.h"
#include "tables/TextSink.h"

#include <array>
#include <string_view>

namespace tarnwick {

struct Export {
    std::string_view flag;      // "--matrix"
    std::string_view extension; // ".csv": the file is named like the inventory less its last four characters, then this
    std::string_view contents;  // what the file holds: "the similarities as a square matrix"
    std::string_view format;    // how it is written, to follow "NAME.csv " in the help; empty when nothing needs saying
    std::string_view what;      // how a message names the file: "the matrix"
    std::string_view mediaType; // what a browser is told the file is: "text/csv;charset=utf-8"
    bool clustered;             // its phones may come in clustered order: --cluster applies to it
    bool picture;               // a picture to look at (the desktop program saves it beside the map), not a table
    void (*write)(const ExportSource& source, TextSink& out);
};

inline constexpr std::array kExports = {
    Export{.flag = "--matrix",
           .extension = ".csv",
           .contents = "the similarities as a square matrix",
           .format = "names the phones by their symbols as the inventory writes them, and its lines end with CR LF",
           .what = "the matrix",
           .mediaType = "text/csv;charset=utf-8",
           .clustered = false,
           .picture = false,
           .write = WriteSimilarityMatrix},
    Export{.flag = "--heatmap",
           .extension = ".svg",
           .contents = "the similarities as a heat map (opens in a web browser)",
           .format = "shows the symbols as the inventory writes them, with each label in data-label and each "
                     "square's ratio in data-similarity",
           .what = "the heat map",
           .mediaType = "image/svg+xml",
           .clustered = true,
           .picture = true,
           .write = WriteHeatMap},
    Export{.flag = "--classes-tsv",
           .extension = ".classes.tsv",
           .contents = "the natural classes as a tab-separated table, one row per member",
           .format = "has the columns class, size (the number of feature values), n_members, feature_values, "
                     "member (the symbol as the inventory writes it) and member_label; a class without members "
                     "keeps one row with an empty member; its lines end with LF",
           .what = "the class table",
           .mediaType = "text/tab-separated-values;charset=utf-8",
           .clustered = false,
           .picture = false,
           .write = WriteClassesTsv},
    Export{.flag = "--pairs-csv",
           .extension = ".pairs.csv",
           .contents = "the similarities as one row per pair of phones",
           .format = "has the columns a, b (the symbols as the inventory writes them), shared, total, similarity, "
                     "a_label and b_label, and lines ended by CR LF",
           .what = "the pair table",
           .mediaType = "text/csv;charset=utf-8",
           .clustered = false,
           .picture = false,
           .write = WritePairsCsv},
    Export{.flag = "--summary-tsv",
           .extension = ".summary.tsv",
           .contents = "each phone's three most similar phones, one row each",
           .format = "has the columns phone, label, rank, other, other_label and similarity (highest first; NaN "
                     "last; ties in inventory order), and its lines end with LF",
           .what = "the summary",
           .mediaType = "text/tab-separated-values;charset=utf-8",
           .clustered = false,
           .picture = false,
           .write = WriteSummaryTsv},
    Export{.flag = "--json",
           .extension = ".json",
           .contents = "the whole result as JSON: the phones, the natural classes and every pair",
           .format = "holds phones (number, symbol as the inventory writes it, label), classes (number, size, "
                     "feature_values, members as phone numbers) and pairs (a and b as phone numbers, shared, total, "
                     "similarity; null for 0/0), numbers as JSON numbers",
           .what = "the JSON file",
           .mediaType = "application/json",
           .clustered = false,
           .picture = false,
           .write = WriteResultJson},
};
static_assert(kSummaryRanks == 3, "the summary's row says how many phones it gives");

// Every row can become an option, a file name, a help line and a message.
// (Its writer is not compared with null here: under g++'s UndefinedBehavior
// sanitizer that is no constant; each row's tests call it.)
constexpr bool IsComplete(const Export& row) {
    return row.flag.starts_with("--") && row.flag.size() > 2 && row.extension.starts_with(".") &&
           row.extension.size() > 1 && !row.contents.empty() && !row.what.empty() && !row.mediaType.empty();
}
static_assert(
    [] {
        for (const Export& row : kExports)
            if (!IsComplete(row))
                return false;
        return true;
    }(),
    "every export row needs its flag, extension, contents, message name and media type");

} // namespace tarnwick
