// TextCodec: decoding of input files (UTF-16 with a byte-order mark, UTF-8,
// else Windows-1252) to UTF-8 text,
// and the code-point view of UTF-8 text. A character is one Unicode code point.
#pragma once

#include <string>
#include <string_view>

namespace tarnwick {

bool IsValidUtf8(std::string_view bytes);

// UTF-8 text of a file's bytes: UTF-16 with a byte-order mark (either order)
// is decoded as such; valid UTF-8 is kept (a leading byte-order mark dropped);
// anything else is read as Windows-1252.
std::string DecodeText(std::string_view bytes);

// The code points of UTF-8 text (which must be valid).
std::u32string CodePoints(std::string_view utf8);
std::string ToUtf8(std::u32string_view codePoints);
std::string ToUtf8(char32_t codePoint);

// Number of code points in valid UTF-8 text.
std::size_t CharacterCount(std::string_view utf8);

// "U+0303" style name of a code point.
std::string CodePointName(char32_t codePoint);

// Text from an input file as a message quotes it: in single quotes, control
// characters written as <U+0000> so that none reaches a terminal, and text
// longer than maxCharacters cut short with its length given:
// 'ppp…' (10000000 characters).
std::string QuotedForMessage(std::string_view utf8, std::size_t maxCharacters = 60);

} // namespace tarnwick
