#include "text/Unicode.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cstdio>

namespace tarnwick {
namespace {

using Instance = const icu::Normalizer2* (*)(UErrorCode&);

// Text ICU can't normalise (it never fails on valid UTF-8) is returned as it is.
std::string Normalized(const std::string& utf8, Instance instance) {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = instance(status);
    if (U_FAILURE(status))
        return utf8;
    const icu::UnicodeString normalized = normalizer->normalize(icu::UnicodeString::fromUTF8(utf8), status);
    if (U_FAILURE(status))
        return utf8;
    std::string result;
    normalized.toUTF8String(result);
    return result;
}

} // namespace

std::string CanonicalDecomposition(const std::string& utf8) {
    return Normalized(utf8, &icu::Normalizer2::getNFDInstance);
}

std::string CanonicalComposition(const std::string& utf8) {
    return Normalized(utf8, &icu::Normalizer2::getNFCInstance);
}

std::string CharacterName(char32_t codePoint) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
    char name[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = u_charName(static_cast<UChar32>(codePoint), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    if (U_FAILURE(status) || length <= 0)
        return code;
    return std::string(code) + " " + std::string(name, static_cast<std::size_t>(length));
}

} // namespace tarnwick
