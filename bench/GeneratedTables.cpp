#include "GeneratedTables.h"

#include "tables/InputFile.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"

#include <random>
#include <string>

namespace tarnwick::bench {

Tables GeneratedTables(int features, int phones, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> chance(0.0, 1.0);
    std::string chart;
    for (int f = 1; f <= features; ++f)
        chart += "f" + std::to_string(f) + ",";
    chart += "NoMoreFeatures\r\n";
    // Each feature applies to a share of the segments and is + for a share of those.
    std::vector<double> applies(static_cast<std::size_t>(features) + 1), plus(applies.size());
    for (int f = 1; f <= features; ++f) {
        applies[static_cast<std::size_t>(f)] = 0.5 + 0.5 * chance(random);
        plus[static_cast<std::size_t>(f)] = 0.2 + 0.6 * chance(random);
    }
    for (int s = 1; s <= phones; ++s) {
        chart += "s" + std::to_string(s) + ",,";
        for (int f = 1; f <= features; ++f) {
            const auto i = static_cast<std::size_t>(f);
            chart += chance(random) > applies[i] ? "0," : chance(random) < plus[i] ? "+," : "-,";
        }
        chart += "\r\n";
    }
    chart += "NoMoreSegments\r\n";

    Tables tables;
    InputFile chartFile = InputFile::FromText(chart, "generated chart");
    ReadFeatureValues(tables, chartFile);
    InputFile diacriticFile = InputFile::FromText("EndOfRequirements", "generated table");
    ReadDiacritics(tables, diacriticFile);
    tables.Inventory.assign(1, PhoneCode{0});
    for (int s = 1; s <= phones; ++s)
        tables.Inventory.push_back(PhoneCode{s});
    tables.InventoryFile = "generated.inv";
    return tables;
}

} // namespace tarnwick::bench
