#include "tables/TextSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tarnwick {
namespace {

// Lines around and past the writer's block (64 KB) come out whole and in
// order, and nothing is handed on before Flush.
TEST(BlockWriter, WritesLinesOfEveryLengthWhole) {
    const std::vector<std::size_t> lengths = {0, 1, 40000, 30000, 65534, 65535, 3, 100000, 70000, 2};
    StringSink sink;
    std::string expected;
    {
        BlockWriter out(sink, 100002);
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            const std::string piece(lengths[i] / 2, static_cast<char>('a' + i));
            out.StartLine();
            out.Put(piece);
            out.PutNumber(static_cast<long long>(i));
            out.Put(piece);
            out.Put(',');
            out.EndLine();
            expected += piece + std::to_string(i) + piece + ",\r\n";
        }
        EXPECT_LT(sink.Text().size(), expected.size());
        out.Flush();
    }
    EXPECT_EQ(sink.Text(), expected);
}

// Pieces shorter than a slot, filling one and longer, many to a line and
// across blocks: each written at its own length.
TEST(BlockWriter, WritesShortPiecesAtTheirLength) {
    const std::vector<std::string> texts = {"", "p,", "0123456789abcde,", "0123456789abcdef,", std::string(40, 'x')};
    ShortPieces pieces;
    for (const std::string& text : texts)
        pieces.Add(text);
    StringSink sink;
    std::string expected;
    BlockWriter out(sink, 5000 * 40);
    for (std::size_t line = 0; line < 40; ++line) {
        out.StartLine();
        for (std::size_t i = 0; i < 5000; ++i) {
            const std::size_t piece = (i * 7 + line) % texts.size();
            out.Put(pieces, piece);
            expected += texts[piece];
        }
        out.EndLine();
        expected += "\r\n";
    }
    out.Flush();
    EXPECT_EQ(sink.Text(), expected);

    // A line of the longest length started at the last place that takes no
    // flush, ending in a short piece: its slot is copied past the line's end
    // (the sanitizers see a buffer without room for that).
    StringSink full;
    BlockWriter edge(full, 70000);
    for (const char fill : {'a', 'b'}) {
        edge.StartLine();
        edge.Put(std::string(69996, fill));
        edge.Put(pieces, 1);
        edge.EndLine();
    }
    edge.Flush();
    // Appended rather than added: g++ 12 sees a false out-of-bounds copy in
    // std::string(...) + "..." once inlined.
    std::string expectedEdge(69996, 'a');
    expectedEdge += "p,\r\n";
    expectedEdge.append(69996, 'b');
    expectedEdge += "p,\r\n";
    EXPECT_EQ(full.Text(), expectedEdge);
}

} // namespace
} // namespace tarnwick
