/*
 * Gives canonical decomposition and composition of UTF-8 text, and names of code points, behind
 * one replaceable hook. Each normalisation calls the installed function when one is set, else
 * ICU's NFD or NFC when built with ICU, else returns the text unchanged. InstallCanonicalForms
 * swaps the hook and returns the one before, so a caller can put it back; the hook is a plain
 * global, read and written without locking. CharacterName always starts with the U+ code and adds
 * ICU's name when there is one.
 */
#include "text/Unicode.h"

#if TARNWICK_WITH_ICU
#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#endif

#include <cstdio>

namespace tarnwick {
namespace {

// The one hook: set by InstallCanonicalForms, read by every normalisation.
CanonicalForms installedForms;

std::string Code(char32_t codePoint) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(codePoint));
    return code;
}

#if TARNWICK_WITH_ICU

using Instance = const icu::Normalizer2* (*)(UErrorCode&);

// Text ICU can't normalise (it never fails on valid UTF-8) is returned as it is.
std::string Normalized(const std::string& utf8, Instance instance) {
    // ICU calls need the status to start as U_ZERO_ERROR; they only set it on failure.
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* normalizer = instance(status);
    // With no normaliser the input is returned unchanged.
    if (U_FAILURE(status))
        return utf8;
    // The UTF-8 is converted to ICU's UTF-16 string before normalising, and back after.
    const icu::UnicodeString normalized = normalizer->normalize(icu::UnicodeString::fromUTF8(utf8), status);
    if (U_FAILURE(status))
        return utf8;
    std::string result;
    normalized.toUTF8String(result);
    return result;
}

std::string BuiltInDecomposition(const std::string& utf8) {
    return Normalized(utf8, &icu::Normalizer2::getNFDInstance);
}

std::string BuiltInComposition(const std::string& utf8) {
    return Normalized(utf8, &icu::Normalizer2::getNFCInstance);
}

std::string Name(char32_t codePoint) {
    char name[128];
    UErrorCode status = U_ZERO_ERROR;
    // Code points without a name give length 0, which yields an empty name.
    const int32_t length = u_charName(static_cast<UChar32>(codePoint), U_UNICODE_CHAR_NAME, name, sizeof name, &status);
    if (U_FAILURE(status) || length <= 0)
        return {};
    return std::string(name, static_cast<std::size_t>(length));
}

#else

// Without ICU the core has no forms and no names of its own.
std::string BuiltInDecomposition(const std::string& utf8) {
    return utf8;
}

std::string BuiltInComposition(const std::string& utf8) {
    return utf8;
}

std::string Name(char32_t) {
    return {};
}

#endif

} // namespace

std::string CanonicalDecomposition(const std::string& utf8) {
    // Decompose and Compose are checked apart, so either may be installed alone.
    return installedForms.Decompose ? installedForms.Decompose(utf8) : BuiltInDecomposition(utf8);
}

std::string CanonicalComposition(const std::string& utf8) {
    return installedForms.Compose ? installedForms.Compose(utf8) : BuiltInComposition(utf8);
}

std::string CharacterName(char32_t codePoint) {
    const std::string name = Name(codePoint);
    // U+0303 gives "U+0303 COMBINING TILDE" with ICU, and "U+0303" alone without a name.
    return name.empty() ? Code(codePoint) : Code(codePoint) + " " + name;
}

// Installing empty forms brings back the built-in behaviour.
CanonicalForms InstallCanonicalForms(CanonicalForms forms) {
    const CanonicalForms before = installedForms;
    installedForms = forms;
    return before;
}

} // namespace tarnwick
