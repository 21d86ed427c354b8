// Exports: the files a finished run can be written as, one row each: its id,
// how the command line asks for it, its extension, what it holds, its media
// type and its writer. The class report and the similarity table, which every
// calculation writes, are rows too, without a flag. Every front end offers
// what this table holds: the command line's options and help, the page's
// downloads, the desktop program's "Save table", Python's and R's writers,
// and the README's list of outputs; adding an export is one row here, its
// writer beside the others, and its test.
#pragma once

#include "calc/ClassReport.h"
#include "calc/Similarities.h"
#include "exports/ClassesTsv.h"
#include "exports/ExportSource.h"
#include "exports/HeatMapSvg.h"
#include "exports/PairsCsv.h"
#include "exports/ResultJson.h"
#include "exports/SimilarityMatrix.h"
#include "exports/SimilaritySummary.h"
#include "tables/TextSink.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tarnwick {

struct Export {
    std::string_view id;        // how a binding names it: "matrix"
    std::string_view flag;      // "--matrix"; empty for the two files every calculation writes
    std::string_view extension; // ".csv": the file is named like the inventory less its last four characters, then this
    std::string_view contents;  // what the file holds: "the similarities as a square matrix"
    std::string_view format;    // how it is written, to follow "NAME.csv " in the help; empty when nothing needs saying
    std::string_view what;      // how a message names the file: "the matrix"
    std::string_view mediaType; // what a browser is told the file is: "text/csv;charset=utf-8"
    std::string_view columns;   // a long table's columns, comma-separated; empty for other files
    bool clustered;             // its phones may come in clustered order: --cluster applies to it
    bool picture;               // a picture to look at (the desktop program saves it beside the map), not a table
    void (*write)(const ExportSource& source, TextSink& out);

    // Written by every calculation, not asked for.
    constexpr bool Always() const { return flag.empty(); }
};

// The class report and the similarity table as rows: written from a finished search.
inline void WriteReportExport(const ExportSource& source, TextSink& out) {
    WriteClassReport(source.tables, source.calc, out);
}
inline void WriteTableExport(const ExportSource& source, TextSink& out) {
    WriteSimilarities(source.tables, source.calc, out, source.progress);
}

inline constexpr std::array kExports = {
    Export{.id = "report",
           .flag = "",
           .extension = ".sbs",
           .contents = "the class report: each natural class found, with its feature values and members",
           .format = "",
           .what = "the class report",
           .mediaType = "text/plain;charset=utf-8",
           .columns = "",
           .clustered = false,
           .picture = false,
           .write = WriteReportExport},
    Export{.id = "table",
           .flag = "",
           .extension = ".stb",
           .contents = "the similarity table: one line per pair of phones",
           .format = "",
           .what = "the similarity table",
           .mediaType = "text/plain;charset=utf-8",
           .columns = "",
           .clustered = false,
           .picture = false,
           .write = WriteTableExport},
    Export{.id = "matrix",
           .flag = "--matrix",
           .extension = ".csv",
           .contents = "the similarities as a square matrix",
           .format = "names the phones by their symbols as the inventory writes them, and its lines end with CR LF",
           .what = "the matrix",
           .mediaType = "text/csv;charset=utf-8",
           .columns = "",
           .clustered = false,
           .picture = false,
           .write = WriteSimilarityMatrix},
    Export{.id = "heatmap",
           .flag = "--heatmap",
           .extension = ".svg",
           .contents = "the similarities as a heat map (opens in a web browser)",
           .format = "shows the symbols as the inventory writes them, with each label in data-label and each "
                     "square's ratio in data-similarity",
           .what = "the heat map",
           .mediaType = "image/svg+xml",
           .columns = "",
           .clustered = true,
           .picture = true,
           .write = WriteHeatMap},
    Export{.id = "classes_tsv",
           .flag = "--classes-tsv",
           .extension = ".classes.tsv",
           .contents = "the natural classes as a tab-separated table, one row per member",
           .format = "has the columns class, size (the number of feature values), n_members, feature_values, "
                     "member (the symbol as the inventory writes it) and member_label; a class without members "
                     "keeps one row with an empty member; its lines end with LF",
           .what = "the class table",
           .mediaType = "text/tab-separated-values;charset=utf-8",
           .columns = "class,size,n_members,feature_values,member,member_label",
           .clustered = false,
           .picture = false,
           .write = WriteClassesTsv},
    Export{.id = "pairs_csv",
           .flag = "--pairs-csv",
           .extension = ".pairs.csv",
           .contents = "the similarities as one row per pair of phones",
           .format = "has the columns a, b (the symbols as the inventory writes them), shared, total, similarity, "
                     "a_label and b_label, and lines ended by CR LF",
           .what = "the pair table",
           .mediaType = "text/csv;charset=utf-8",
           .columns = "a,b,shared,total,similarity,a_label,b_label",
           .clustered = false,
           .picture = false,
           .write = WritePairsCsv},
    Export{.id = "summary_tsv",
           .flag = "--summary-tsv",
           .extension = ".summary.tsv",
           .contents = "each phone's three most similar phones, one row each",
           .format = "has the columns phone, label, rank, other, other_label and similarity (highest first; NaN "
                     "last; ties in inventory order), and its lines end with LF",
           .what = "the summary",
           .mediaType = "text/tab-separated-values;charset=utf-8",
           .columns = "phone,label,rank,other,other_label,similarity",
           .clustered = false,
           .picture = false,
           .write = WriteSummaryTsv},
    Export{.id = "json",
           .flag = "--json",
           .extension = ".json",
           .contents = "the whole result as JSON: the phones, the natural classes and every pair",
           .format = "holds phones (number, symbol as the inventory writes it, label), classes (number, size, "
                     "feature_values, members as phone numbers) and pairs (a and b as phone numbers, shared, total, "
                     "similarity; null for 0/0), numbers as JSON numbers",
           .what = "the JSON file",
           .mediaType = "application/json",
           .columns = "",
           .clustered = false,
           .picture = false,
           .write = WriteResultJson},
};
static_assert(kSummaryRanks == 3, "the summary's row says how many phones it gives");

// The row of that id, or null.
constexpr const Export* FindExport(std::string_view id) {
    for (const Export& row : kExports)
        if (row.id == id)
            return &row;
    return nullptr;
}

// The row whose extension ends the file name, letters in either case (as
// ".inv" is found), the longest such: "x.pairs.csv" is the pair table, not
// the matrix; null when none does.
constexpr const Export* ExportForFile(std::string_view name) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    const Export* found = nullptr;
    for (const Export& row : kExports) {
        const std::string_view extension = row.extension;
        if (name.size() < extension.size() || (found && found->extension.size() >= extension.size()))
            continue;
        const std::string_view end = name.substr(name.size() - extension.size());
        bool same = true;
        for (std::size_t i = 0; i < end.size() && same; ++i)
            same = lower(end[i]) == lower(extension[i]);
        if (same)
            found = &row;
    }
    return found;
}

// Every row can become an option, a file name, a help line and a message.
// (Its writer is not compared with null here: under g++'s UndefinedBehavior
// sanitizer that is no constant; each row's tests call it.)
constexpr bool IsComplete(const Export& row) {
    return !row.id.empty() && (row.Always() || (row.flag.starts_with("--") && row.flag.size() > 2)) &&
           row.extension.starts_with(".") && row.extension.size() > 1 && !row.contents.empty() && !row.what.empty() &&
           !row.mediaType.empty();
}
static_assert(
    [] {
        for (const Export& row : kExports)
            if (!IsComplete(row))
                return false;
        return true;
    }(),
    "every export row needs its id, extension, contents, message name and media type, and a flag unless always "
    "written");

} // namespace tarnwick
