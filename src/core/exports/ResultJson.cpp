/*
 * Writes a finished run as one JSON object holding three lists in fixed order: phones, classes and
 * pairs. WriteJsonList writes each list under its key, one item per line, with a comma after it
 * unless it is marked last, so only the final list may be marked last. JsonString escapes the
 * symbols, labels and feature values. The pairs are first gathered into JsonPair records, then
 * written.
 */
#include "exports/ResultJson.h"

#include "calc/ClassListing.h"
#include "calc/Similarities.h"
#include "phonecodes/PhoneNames.h"

#include <cstdio>
#include <vector>

namespace tarnwick {
namespace {

// The Write callable turns one item into its JSON text; items after the first are preceded by a
// comma and a line break, and an empty list comes out as "name": [].
template <typename Item, typename Write>
void WriteJsonList(TextSink& out, const char* name, const std::vector<Item>& items, bool last, Write write) {
    out.WriteText(std::string("\"") + name + "\": [");
    for (std::size_t i = 0; i < items.size(); ++i)
        out.WriteText((i == 0 ? "\n" : ",\n") + write(items[i]));
    out.WriteText(items.empty() ? "]" : "\n]");
    out.WriteText(last ? "\n" : ",\n");
}

// Joins numbers as [1, 2, 3]; an empty vector gives [].
std::string JsonNumbers(const std::vector<int>& numbers) {
    std::string list = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i)
        list += (i == 0 ? "" : ", ") + std::to_string(numbers[i]);
    return list + "]";
}

std::string JsonStrings(const std::vector<std::string>& texts) {
    std::string list = "[";
    for (std::size_t i = 0; i < texts.size(); ++i)
        list += (i == 0 ? "" : ", ") + JsonString(texts[i]);
    return list + "]";
}

// Phone numbers a and b, from 1, with the pair's counts, kept until the whole list is written.
struct JsonPair {
    int a, b, shared, total;
};

} // namespace

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Read as unsigned, so UTF-8 bytes, negative where char is signed, are not taken for
        // control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '\r') {
            quoted += "\\r";
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            quoted += escaped;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

void WriteResultJson(const ExportSource& source, TextSink& out) {
    const int numPhones = source.tables.NumPhones();
    const std::vector<PhoneName> names = PhoneNames(source.tables);
    out.WriteText("{\n");
    // Counts the phones as they are written, so the first phone is 1, the numbering that the pairs
    // use.
    int number = 0;
    WriteJsonList(out, "phones", names, false, [&number](const PhoneName& name) {
        return "{\"number\": " + std::to_string(++number) + ", \"symbol\": " + JsonString(name.symbol) +
               ", \"label\": " + JsonString(name.label) + "}";
    });
    WriteJsonList(out, "classes", ListClasses(source.calc), false, [](const ClassEntry& entry) {
        return "{\"number\": " + std::to_string(entry.number) + ", \"size\": " + std::to_string(entry.values.size()) +
               ", \"feature_values\": " + JsonStrings(entry.values) + ", \"members\": " + JsonNumbers(entry.members) +
               "}";
    });
    const PairCounter counter(source.calc, numPhones);
    std::vector<JsonPair> pairs;
    for (int i = 1; i < numPhones; ++i)
        for (int j = i + 1; j <= numPhones; ++j) {
            const int shared = counter.Shared(i, j);
            pairs.push_back({i, j, shared, counter.TotalWith(i, j, shared)});
        }
    // Marked last, so no comma comes before the closing brace.
    WriteJsonList(out, "pairs", pairs, true, [](const JsonPair& pair) {
        // A zero total would make the ratio 0/0, which a JSON number can't hold, so it is written
        // null.
        const std::string similarity = pair.total == 0 ? "null" : FormatDoubleRatio(pair.shared, pair.total);
        return "{\"a\": " + std::to_string(pair.a) + ", \"b\": " + std::to_string(pair.b) +
               ", \"shared\": " + std::to_string(pair.shared) + ", \"total\": " + std::to_string(pair.total) +
               ", \"similarity\": " + similarity + "}";
    });
    out.WriteText("}\n");
}

} // namespace tarnwick
