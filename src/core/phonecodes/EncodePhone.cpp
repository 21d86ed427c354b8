#include "phonecodes/EncodePhone.h"

#include "phonecodes/SymbolHints.h"
#include "text/TextCodec.h"
#include "text/Unicode.h"

#include <charconv>
#include <stdexcept>

namespace tarnwick {
namespace {

// Index of the first segment whose symbol equals text, or 0.
int FindSegment(const Tables& tables, std::string_view text) {
    for (int s = 1; s <= tables.NumSegments(); ++s)
        if (tables.SegmentName(s) == text)
            return s;
    return 0;
}

// Index of the first diacritic whose symbol is exactly this one character, or 0.
int FindDiacritic(const Tables& tables, const std::string& character) {
    for (int d = 1; d <= tables.NumDiacritics(); ++d)
        if (tables.Diacritic(d).Symbol == character)
            return d;
    return 0;
}

int ParseSlot(std::string_view field) {
    int value = 0;
    const char* first = field.data();
    const char* last = field.data() + field.size();
    if (!field.empty() && field.front() == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    if (field.empty() || error != std::errc() || end != last)
        throw std::invalid_argument("phone code field '" + std::string(field) + "' is no number");
    return value;
}

Encoding Unusable(SymbolProblem problem, char32_t offending = 0) {
    return {"0", problem, offending};
}

Encoding EncodeAsWritten(const Tables& tables, const std::string& symbol);

} // namespace

// A symbol that encodes as written keeps that code, so files that work keep
// their outputs; one that doesn't may be another spelling of the same text
// (a keyboard's precomposed ã for the table's a + U+0303), so its canonical
// forms are tried next. A failure reports what was wrong with it as written.
Encoding EncodeSymbol(const Tables& tables, const std::string& symbol) {
    Encoding asWritten = EncodeAsWritten(tables, symbol);
    if (asWritten.Problem == SymbolProblem::None || asWritten.Problem == SymbolProblem::Empty)
        return asWritten;
    for (const std::string& other : {CanonicalDecomposition(symbol), CanonicalComposition(symbol)}) {
        if (other == symbol)
            continue;
        Encoding encoding = EncodeAsWritten(tables, other);
        if (encoding.Problem == SymbolProblem::None)
            return encoding;
    }
    return asWritten;
}

namespace {

Encoding EncodeAsWritten(const Tables& tables, const std::string& symbol) {
    const std::u32string characters = CodePoints(symbol);
    // Byte offset of each character boundary, so prefixes can be compared as UTF-8.
    std::vector<std::size_t> offsets{0};
    for (const char32_t c : characters)
        offsets.push_back(offsets.back() + ToUtf8(c).size());

    int base = 0;
    std::size_t prefix = 0;
    for (std::size_t length = characters.size(); length >= 1 && base == 0; --length) {
        base = FindSegment(tables, std::string_view(symbol).substr(0, offsets[length]));
        prefix = length;
    }

    std::string text;
    std::size_t marks = 0;
    if (base == 0) {
        if (!characters.empty())
            return Unusable(SymbolProblem::NoBase);
    } else {
        text = std::to_string(base);
        for (std::size_t i = prefix; i < characters.size(); ++i) {
            const int d = FindDiacritic(tables, ToUtf8(characters[i]));
            if (d == 0)
                return Unusable(SymbolProblem::NotDiacritic, characters[i]);
            text += "," + std::to_string(d);
        }
        marks = characters.size() - prefix;
        if (marks > static_cast<std::size_t>(tables.NumDiacritics()))
            return Unusable(SymbolProblem::TooManyDiacritics);
    }
    for (std::size_t slot = marks; slot < static_cast<std::size_t>(tables.NumDiacritics()); ++slot)
        text += ",0";
    return {text, characters.empty() ? SymbolProblem::Empty : SymbolProblem::None, 0};
}

} // namespace

Encoding EncodePhone(const Tables& tables, const std::string& symbol, Person& person, const SourcePlace& place,
                     std::span<const std::string_view> reserved) {
    Encoding encoding = EncodeSymbol(tables, symbol);
    if (encoding.Problem != SymbolProblem::None)
        ReportUnusableSymbol(symbol, person, UnusableReason(tables, symbol, encoding, reserved), place);
    return encoding;
}

std::string UnusableSymbolExplanation() {
    return "This symbol can't be used\r\n"
           "Either the base symbol or one or more diacritics has not been defined.\r\n"
           "Students: Please alert your instructor.\r\n"
           "Instructors: Please correct the files features.txt and/or diacritics.txt";
}

void ReportUnusableSymbol(const std::string& symbol, Person& person, const std::string& reason,
                          const SourcePlace& place) {
    person.SetPointer(Pointer::Default);
    person.ShowErrorWindow({symbol, UnusableSymbolExplanation(), reason, place});
    // The hourglass, not the pointer from before the window: the inventory
    // load goes on once the window is closed.
    person.SetPointer(Pointer::Hourglass);
}

std::string ProblemText(SymbolProblem problem, char32_t offending) {
    switch (problem) {
    case SymbolProblem::None:
        return {};
    case SymbolProblem::Empty:
        return "empty symbol (a blank line or an empty field)";
    case SymbolProblem::NoBase:
        return "no base segment";
    case SymbolProblem::NotDiacritic:
        return "character " + CharacterName(offending) + " is no diacritic";
    case SymbolProblem::TooManyDiacritics:
        return "more diacritics than the table has slots";
    }
    return {};
}

void ParsePhoneCode(PhoneCode& code, const std::string& codeText) {
    if (code.empty())
        throw std::invalid_argument("a phone code needs at least one slot");
    std::size_t start = 0;
    const std::size_t last = code.size() - 1;
    for (std::size_t slot = 0; slot < last; ++slot) {
        const std::size_t comma = codeText.find(',', start);
        if (comma == std::string::npos)
            throw std::invalid_argument("phone code '" + codeText + "' has too few fields");
        code[slot] = ParseSlot(std::string_view(codeText).substr(start, comma - start));
        start = comma + 1;
    }
    code[last] = ParseSlot(std::string_view(codeText).substr(start));
}

} // namespace tarnwick
