// The inventory writer: what it writes, and that the reader reads it back.
#include "tables/InventoryFormat.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tarnwick {
namespace {

// Writes through StringSink, which keeps the text in memory, and returns what was written.
std::string WrittenInventory(const std::vector<std::string>& symbols) {
    StringSink sink;
    WriteInventory(sink, symbols);
    return sink.Text();
}

TEST(WriteInventory, OneSymbolPerLineThenTheEndMarker) {
    // Each symbol gets its own CRLF line, and NoMorePhones closes the list even when it is empty.
    EXPECT_EQ(WrittenInventory({"p", "t\xCA\xB0", "a"}), "p\r\nt\xCA\xB0\r\na\r\nNoMorePhones\r\n");
    EXPECT_EQ(WrittenInventory({}), "NoMorePhones\r\n");
}

TEST(WriteInventory, TheReaderReadsBackEverySymbol) {
    // The symbols test quoting of a comma and a leading space, and words that differ from markers
    // only in case. Those words must be written and read as plain symbols.
    const std::vector<std::string> symbols = {"p", "a,b", " k", "none", "EndOfrow"};
    InputFile file = InputFile::FromText(WrittenInventory(symbols), "x.inv");
    const InventoryRecords records = ReadInventoryRecords(file);
    ASSERT_EQ(records.symbols.size(), symbols.size());
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        EXPECT_EQ(records.symbols[i].text, symbols[i]);
        EXPECT_EQ(records.symbols[i].line, static_cast<int>(i) + 1);
    }
}

TEST(PhoneSymbolProblem, MarkersEmptySymbolsAndQuotesCantBePhones) {
    EXPECT_EQ(PhoneSymbolProblem("None"), "None is a layout marker, which takes no phone");
    EXPECT_EQ(PhoneSymbolProblem("EndOfRow"), "EndOfRow is a layout marker, which takes no phone");
    EXPECT_EQ(PhoneSymbolProblem("NoMorePhones"), "NoMorePhones ends the inventory");
    EXPECT_EQ(PhoneSymbolProblem(""), "a phone needs a symbol");
    EXPECT_EQ(PhoneSymbolProblem("a\""), "it holds a double quote");
    EXPECT_EQ(PhoneSymbolProblem("none"), std::nullopt);
    // WriteInventory throws std::invalid_argument as soon as one symbol has a problem, here the
    // marker None.
    EXPECT_THROW(WrittenInventory({"p", "None"}), std::invalid_argument);
}

} // namespace
} // namespace tarnwick
