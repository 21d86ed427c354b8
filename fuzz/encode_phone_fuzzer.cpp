// Any symbol against small tables: exactly the unusable ones are reported, and
// a usable code parses back, names only known segments and diacritics, and
// labels the phone by its base.
#include "api/UnattendedPerson.h"
#include "phonecodes/EncodePhone.h"
#include "phonecodes/PhoneLabel.h"
#include "text/TextCodec.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    using namespace tarnwick;
    // Built once for all inputs; names and diacritics start at index 1, with index 0 holding an
    // empty placeholder.
    static const Tables tables = [] {
        Tables t;
        t.SegmentNames = {"", "t", "th", "s", "t", "\xC9\x99"};
        t.Diacritics = {DiacriticRec{}, DiacriticRec{"", ":", "subscript", {}, {}},
                        DiacriticRec{"", "h", "subscript", {}, {}}, DiacriticRec{"", "\xCC\x83", "", {}, {}}};
        return t;
    }();
    const std::string symbol = DecodeText(std::string(reinterpret_cast<const char*>(data), size));
    UnattendedPerson person;
    const Encoding encoding = EncodePhone(tables, symbol, person);
    const bool usable = EncodeSymbol(tables, symbol).Problem == SymbolProblem::None;
    // EncodePhone must report the symbol to person exactly once when EncodeSymbol finds a problem
    // and never otherwise, and the two must agree on whether it is usable.
    if (person.Unusable().size() != (usable ? 0u : 1u) || (encoding.Problem == SymbolProblem::None) != usable)
        std::abort();
    if (!usable)
        return 0;
    // Slot 0 takes the segment number, and the rest are one slot per diacritic.
    PhoneCode parsed(static_cast<std::size_t>(tables.NumDiacritics()) + 1);
    ParsePhoneCode(parsed, encoding.CodeText);
    // Segment numbers are 1-based, up to NumSegments; diacritic slots may hold 0 up to
    // NumDiacritics.
    if (parsed[0] < 1 || parsed[0] > tables.NumSegments())
        std::abort();
    for (std::size_t d = 1; d < parsed.size(); ++d)
        if (parsed[d] < 0 || parsed[d] > tables.NumDiacritics())
            std::abort();
    // The label must begin with the name of the base segment.
    if (!PhoneLabel(tables, parsed).starts_with(tables.SegmentNames[static_cast<std::size_t>(parsed[0])]))
        std::abort();
    return 0;
}
