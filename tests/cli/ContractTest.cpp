// The contract every front end keeps (tests/contract/cases.json), as the
// command line keeps it: each case run by the built program in the contract's
// folder, `tarnwick calc --json --pairs-csv --classes-tsv` into a fresh
// folder, and its files, its stderr lines and its exit status held to the
// case, in the forms the contract gives for the command line.
#include "CliRun.h"
#include "CsvReader.h"
#include "support/CaseName.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace tarnwick::test {
namespace {

using Json = nlohmann::json;

const std::string kContractFolder = TARNWICK_SOURCE_DIR "/tests/contract";

const Json& ContractData() {
    static const Json contract = Json::parse(ReadFileBytes(kContractFolder + "/cases.json"));
    return contract;
}

const Json& CliForms() {
    return ContractData()["forms"]["cli"];
}

struct ContractCase {
    std::string name; // the case's name as a test's name: letters, digits and underscores
    Json data;
};

std::vector<ContractCase> ContractCases() {
    std::vector<ContractCase> cases;
    for (const Json& data : ContractData()["cases"]) {
        std::string name = data["name"].get<std::string>();
        std::replace_if(
            name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) == 0; }, '_');
        cases.push_back({name, data});
    }
    return cases;
}

// The pattern with each {field} replaced by its text.
std::string WithFields(std::string pattern, const std::map<std::string, std::string>& fields) {
    for (const auto& [field, text] : fields) {
        const std::string mark = "{" + field + "}";
        for (std::size_t at = pattern.find(mark); at != std::string::npos; at = pattern.find(mark, at + text.size()))
            pattern.replace(at, mark.size(), text);
    }
    return pattern;
}

std::string Text(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// Every field of a record of the contract, as text.
std::map<std::string, std::string> Fields(const Json& record) {
    std::map<std::string, std::string> fields;
    for (const auto& [key, value] : record.items())
        fields[key] = Text(value);
    return fields;
}

// The records of expect under the key; none when it has no such key.
const Json& Listed(const Json& expect, const std::string& key) {
    static const Json none = Json::array();
    return expect.contains(key) ? expect[key] : none;
}

// The members of an object of expect under the key; none when it has no such key.
const Json& Keyed(const Json& expect, const std::string& key) {
    static const Json none = Json::object();
    return expect.contains(key) ? expect[key] : none;
}

// Whether the command line checks the key (a dotted path into expect).
bool Checks(const std::string& key) {
    return !CliForms()["does_not_check"].contains(key);
}

// The program runs in the contract's folder, so that the case's files are named as the case names them.
class InContractFolder {
public:
    InContractFolder() : before_(std::filesystem::current_path()) { std::filesystem::current_path(kContractFolder); }
    ~InContractFolder() { std::filesystem::current_path(before_); }
    InContractFolder(const InContractFolder&) = delete;
    InContractFolder& operator=(const InContractFolder&) = delete;

private:
    std::filesystem::path before_;
};

// The lines of stderr that report symbols left out, warnings (of the tables,
// with a column, or of an inventory) and errors.
struct Reported {
    std::vector<std::string> unusable;
    std::vector<std::string> tableWarnings;
    std::vector<std::string> warnings;
    std::vector<std::string> lines;
};

Reported ReportedIn(const std::string& err) {
    static const std::regex tableWarning(R"(^.*:\d+:\d+: warning: .*)");
    static const std::regex warning(R"(^.*:\d+: warning: .*)");
    Reported reported;
    reported.lines = SplitLines(err);
    for (const std::string& line : reported.lines) {
        if (line.find("' can't be used: ") != std::string::npos)
            reported.unusable.push_back(line);
        else if (std::regex_match(line, tableWarning))
            reported.tableWarnings.push_back(line);
        else if (std::regex_match(line, warning))
            reported.warnings.push_back(line);
    }
    return reported;
}

std::vector<std::string> FilledLines(const char* form, const Json& records) {
    std::vector<std::string> lines;
    for (const Json& record : records)
        lines.push_back(WithFields(CliForms()[form].get<std::string>(), Fields(record)));
    return lines;
}

bool HasLineStarting(const Reported& reported, const std::string& start, const std::string& holding = "") {
    return std::any_of(reported.lines.begin(), reported.lines.end(), [&](const std::string& line) {
        return line.rfind(start, 0) == 0 && line.find(holding) != std::string::npos;
    });
}

std::string InputFile(const Json& entry) {
    for (const char* form : {"file", "text", "symbols"})
        if (entry.contains(form)) {
            const auto& inputs = CliForms()["inputs"];
            if (std::find(inputs.begin(), inputs.end(), form) == inputs.end())
                ADD_FAILURE() << "an inventory as " << form << ", which the command line can't take, and not_for "
                              << "doesn't say so";
            return entry.value("file", "");
        }
    ADD_FAILURE() << "an inventory of no form: " << entry.dump();
    return {};
}

// The files the command line wrote for one inventory.
struct Written {
    Json json;
    std::vector<std::vector<std::string>> pairs;   // the pairs CSV's rows, header first
    std::vector<std::vector<std::string>> classes; // the classes TSV's rows, header first
};

Written WrittenFor(const TempFolder& out, const std::string& inventory) {
    std::string stem = std::filesystem::path(inventory).filename().string();
    if (stem.size() > 4 && stem.compare(stem.size() - 4, 4, ".inv") == 0)
        stem.resize(stem.size() - 4);
    Written written;
    written.json = Json::parse(out.Read(stem + ".json"));
    written.pairs = ReadCsv(out.Read(stem + ".pairs.csv"));
    for (const std::string& line : SplitLines(out.Read(stem + ".classes.tsv"))) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
            fields.push_back(line.substr(start, tab - start));
            start = tab + 1;
        }
        fields.push_back(line.substr(start));
        written.classes.push_back(fields);
    }
    return written;
}

std::vector<std::string> Symbols(const Json& json) {
    std::vector<std::string> symbols;
    for (const Json& phone : json["phones"])
        symbols.push_back(phone["symbol"].get<std::string>());
    return symbols;
}

// The keys of one inventory's expect that its files answer.
void CheckWritten(const Written& written, const Json& expect, const std::string& label) {
    SCOPED_TRACE(label);
    const std::vector<std::string> symbols = Symbols(written.json);
    if (expect.contains("phones")) {
        Json phones = Json::array();
        for (const Json& phone : written.json["phones"])
            phones.push_back(Json::array({phone["symbol"], phone["label"]}));
        EXPECT_EQ(phones, expect["phones"]);
    }
    if (expect.contains("class_count")) {
        EXPECT_EQ(written.json["classes"].size(), expect["class_count"].get<std::size_t>());
    }
    const int first = CliForms()["first_index"].get<int>();
    for (const Json& wanted : Listed(expect, "classes")) {
        const int number = wanted["number"].get<int>();
        const Json& got = written.json["classes"].at(static_cast<std::size_t>(number - 1));
        EXPECT_EQ(got["feature_values"], wanted["feature_values"]) << number;
        std::vector<std::string> members;
        for (const Json& member : got["members"])
            members.push_back(symbols.at(static_cast<std::size_t>(member.get<int>() - first)));
        EXPECT_EQ(Json(members), wanted["members"]) << number;
        // In the classes file a class no phone has keeps one row, its member the empty field.
        std::vector<std::string> rows;
        for (const auto& row : written.classes)
            if (row.at(0) == std::to_string(number))
                rows.push_back(row.at(4));
        std::vector<std::string> listed = wanted["members"].get<std::vector<std::string>>();
        if (listed.empty())
            listed.push_back(CliForms()["missing"].get<std::string>());
        EXPECT_EQ(rows, listed) << number;
    }
    for (const Json& wanted : Listed(expect, "pairs")) {
        const auto found =
            std::find_if(written.json["pairs"].begin(), written.json["pairs"].end(), [&](const Json& pair) {
                return symbols.at(static_cast<std::size_t>(pair["a"].get<int>() - first)) == wanted["a"] &&
                       symbols.at(static_cast<std::size_t>(pair["b"].get<int>() - first)) == wanted["b"];
            });
        ASSERT_NE(found, written.json["pairs"].end()) << wanted.dump();
        EXPECT_EQ((*found)["shared"], wanted["shared"]) << wanted.dump();
        EXPECT_EQ((*found)["total"], wanted["total"]) << wanted.dump();
        if (wanted["total"].get<int>() > 0) {
            EXPECT_EQ((*found)["similarity"].get<double>(),
                      wanted["shared"].get<double>() / wanted["total"].get<double>());
        } else {
            EXPECT_TRUE((*found)["similarity"].is_null()) << "NaN is null in the JSON file";
        }
    }
    if (expect.contains("pair_rows")) {
        EXPECT_EQ(written.pairs.size() - 1, expect["pair_rows"].get<std::size_t>());
    }
}

// The keys of expect that stderr answers: the symbols left out and the warnings.
void CheckReported(const Reported& reported, const Json& expect) {
    if (expect.contains("unusable")) {
        EXPECT_EQ(reported.unusable, FilledLines("unusable_line", expect["unusable"]));
    }
    if (expect.contains("table_warnings")) {
        EXPECT_EQ(reported.tableWarnings, FilledLines("table_warning_line", expect["table_warnings"]));
    }
    if (expect.contains("warnings")) {
        EXPECT_EQ(reported.warnings, FilledLines("warning_line", expect["warnings"]));
    }
}

std::vector<std::string> CalcArguments(const Json& data, const TempFolder& out) {
    std::vector<std::string> args{"calc", "--out-dir", out.Path(), "--json", "--pairs-csv", "--classes-tsv"};
    if (data.contains("tables")) {
        args.insert(args.end(), {"--features", data["tables"]["features"].get<std::string>(), "--diacritics",
                                 data["tables"]["diacritics"].get<std::string>()});
    } else {
        args.insert(args.end(), {"--chart", data.value("chart", "default")});
    }
    for (const auto& [option, value] : Keyed(data, "options").items()) {
        if (option == "max_classes")
            args.insert(args.end(), {"--max-classes", Text(value)});
        else
            ADD_FAILURE() << "an option the command line has not: " << option;
    }
    return args;
}

// Every key of expect is one the runner checks, or one the forms say the
// command line can't check; of an object (frames, print) each of its keys.
void CheckKeys(const Json& expect, const std::set<std::string>& known) {
    for (const auto& [key, value] : expect.items()) {
        if (known.count(key) > 0 || !Checks(key))
            continue;
        if (!value.is_object()) {
            ADD_FAILURE() << "a key the runner doesn't know: " << key;
            continue;
        }
        for (const auto& [part, ignored] : value.items())
            EXPECT_TRUE(known.count(key + "." + part) > 0 || !Checks(key + "." + part))
                << "a key the runner doesn't know: " << key << "." << part;
    }
}

void RunOne(const Json& data) {
    const Json& expect = data["expect"];
    CheckKeys(expect, {"phones", "class_count", "classes", "pairs", "pair_rows", "unusable", "warnings",
                       "table_warnings", "print", "error"});
    const TempFolder out;
    const std::string inventory = InputFile(data["inventory"]);
    std::vector<std::string> args = CalcArguments(data, out);
    args.push_back(inventory);
    const CliResult run = RunProgram(args);
    const Reported reported = ReportedIn(run.err);
    CheckReported(reported, expect);

    if (expect.contains("error")) {
        const Json& error = expect["error"];
        EXPECT_EQ(run.exitCode, CliForms()["exit_status"][error["failure"].get<std::string>()].get<int>()) << run.err;
        const std::string start = WithFields(CliForms()["error_line"].get<std::string>(), Fields(error));
        EXPECT_TRUE(HasLineStarting(reported, start, error["message"].get<std::string>()))
            << "no line \"" << start << "...\" holding \"" << error["message"].get<std::string>() << "\" in\n"
            << run.err;
        return;
    }
    ASSERT_EQ(run.exitCode, 0) << run.err;
    CheckWritten(WrittenFor(out, inventory), expect, inventory);
    if (expect.contains("print")) {
        std::map<std::string, std::string> fields = Fields(expect["print"]);
        fields["file"] = inventory;
        const std::string start = WithFields(CliForms()["print_line"].get<std::string>(), fields);
        EXPECT_TRUE(HasLineStarting(reported, start)) << "no line \"" << start << "...\" in\n" << run.err;
    }
}

void RunMany(const Json& data) {
    const Json& expect = data["expect"];
    CheckKeys(expect, {"computed", "failures", "results", "frames.pairs", "frames.unusable"});
    const TempFolder out;
    std::vector<std::string> inventories;
    for (const Json& entry : data["many"]) {
        EXPECT_FALSE(entry.contains("name")) << "the command line names an inventory by its file";
        inventories.push_back(InputFile(entry));
    }
    std::vector<std::string> args = CalcArguments(data, out);
    args.insert(args.end(), inventories.begin(), inventories.end());
    const CliResult run = RunProgram(args);
    const Reported reported = ReportedIn(run.err);

    int status = 0;
    for (const Json& failure : Listed(expect, "failures")) {
        status = std::max(status, CliForms()["exit_status"][failure["failure"].get<std::string>()].get<int>());
        const std::string start = WithFields(CliForms()["error_line"].get<std::string>(),
                                             {{"file", failure["inventory"].get<std::string>()}});
        EXPECT_TRUE(HasLineStarting(reported, start)) << "no line \"" << start << "...\" in\n" << run.err;
    }
    EXPECT_EQ(run.exitCode, status) << run.err;
    if (expect.contains("computed")) {
        // The paths written, on stdout in the order of the inventories: the JSON files name them.
        std::vector<std::string> computed;
        for (const std::string& line : SplitLines(run.out))
            if (line.size() > 5 && line.compare(line.size() - 5, 5, ".json") == 0)
                computed.push_back(std::filesystem::path(line).stem().string() + ".inv");
        EXPECT_EQ(Json(computed), expect["computed"]);
    }
    for (const auto& [name, wanted] : Keyed(expect, "results").items())
        CheckWritten(WrittenFor(out, name), wanted, name);
    for (const auto& [kind, wanted] : Keyed(expect, "frames").items()) {
        if (!Checks("frames." + kind))
            continue;
        if (kind == "pairs") {
            std::size_t rows = 0;
            for (const Json& name : expect["computed"])
                rows += WrittenFor(out, name.get<std::string>()).pairs.size() - 1;
            EXPECT_EQ(rows, wanted.get<std::size_t>());
        } else if (kind == "unusable") {
            // Each inventory's lines together, the inventories as they finish.
            std::vector<std::string> got = reported.unusable;
            std::vector<std::string> lines = FilledLines("unusable_line", wanted);
            std::sort(got.begin(), got.end());
            std::sort(lines.begin(), lines.end());
            EXPECT_EQ(got, lines);
        } else {
            ADD_FAILURE() << "a frame the runner doesn't know: " << kind;
        }
    }
}

class Contract : public ::testing::TestWithParam<ContractCase> {};

TEST_P(Contract, HoldsForTheCommandLine) {
    const Json& data = GetParam().data;
    if (data.contains("not_for") && data["not_for"].contains("cli"))
        GTEST_SKIP() << data["not_for"]["cli"].get<std::string>();
    const InContractFolder inFolder;
    if (data.contains("many"))
        RunMany(data);
    else
        RunOne(data);
}

INSTANTIATE_TEST_SUITE_P(Cases, Contract, ::testing::ValuesIn(ContractCases()), CaseName());

} // namespace
} // namespace tarnwick::test
