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

} // namespace
} // namespace tarnwick
