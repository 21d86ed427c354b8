// The --heatmap and --cluster options of calc: the picture's cells agree with
// the similarity table, and clustering puts similar phones side by side.
#include "CliRun.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <map>

namespace tarnwick::test {
namespace {

struct Cell {
    double x = 0;
    double y = 0;
    std::string shared;
    std::string total;
    std::string title;
};

// What a reader of the SVG sees: the title, the labels in the order they are
// drawn (rows top to bottom, columns left to right) and the cells.
struct HeatMap {
    std::string title;
    std::vector<std::string> rows;
    std::vector<std::string> columns;
    std::vector<Cell> cells;
};

double Number(const std::string& text) {
    double value = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_EQ(parsed.ptr, text.data() + text.size()) << "not a number: " << text;
    return value;
}

// The value of name="..." in a start tag.
std::string Attribute(const std::string& tag, const std::string& name) {
    const std::string key = " " + name + "=\"";
    const auto start = tag.find(key);
    if (start == std::string::npos) {
        ADD_FAILURE() << name << " missing in " << tag;
        return {};
    }
    const auto from = start + key.size();
    return tag.substr(from, tag.find('"', from) - from);
}

// The text from `from` up to the closing tag.
std::string Content(const std::string& svg, std::size_t from, const std::string& closing) {
    return svg.substr(from, svg.find(closing, from) - from);
}

std::vector<std::string> InDrawnOrder(std::vector<std::pair<double, std::string>> labels) {
    std::sort(labels.begin(), labels.end());
    std::vector<std::string> texts;
    for (auto& [position, text] : labels)
        texts.push_back(std::move(text));
    return texts;
}

HeatMap ReadHeatMap(const std::string& svg) {
    HeatMap map;
    std::vector<std::pair<double, std::string>> rows, columns;
    for (auto at = svg.find('<'); at != std::string::npos; at = svg.find('<', at + 1)) {
        const auto end = svg.find('>', at);
        const std::string tag = svg.substr(at, end + 1 - at);
        if (tag == "<title>" && map.title.empty())
            map.title = Content(svg, end + 1, "</title>");
        else if (tag.starts_with("<text class=\"row\""))
            rows.emplace_back(Number(Attribute(tag, "y")), Content(svg, end + 1, "</text>"));
        else if (tag.starts_with("<text class=\"column\"")) {
            const std::string move = Attribute(tag, "transform"); // translate(X,Y) rotate(-90)
            const auto open = move.find('(') + 1;
            columns.emplace_back(Number(move.substr(open, move.find(',') - open)), Content(svg, end + 1, "</text>"));
        } else if (tag.starts_with("<rect ") && tag.find(" data-shared=") != std::string::npos) {
            EXPECT_EQ(svg.compare(end + 1, 7, "<title>"), 0) << tag;
            map.cells.push_back({Number(Attribute(tag, "x")), Number(Attribute(tag, "y")),
                                 Attribute(tag, "data-shared"), Attribute(tag, "data-total"),
                                 Content(svg, end + 8, "</title>")});
        }
    }
    map.rows = InDrawnOrder(rows);
    map.columns = InDrawnOrder(columns);
    return map;
}

std::vector<std::string> TableLines(const std::string& table) {
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = table.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(table.substr(start, end - start));
    return lines;
}

// The phones in inventory order, as the table's first lines pair the first
// phone with each of the others.
std::vector<std::string> InventoryOrder(const std::vector<std::string>& lines) {
    if (lines.empty())
        return {};
    std::vector<std::string> phones{lines[0].substr(0, lines[0].find(' '))};
    for (std::size_t k = 0; k < lines.size() && lines[k].starts_with(phones[0] + " "); ++k) {
        const auto from = phones[0].size() + 1;
        phones.push_back(lines[k].substr(from, lines[k].find(' ', from) - from));
    }
    return phones;
}

// The rank of value among the sorted distinct values.
std::size_t Rank(const std::vector<double>& values, double value) {
    return static_cast<std::size_t>(std::lower_bound(values.begin(), values.end(), value) - values.begin());
}

std::vector<double> Distinct(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

// Every cell lies under its row's and its column's labels and carries that
// pair's table line, with the line's counts in data-shared and data-total:
// each line twice, once in each triangle. A phone with itself shares all its
// classes.
void ExpectCellsAgreeWithTable(const HeatMap& map, const std::string& table) {
    const std::size_t n = map.rows.size();
    ASSERT_EQ(map.columns, map.rows);
    ASSERT_EQ(map.cells.size(), n * n);
    std::vector<double> xs, ys;
    for (const Cell& cell : map.cells) {
        xs.push_back(cell.x);
        ys.push_back(cell.y);
    }
    xs = Distinct(xs);
    ys = Distinct(ys);
    ASSERT_EQ(xs.size(), n);
    ASSERT_EQ(ys.size(), n);

    std::map<std::string, int> seen;
    for (const Cell& cell : map.cells) {
        const std::string& row = map.rows[Rank(ys, cell.y)];
        const std::string& column = map.columns[Rank(xs, cell.x)];
        const std::string counts = " " + cell.shared + "/" + cell.total + " = ";
        EXPECT_TRUE(cell.title.starts_with(row + " " + column + counts) ||
                    cell.title.starts_with(column + " " + row + counts))
            << "row " << row << ", column " << column << ": " << cell.title;
        if (Rank(ys, cell.y) == Rank(xs, cell.x))
            EXPECT_EQ(cell.shared, cell.total) << cell.title;
        else
            ++seen[cell.title];
    }
    const std::vector<std::string> lines = TableLines(table);
    EXPECT_EQ(lines.size(), n * (n - 1) / 2);
    for (const std::string& line : lines)
        EXPECT_EQ(seen[line], 2) << line;
    EXPECT_EQ(seen.size(), lines.size()); // no cell carries a line the table lacks
}

TEST(HeatMapOption, CellsAgreeWithTheTableForEveryBundledInventory) {
    for (const bool cluster : {false, true}) {
        SCOPED_TRACE(cluster ? "--cluster" : "inventory order");
        const TempFolder results;
        std::vector<std::string> args =
            Args({"calc", "--heatmap", "--quiet", "-j", "2", "--out-dir", results.Path()}, BundledTableOptions());
        if (cluster)
            args.push_back("--cluster");
        for (const auto& inventory : kBundledInventories)
            args.push_back(BundledInventory(inventory.name));
        const CliResult result = RunTarnwick(args);
        ASSERT_EQ(result.exitCode, 0) << result.err;
        for (const auto& [name, phones] : kBundledInventories) {
            SCOPED_TRACE(name);
            const HeatMap map = ReadHeatMap(results.Read(name + ".svg"));
            const std::string table = results.Read(name + ".stb");
            EXPECT_EQ(map.title, name + ".inv");
            EXPECT_EQ(map.rows.size(), static_cast<std::size_t>(phones));
            ExpectCellsAgreeWithTable(map, table);
            const std::vector<std::string> inventoryOrder = InventoryOrder(TableLines(table));
            if (cluster)
                EXPECT_TRUE(std::is_permutation(map.rows.begin(), map.rows.end(), inventoryOrder.begin(),
                                                inventoryOrder.end()));
            else
                EXPECT_EQ(map.rows, inventoryOrder);
        }
    }
}

// b and p share the most classes and merge first; i and a (1/3) pair off
// before m joins b and p (1/4 with each); no class holds a consonant and a
// vowel, so the two groups join last, the one holding the first phone first.
TEST(HeatMapOption, ClusterPutsSimilarPhonesSideBySide) {
    const TableFolder tables(kConsonantsAndVowelsChart, "EndOfRequirements\r\n");
    const std::string inventory = tables.Write("mixed.inv", "b\r\ni\r\nm\r\na\r\np\r\n");
    const std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>> cases = {
        {{}, {"b", "i", "m", "a", "p"}},
        {{"--cluster"}, {"b", "p", "m", "i", "a"}},
    };
    for (const auto& [flags, order] : cases) {
        const CliResult result =
            RunTarnwick(Args({"calc", "--quiet", "--heatmap"}, tables.Options(), Args(flags, {inventory})));
        ASSERT_EQ(result.exitCode, 0) << result.err;
        ASSERT_EQ(tables.Read("mixed.stb"), "b i 0/5 = 0\r\nb m 1/4 = 0.25\r\nb a 0/5 = 0\r\nb p 2/4 = 0.5\r\n"
                                            "i m 0/4 = 0\r\ni a 1/3 = 0.3333333\r\ni p 0/5 = 0\r\n"
                                            "m a 0/4 = 0\r\nm p 1/4 = 0.25\r\n"
                                            "a p 0/5 = 0\r\n");
        const HeatMap map = ReadHeatMap(tables.Read("mixed.svg"));
        EXPECT_EQ(map.rows, order);
        ExpectCellsAgreeWithTable(map, tables.Read("mixed.stb"));
    }
}

} // namespace
} // namespace tarnwick::test
