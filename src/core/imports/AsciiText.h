// AsciiText: letter case of the ASCII letters only, for names a table or a
// file system gives, which don't depend on the person's locale.
#pragma once

#include <algorithm>
#include <string>

namespace tarnwick {

inline char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline std::string AsciiLower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](char c) { return AsciiLower(c); });
    return text;
}

} // namespace tarnwick
