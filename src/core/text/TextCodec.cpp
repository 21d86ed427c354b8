/*
 * Turns a file's bytes into UTF-8 text and reads UTF-8 as code points. DecodeText chooses by
 * byte-order mark, then by whether IsValidUtf8 accepts the bytes, else maps each byte as
 * Windows-1252; UTF-16 goes through DecodeUtf16, which builds code points and hands them to
 * ToUtf8. SequenceLength is the one rule for well-formed UTF-8, used by both IsValidUtf8 and
 * CodePoints. QuotedForMessage combines CodePoints, ToUtf8 and CodePointName to quote text in
 * messages. No state is shared between calls.
 */
#include "text/TextCodec.h"

#include <array>
#include <cstdio>

namespace tarnwick {
namespace {

// Windows-1252 bytes 0x80..0x9F; the five undefined ones map to the C1 controls
// of the same value, as Windows itself does.
constexpr std::array<char32_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Length of the UTF-8 sequence starting at bytes[i], or 0 when it is not well formed
// (overlong forms, surrogates and values past U+10FFFF are rejected).
std::size_t SequenceLength(std::string_view bytes, std::size_t i) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    // ASCII is a whole sequence by itself.
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    // low and high bound only the second byte; some lead bytes narrow them below.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are excluded as leads: they could only encode ASCII in two bytes, an overlong
    // form.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 followed by 80..9F would encode below U+0800, an overlong form.
        if (lead == 0xE0)
            low = 0xA0;
        // ED followed by A0..BF would encode the surrogates U+D800..U+DFFF.
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 followed by 80..8F would encode below U+10000.
        if (lead == 0xF0)
            low = 0x90;
        // F4 followed by 90..BF would encode past U+10FFFF.
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        // Continuation bytes 80..BF and F5..FF cannot start a sequence.
        return 0;
    }
    // A sequence cut off by the end of the text is not well formed.
    if (i + length > bytes.size())
        return 0;
    if (byte(i + 1) < low || byte(i + 1) > high)
        return 0;
    // Bytes after the second must all be continuation bytes 80..BF.
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF)
            return 0;
    return length;
}

// UTF-16 text after its byte-order mark; a lone surrogate or an odd last byte
// becomes U+FFFD, as a decoder that can't tell what was meant writes.
std::string DecodeUtf16(std::string_view bytes, bool bigEndian) {
    auto unit = [&](std::size_t i) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        // Bytes 41 00 give U+0041 little-endian and U+4100 big-endian.
        return bigEndian ? (char32_t{first} << 8) | second : (char32_t{second} << 8) | first;
    };
    constexpr char32_t kReplacement = 0xFFFD;
    std::u32string characters;
    characters.reserve(bytes.size() / 2);
    std::size_t i = 0;
    // Only whole two-byte units are read here; a trailing odd byte is handled after the loop.
    for (; i + 1 < bytes.size(); i += 2) {
        const char32_t u = unit(i);
        // A high surrogate is paired only when a whole next unit exists to be its low half.
        if (u >= 0xD800 && u <= 0xDBFF && i + 3 < bytes.size()) {
            const char32_t low = unit(i + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
                characters += 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00);
                // Skips the low half as well, so it is not read again as a lone surrogate.
                i += 2;
                continue;
            }
        }
        // Any surrogate left here is unpaired and becomes U+FFFD.
        characters += (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u;
    }
    if (i < bytes.size())
        characters += kReplacement;
    return ToUtf8(characters);
}

} // namespace

bool IsValidUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = SequenceLength(bytes, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

// Byte-order marks are checked before validity, so a UTF-16 file is never taken as Windows-1252.
std::string DecodeText(std::string_view bytes) {
    // Bytes FF and FE never occur in UTF-8, so these marks cannot start a file that reads as UTF-8.
    if (bytes.substr(0, 2) == "\xFF\xFE")
        return DecodeUtf16(bytes.substr(2), false);
    if (bytes.substr(0, 2) == "\xFE\xFF")
        return DecodeUtf16(bytes.substr(2), true);
    // The UTF-8 mark is dropped only when the whole file is valid UTF-8; otherwise its bytes go
    // through the Windows-1252 mapping.
    if (IsValidUtf8(bytes)) {
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
            bytes.remove_prefix(3);
        return std::string(bytes);
    }
    std::string text;
    // Room for some two-byte output characters; the string grows if more are needed.
    text.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes A0..FF stand for the code point of the same value, so E9 becomes U+00E9, written
        // C3 A9.
        if (byte < 0x80)
            text += c;
        else if (byte < 0xA0)
            text += ToUtf8(kCp1252High[byte - 0x80]);
        else
            text += ToUtf8(static_cast<char32_t>(byte));
    }
    return text;
}

std::u32string CodePoints(std::string_view utf8) {
    std::u32string result;
    result.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t length = SequenceLength(utf8, i);
        if (length == 0) { // not expected for decoded text; keep the byte as a character
            result += static_cast<char32_t>(lead);
            ++i;
            continue;
        }
        // The lead keeps only its payload bits; for C3 A9, 0xC3 & 0x1F is 3, then (3 << 6) | 0x29
        // gives U+00E9.
        char32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
        for (std::size_t k = 1; k < length; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        result += cp;
        i += length;
    }
    return result;
}

// U+00E9 gives C3 A9; U+20AC gives E2 82 AC.
std::string ToUtf8(char32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Every value at or above 0x10000 takes four bytes.
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string ToUtf8(std::u32string_view codePoints) {
    std::string out;
    out.reserve(codePoints.size());
    for (const char32_t cp : codePoints)
        out += ToUtf8(cp);
    return out;
}

// Counts bytes that are not continuation bytes (10xxxxxx), which equals the code points only for
// valid UTF-8.
std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (const char c : utf8)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++count;
    return count;
}

std::string CodePointName(char32_t codePoint) {
    char buffer[16];
    // At least four hex digits: 0x303 gives "U+0303", 0x1F600 gives "U+1F600".
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(codePoint));
    return buffer;
}

std::string QuotedForMessage(std::string_view utf8, std::size_t maxCharacters) {
    const std::u32string characters = CodePoints(utf8);
    std::string quoted = "'";
    for (std::size_t i = 0; i < characters.size() && i < maxCharacters; ++i) {
        const char32_t c = characters[i];
        // C0 controls, DEL and C1 controls are written by code, not as themselves.
        const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
        quoted += control ? "<" + CodePointName(c) + ">" : ToUtf8(c);
    }
    // Text of exactly maxCharacters is quoted whole, with no count.
    if (characters.size() <= maxCharacters)
        return quoted + "'";
    // The count is of the whole text: ten million 'p' with the default gives sixty p's, an
    // ellipsis, then the count.
    return quoted + "\u2026' (" + std::to_string(characters.size()) + " characters)";
}

} // namespace tarnwick
