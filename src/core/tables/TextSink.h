// TextSink: where output lines go (an output file, or memory for tests).
#pragma once

#include <string>
#include <string_view>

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

} // namespace tarnwick
