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

using LookAlike = std::pair<char32_t, char32_t>; // typed, meant

// Characters typed for IPA ones they look like.
constexpr std::array<LookAlike, 7> kLookAlikes = {{
    {U'\'', U'\u02BC'},     // apostrophe for the ejective mark
    {U'\u2019', U'\u02BC'}, // right single quotation mark, as word processors type it
    {U':', U'\u02D0'},      // colon for the length mark
    {U'g', U'\u0261'},      // ASCII g for the IPA script g
    {U'\u035C', U'\u0361'}, // the tie below for the tie above
    {U'?', U'\u0294'},      // question mark for the glottal stop
    {U'\u02C0', U'\u02BC'}, // the glottal stop letter used as an ejective mark
}};

// Characters typed for those the value tokens are written with, as word
// processors and other keyboards type them.
constexpr std::array<LookAlike, 9> kValueLookAlikes = {{
    {U'\u2212', U'-'}, // minus sign
    {U'\u2013', U'-'}, // en dash
    {U'\u2014', U'-'}, // em dash
    {U'\u2010', U'-'}, // hyphen
    {U'\u2011', U'-'}, // non-breaking hyphen
    {U'\uFF0D', U'-'}, // fullwidth hyphen-minus
    {U'\uFF0B', U'+'}, // fullwidth plus sign
    {U'\uFF10', U'0'}, // fullwidth digit zero
    {U'O', U'0'},      // the capital letter for the digit
}};

bool Usable(const Tables& tables, const std::string& symbol) {
    return EncodeSymbol(tables, symbol).Problem == SymbolProblem::None;
}

// The first look-alike whose replacement makes the text usable: "write 'kʼ':
// U+0027 APOSTROPHE looks like U+02BC MODIFIER LETTER APOSTROPHE".
std::string LookAlikeHint(const std::u32string& characters, std::span<const LookAlike> lookAlikes,
                          const std::function<bool(const std::string&)>& usable) {
    for (const auto& [typed, meant] : lookAlikes) {
        if (characters.find(typed) == std::u32string::npos)
            continue;
        std::u32string fixed = characters;
        for (char32_t& c : fixed)
            if (c == typed)
                c = meant;
        const std::string written = ToUtf8(fixed);
        if (usable(written))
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
    const auto usable = [&tables](const std::string& written) { return Usable(tables, written); };
    if (std::string hint = LookAlikeHint(characters, kLookAlikes, usable); !hint.empty())
        return hint;
    return DecompositionHint(tables, characters);
}

std::string UnusableReason(const Tables& tables, const std::string& symbol, const Encoding& encoding,
                           std::span<const std::string_view> reserved) {
    const std::string hint = SymbolHint(tables, symbol, reserved);
    std::string problem = ProblemText(encoding.Problem, encoding.Offending);
    // As after importing a chart: every mark is refused, and the table is why.
    if (encoding.Problem == SymbolProblem::NotDiacritic && tables.NumDiacritics() == 0)
        problem += "; the diacritic table " + (tables.DiacriticsFile.empty() ? "" : tables.DiacriticsFile + " ") +
                   "defines no diacritics";
    return hint.empty() ? problem : problem + "; " + hint;
}

std::string ValueHint(const std::string& field, const std::function<bool(const std::string&)>& stores) {
    return LookAlikeHint(CodePoints(field), kValueLookAlikes, stores);
}

} // namespace tarnwick
