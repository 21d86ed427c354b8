// The corpus cases every front end keeps (tests/contract/corpus_cases.json),
// as the command line gives them: features --with for the phones picked by
// their values, describe for the look-up, calc --runs-tsv for the run table.
// A pair's similarity in either order is the pair table's, not a command.
#include "CliRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace tarnwick::test {
namespace {

using Json = nlohmann::json;

const std::string kCorpusFolder = TARNWICK_SOURCE_DIR "/tests/contract";

const Json& CorpusCases() {
    static const Json cases = Json::parse(ReadFileBytes(kCorpusFolder + "/corpus_cases.json"));
    return cases;
}

std::vector<std::string> TabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '\t');)
        fields.push_back(field);
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}

// The first field of every line but the header.
std::vector<std::string> FirstTabFields(const std::string& out) {
    std::vector<std::string> symbols;
    const std::vector<std::string> lines = SplitLines(out);
    for (std::size_t i = 1; i < lines.size(); ++i)
        symbols.push_back(TabFields(lines[i]).front());
    return symbols;
}

std::string Joined(const Json& values) {
    std::string joined;
    for (const Json& value : values)
        joined += (joined.empty() ? "" : ",") + value.get<std::string>();
    return joined;
}

void CheckOne(const Json& data) {
    const std::string inventory = kCorpusFolder + "/" + data["inventory"]["file"].get<std::string>();
    const std::string chart = data.value("chart", std::string("default"));
    const Json& expect = data["expect"];
    for (const Json& wanted : expect.value("phones_with", Json::array())) {
        // No value at all is features without --with: every phone.
        std::vector<std::string> args{"features", "--chart", chart, inventory};
        if (!wanted["values"].empty())
            args.insert(args.begin() + 3, "--with=" + Joined(wanted["values"]));
        const CliResult result = RunTarnwick(args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(FirstTabFields(result.out), wanted["phones"].get<std::vector<std::string>>()) << wanted["values"];
    }
    for (const Json& wanted : expect.value("describe", Json::array())) {
        std::vector<std::string> args{"describe", "--chart", chart, inventory};
        for (const Json& phone : wanted["phones"])
            args.push_back(phone.get<std::string>());
        const CliResult result = RunTarnwick(args);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        const std::vector<std::string> lines = SplitLines(result.out);
        if (wanted.contains("lines")) {
            EXPECT_EQ(lines, wanted["lines"].get<std::vector<std::string>>());
        } else {
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.front().find(" not a natural class") == std::string::npos, wanted["natural"].get<bool>())
                << lines.front();
        }
    }
    for (const Json& wanted : expect.value("look_up_error", Json::array())) {
        std::vector<std::string> args;
        if (wanted.contains("phones_with")) {
            args = {"features", "--chart", chart, "--with=" + Joined(wanted["phones_with"]), inventory};
        } else if (wanted.contains("describe")) {
            args = {"describe", "--chart", chart, inventory};
            for (const Json& phone : wanted["describe"])
                args.push_back(phone.get<std::string>());
        } else {
            continue; // a pair looked up: no command of the command line
        }
        const CliResult result = RunTarnwick(args);
        EXPECT_EQ(result.exitCode, 1);
        // The command line names the inventory by its path, where the case names it by its file.
        EXPECT_NE(result.err.find(wanted["message"].get<std::string>().substr(0, 15)), std::string::npos) << result.err;
    }
}

// The run table names a file by its name less .inv (the front ends'
// name_by="file"), where the bindings name it as given.
void CheckMany(const Json& data) {
    const TempFolder folder;
    std::vector<std::string> args{"calc", "-q", "--out-dir", folder.File("out"), "--runs-tsv", folder.File("runs.tsv")};
    if (data.contains("chart"))
        args.insert(args.end(), {"--chart", data["chart"].get<std::string>()});
    for (const Json& entry : data["many"])
        args.push_back(kCorpusFolder + "/" + entry["file"].get<std::string>());
    const CliResult result = RunTarnwick(args);
    const Json& summary = data["expect"]["summary"];
    bool failed = false;
    for (const Json& row : summary["rows"])
        failed = failed || !row["failure"].get<std::string>().empty();
    EXPECT_EQ(result.exitCode != 0, failed) << result.err;
    const std::vector<std::string> lines = SplitLines(ReadFileBytes(folder.File("runs.tsv")));
    ASSERT_EQ(lines.size(), summary["rows"].size() + 1);
    EXPECT_EQ(TabFields(lines[0]), summary["columns"].get<std::vector<std::string>>());
    for (std::size_t r = 0; r < summary["rows"].size(); ++r) {
        const Json& row = summary["rows"][r];
        const std::vector<std::string> fields = TabFields(lines[r + 1]);
        const std::string file = row["file"].get<std::string>();
        EXPECT_EQ(fields[0], std::filesystem::path(file).stem().string());
        EXPECT_EQ(fields[1], kCorpusFolder + "/" + file);
        EXPECT_EQ(fields[2], std::to_string(row["phones"].get<int>())) << file;
        EXPECT_EQ(fields[3], row["classes"].is_null() ? "" : std::to_string(row["classes"].get<int>())) << file;
        EXPECT_EQ(fields[4], std::to_string(row["unusable"].get<int>())) << file;
        EXPECT_EQ(fields[5], std::to_string(row["warnings"].get<int>())) << file;
        EXPECT_EQ(fields[6], row["failure"].get<std::string>()) << file;
    }
}

TEST(CorpusContract, HoldsForTheCommandLine) {
    int checked = 0;
    for (const Json& data : CorpusCases()["cases"]) {
        SCOPED_TRACE(data["name"].get<std::string>());
        if (data.contains("inventory") && data["inventory"].contains("file")) {
            CheckOne(data);
            ++checked;
        } else if (data.contains("many") && data["expect"].contains("summary")) {
            CheckMany(data);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

} // namespace
} // namespace tarnwick::test
