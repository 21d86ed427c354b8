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

// Short pieces of text (the labels and names an output repeats), each kept
// in a slot of 16 bytes, so that one is copied as 16 bytes at once whatever
// its length: a copy of fixed size is a move or two, not a call.
class ShortPieces {
public:
    static constexpr std::size_t kSlot = 16;

    void Add(std::string_view piece) {
        lengths_.push_back(piece.size());
        long_.emplace_back(piece.size() > kSlot ? piece : std::string_view());
        slots_.resize(slots_.size() + kSlot, '\0');
        // An empty piece may have no data at all, which memcpy may not be given.
        if (!piece.empty())
            std::memcpy(slots_.data() + slots_.size() - kSlot, piece.data(), std::min(piece.size(), kSlot));
    }
    std::size_t Length(std::size_t i) const { return lengths_[i]; }
    // The slot of piece i, when it fits one.
    const char* Slot(std::size_t i) const { return slots_.data() + i * kSlot; }
    // Piece i when it does not.
    std::string_view Long(std::size_t i) const { return long_[i]; }

private:
    std::vector<char> slots_;
    std::vector<std::size_t> lengths_;
    std::vector<std::string> long_;
};

// Text gathered into one buffer and handed to a sink a block at a time, for
// outputs of millions of short pieces: a piece is copied with no check of its
// own, after one check per line that the line fits.
class BlockWriter {
public:
    // No line is longer than `longestLine` bytes, its line end included.
    BlockWriter(TextSink& out, std::size_t longestLine)
        : out_(out), room_(std::max(kBlock, longestLine)), buffer_(2 * room_ + ShortPieces::kSlot) {}

    // Before a line of at most the longest line's length: a line started
    // within room_ ends within 2 * room_, and a slot copied at its end within
    // the buffer.
    void StartLine() {
        if (used_ > room_)
            Flush();
    }
    void Put(std::string_view text) {
        if (text.empty())
            return;
        std::memcpy(buffer_.data() + used_, text.data(), text.size());
        used_ += text.size();
    }
    void Put(char c) { buffer_[used_++] = c; }
    void Put(const ShortPieces& pieces, std::size_t i) {
        const std::size_t length = pieces.Length(i);
        if (length > ShortPieces::kSlot) {
            Put(pieces.Long(i));
            return;
        }
        std::memcpy(buffer_.data() + used_, pieces.Slot(i), ShortPieces::kSlot);
        used_ += length;
    }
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
    std::size_t room_;
    std::vector<char> buffer_;
    std::size_t used_ = 0;
};

} // namespace tarnwick
