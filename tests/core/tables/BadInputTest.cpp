// Files as people really hand them over: empty, binary, huge, cut short, with
// old line ends. Each gives tables or a clear error, never a crash.
#include "base/FileError.h"
#include "calc/BuildSpecMatrix.h"
#include "calc/ClassSearch.h"
#include "support/ScriptedPerson.h"
#include "support/Tables.h"
#include "tables/LoadDiacritics.h"
#include "tables/LoadFeatures.h"
#include "tables/LoadInventory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarnwick {
namespace {

using namespace std::string_literals;

// Lone carriage returns must split lines exactly as CRLF does. The value check confirms this:
// FeatureValues takes the feature first and the segment second, so (2, 1) is feature b of segment
// p, read as - only if the fields of "p,,+,-," stayed in place.
TEST(BadInput, CarriageReturnLineEndsReadLikeCrLf) {
    const Tables old = test::TablesFrom("a,b\rNoMoreFeatures\rp,,+,-,\rNoMoreSegments\r");
    const Tables usual = test::TablesFrom("a,b\r\nNoMoreFeatures\r\np,,+,-,\r\nNoMoreSegments\r\n");
    EXPECT_EQ(old.SegmentNames, usual.SegmentNames);
    EXPECT_EQ(old.FeatureValues(2, 1), -1);
}

TEST(BadInput, InvalidUtf8IsReadAsWindows1252) {
    // 0xE9 alone is no UTF-8; as Windows-1252 it is é.
    Tables tables = test::TablesFrom("a,NoMoreFeatures,\xE9,,+,,\x81,,-,,NoMoreSegments");
    // The expected names are UTF-8: é becomes two bytes. The byte 0x81, which Windows-1252 leaves
    // unassigned, comes out as the code point of the same number.
    EXPECT_EQ(tables.SegmentNames[1], "\xC3\xA9");
    EXPECT_EQ(tables.SegmentNames[2], "\xC2\x81");
}

// The text splits at its comma and line end into three fields of stray bytes. That count of three
// is what the loader returns, and none of the fields becomes a phone.
TEST(BadInput, InventoryOfBinaryDataReportsItsSymbolsAndLoadsNone) {
    Tables tables = test::VoiceNasalSonorant();
    test::ScriptedPerson person;
    // The s suffix keeps the embedded NUL bytes in the std::string; a plain literal would end at
    // the first one.
    InputFile file = InputFile::FromText("\0\x01\x02,\xFF\xFE\r\n\0"s, "x.inv");
    EXPECT_EQ(ReadInventoryFile(tables, file, "x.inv", person), 3);
    EXPECT_EQ(tables.NumPhones(), 0);
}

TEST(BadInput, TenMegabyteLineReadsWhole) {
    // Each EndOfRow field is 9 bytes, and the loop stops at the first length of 10,000,000 or
    // more. That is 1,111,112 copies and 10,000,008 bytes. All of them are passed over, so only p
    // and b load, and nothing is reported.
    std::string line;
    while (line.size() < 10'000'000)
        line += "EndOfRow,";
    Tables tables = test::VoiceNasalSonorant();
    test::ScriptedPerson person;
    InputFile file = InputFile::FromText(line + "p,b", "x.inv");
    EXPECT_EQ(ReadInventoryFile(tables, file, "x.inv", person), 0);
    EXPECT_EQ(tables.NumPhones(), 2);

    // The 10 MB quoted text sits in the free field after the symbol p, so feature a of p must
    // still read as +.
    const Tables chart =
        test::TablesFrom("a,NoMoreFeatures,p,\"" + std::string(10'000'000, 'x') + "\",+,,NoMoreSegments");
    EXPECT_EQ(chart.FeatureValues(1, 1), 1);
}

// Counts past 32767 are ordinary numbers.
TEST(BadInput, FortyThousandSegments) {
    // Odd-numbered segments get - and even-numbered ones get +. So the inventory's s39999 and
    // s40000 fall on opposite values of the one feature, and the second phone's segment index
    // 40000 must come through whole.
    std::string chart = "a,NoMoreFeatures\r\n";
    for (int s = 1; s <= 40000; ++s)
        chart += "s" + std::to_string(s) + ",," + (s % 2 == 0 ? "+" : "-") + ",\r\n";
    chart += "NoMoreSegments\r\n";
    Tables tables = test::TablesFrom(chart);
    EXPECT_EQ(tables.NumSegments(), 40000);
    test::SetInventory(tables, {"s39999", "s40000"});
    EXPECT_EQ(tables.Inventory[2][0], 40000);
    Calc calc;
    BuildSpecMatrix(tables, calc);
    FindNaturalClasses(tables, calc, nullptr);
    EXPECT_EQ(calc.NumClasses(), 2);
}

// p is + on every third feature and - elsewhere; b is + on every fifth feature and 0 elsewhere.
TEST(BadInput, TwentyThousandFeatures) {
    std::string names, p, b;
    for (int f = 1; f <= 20000; ++f) {
        names += "f" + std::to_string(f) + ",";
        p += f % 3 == 0 ? "+," : "-,";
        b += f % 5 == 0 ? "+," : "0,";
    }
    Tables tables = test::TablesFrom(names + "NoMoreFeatures\r\np,," + p + "\r\nb,," + b + "\r\nNoMoreSegments");
    EXPECT_EQ(tables.NumFeatures(), 20000);
    test::SetInventory(tables, {"p", "b"});
    Calc calc;
    StringSink report;
    BuildSpecMatrix(tables, calc);
    FindNaturalClasses(tables, calc, &report);
    // Each feature gives a + and a - value, numbered from 1. That makes 2 × 20000 = 40000 values,
    // and the last is -f20000.
    EXPECT_EQ(calc.NumValues(), 40000);
    EXPECT_EQ(calc.Value(40000).Name, "-f20000");
    // +f1 is nobody, -f1 is p, +f5 is b: three distinct extensions; both phones together need +f3 and +f15.
    EXPECT_EQ(calc.SizeCount(1), 4);
    // The report's count line must carry the same number the search found, ended by CRLF.
    EXPECT_THAT(report.Text(),
                testing::HasSubstr("# of distinct subsets: " + std::to_string(calc.NumClasses()) + "\r\n"));
}

} // namespace
} // namespace tarnwick
