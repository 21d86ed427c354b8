#include "phonecodes/SymbolHints.h"

#include "phonecodes/EncodePhone.h"
#include "text/TextCodec.h"
#include "text/Unicode.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace tarnwick {
namespace {

// Characters typed for IPA ones they look like.
constexpr std::array<std::pair<char32_t, char32_t>, 7> kLookAlikes = {{
    {U'\'', U'\u02BC'},     // apostrophe for the ejective mark
    {U'\u2019', U'\u02BC'}, // right single quotation mark, as word processors type it
    {U':', U'\u02D0'},      // colon for the length mark
    {U'g', U'\u0261'},      // ASCII g for the IPA script g
    {U'\u035C', U'\u0361'}, // the tie below for the tie above
    {U'?', U'\u0294'},      // question mark for the glottal stop
    {U'\u02C0', U'\u02BC'}, // the glottal stop letter used as an ejective mark
}};

bool Usable(const Tables& tables, const std::string& symbol) {
    return EncodeSymbol(tables, symbol).Problem == SymbolProblem::None;
}

std::string LookAlikeHint(const Tables& tables, const std::u32string& characters) {
    for (const auto& [typed, meant] : kLookAlikes) {
        if (characters.find(typed) == std::u32string::npos)
            continue;
        std::u32string fixed = characters;
        for (char32_t& c : fixed)
            if (c == typed)
                c = meant;
        const std::string written = ToUtf8(fixed);
        if (Usable(tables, written))
            return "write '" + written + "': " + CharacterName(typed) + " looks like " + CharacterName(meant);
    }
    return {};
}

std::string DecompositionHint(const Tables& tables, const std::u32string& characters) {
    for (const char32_t c : characters) {
        const std::string decomposed = CanonicalDecomposition(ToUtf8(c));
        if (CharacterCount(decomposed) < 2)
            continue;
        std::string parts;
        for (const char32_t part : CodePoints(decomposed))
            parts += (parts.empty() ? "" : " + ") + CharacterName(part);
        const Encoding spelled = EncodeSymbol(tables, CanonicalDecomposition(ToUtf8(characters)));
        return CharacterName(c) + " is " + parts + ", and the tables lack that spelling too (" +
               ProblemText(spelled.Problem, spelled.Offending) + ")";
    }
    return {};
}

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

std::string SymbolHint(const Tables& tables, const std::string& symbol, std::span<const std::string_view> reserved) {
    for (const std::string_view word : reserved)
        if (symbol != word && SameLetters(symbol, word))
            return "write the marker as " + std::string(word) + ": letter case counts";
    const std::u32string characters = CodePoints(symbol);
    if (std::string hint = LookAlikeHint(tables, characters); !hint.empty())
        return hint;
    return DecompositionHint(tables, characters);
}

std::string UnusableReason(const Tables& tables, const std::string& symbol, const Encoding& encoding,
                           std::span<const std::string_view> reserved) {
    const std::string hint = SymbolHint(tables, symbol, reserved);
    const std::string problem = ProblemText(encoding.Problem, encoding.Offending);
    return hint.empty() ? problem : problem + "; " + hint;
}

} // namespace tarnwick
