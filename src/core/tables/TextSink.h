// TextSink: where output lines go (an output file, or memory for tests).
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

class TextSink {
public:
    virtual ~TextSink() = default;
    // Writes the text; the next write continues the same line.
    virtual void WriteText(std::string_view text) = 0;
    // Writes the text and a line end (CR LF).
    void WriteLine(std::string_view text) {
        WriteText(text);
        WriteText("\r\n");
    }
};

// Collects everything written, for tests and measurements.
class StringSink : public TextSink {
public:
    void WriteText(std::string_view text) override { text_ += text; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// Text gathered into one buffer and handed to a sink a block at a time, for
// outputs of millions of short pieces: a piece is copied with no check of its
// own, after one check per line that the line fits.
class BlockWriter {
public:
    // No line is longer than `longestLine` bytes, its line end included.
    BlockWriter(TextSink& out, std::size_t longestLine)
        : out_(out), buffer_(std::max<std::size_t>(kBlock, 2 * longestLine)) {}

    // Before a line of at most the longest line's length.
    void StartLine() {
        if (buffer_.size() - used_ < buffer_.size() / 2)
            Flush();
    }
    void Put(std::string_view text) {
        std::memcpy(buffer_.data() + used_, text.data(), text.size());
        used_ += text.size();
    }
    void Put(char c) { buffer_[used_++] = c; }
    void PutNumber(long long number) { Put(std::string_view(std::to_string(number))); }
    void EndLine() {
        Put('\r');
        Put('\n');
    }
    // Hands over what is gathered; also due at the end, as a destructor that
    // an error unwinds through must not write.
    void Flush() {
        if (used_ > 0)
            out_.WriteText(std::string_view(buffer_.data(), used_));
        used_ = 0;
    }

private:
    static constexpr std::size_t kBlock = std::size_t{1} << 16;
    TextSink& out_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

} // namespace tarnwick
