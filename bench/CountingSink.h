// CountingSink: a sink that counts the bytes written and keeps none, so that
// a measurement times the formatting of an output and not the keeping of it.
#pragma once

#include "tables/TextSink.h"

#include <cstddef>
#include <string_view>

namespace tarnwick::bench {

class CountingSink : public TextSink {
public:
    void WriteText(std::string_view text) override { bytes_ += text.size(); }
    std::size_t Bytes() const { return bytes_; }

private:
    std::size_t bytes_ = 0;
};

} // namespace tarnwick::bench
