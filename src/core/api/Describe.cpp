#include "api/Describe.h"

#include "base/FileError.h"
#include "calc/SetBits.h"
#include "phonecodes/PhoneNames.h"
#include "text/TextCodec.h"
#include "text/Unicode.h"

#include <algorithm>
#include <bit>

namespace tarnwick {
namespace {

using Bits = std::vector<Word>;

std::string InventoryName(const Result& run) {
    return run.name.empty() ? "the inventory" : run.name;
}

FileError NotFound(const Result& run, const std::string& what) {
    return {ErrorKind::BadFileName, run.name, 0, "no " + what};
}

Bits PhoneBits(const Result& run, const std::vector<int>& phones) {
    Bits bits(WordsFor(static_cast<std::size_t>(run.NumPhones())), 0);
    for (const int p : phones) {
        if (p < 1 || p > run.NumPhones())
            throw NotFound(run, "phone " + std::to_string(p) + " in " + InventoryName(run) + ", which has " +
                                    std::to_string(run.NumPhones()));
        SetBit(bits, static_cast<std::size_t>(p - 1));
    }
    return bits;
}

std::vector<int> PhoneNumbers(std::span<const Word> bits) {
    std::vector<int> phones;
    for (const std::size_t p : SetBits(bits))
        phones.push_back(static_cast<int>(p) + 1);
    return phones;
}

bool Holds(std::span<const Word> set, std::span<const Word> subset) {
    for (std::size_t w = 0; w < set.size(); ++w)
        if ((subset[w] & ~set[w]) != 0)
            return false;
    return true;
}

bool Same(std::span<const Word> a, std::span<const Word> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

int Count(std::span<const Word> bits) {
    int count = 0;
    for (const Word word : bits)
        count += std::popcount(word);
    return count;
}

// A skippable's phones: its base class's with its added value's.
Bits SkippableMembers(const Calc& calc, int s) {
    Bits members = calc.PhonesWith(calc.Skippables.Added(s));
    if (const int base = calc.Skippables.Base(s); base != 0) {
        const auto baseMembers = calc.Classes.Members(base);
        for (std::size_t w = 0; w < members.size(); ++w)
            members[w] &= baseMembers[w];
    }
    return members;
}

int SkippableSize(const Calc& calc, int s) {
    const int base = calc.Skippables.Base(s);
    return base == 0 ? 1 : calc.Classes.Size(base) + 1;
}

// The class's values, then every skippable of its size with its phones. The
// search finds a set of phones first at its least size, so no definition of
// those phones is shorter than the class's own.
DescribedClass Described(const Calc& calc, int c) {
    DescribedClass described;
    described.number = c;
    described.members = PhoneNumbers(calc.Classes.Members(c));
    const auto values = calc.Classes.Values(c);
    described.definitions.emplace_back(values.begin(), values.end());
    const int size = calc.Classes.Size(c);
    for (int s = 1; s <= calc.NumSkippables(); ++s) {
        if (SkippableSize(calc, s) != size || !Same(SkippableMembers(calc, s), calc.Classes.Members(c)))
            continue;
        std::vector<int> definition = calc.Skippables.Values(s, calc.Classes);
        // A pair is met from both of its values, and may be kept as a skippable twice.
        if (std::find(described.definitions.begin(), described.definitions.end(), definition) ==
            described.definitions.end())
            described.definitions.push_back(std::move(definition));
    }
    return described;
}

} // namespace

PhoneSetDescription DescribePhones(const Result& run, const std::vector<int>& phones) {
    const Calc& calc = run.Search();
    const Bits asked = PhoneBits(run, phones);
    PhoneSetDescription description;
    description.phones = PhoneNumbers(asked);

    int smallest = 0;
    int smallestCount = 0;
    for (int c = 1; c <= calc.NumClasses(); ++c) {
        const auto members = calc.Classes.Members(c);
        if (!Holds(members, asked))
            continue;
        const int count = Count(members);
        if (smallest == 0 || count < smallestCount) {
            smallest = c;
            smallestCount = count;
        }
    }
    if (smallest == 0)
        return description;
    description.smallest = Described(calc, smallest);
    description.natural = Same(calc.Classes.Members(smallest), asked);
    for (const int p : description.smallest->members)
        if (!std::binary_search(description.phones.begin(), description.phones.end(), p))
            description.added.push_back(p);
    return description;
}

std::vector<int> PhonesPickedOut(const Result& run, const std::vector<int>& values) {
    const Calc& calc = run.Search();
    Bits picked(WordsFor(static_cast<std::size_t>(run.NumPhones())), 0);
    for (int p = 1; p <= run.NumPhones(); ++p)
        SetBit(picked, static_cast<std::size_t>(p - 1));
    for (const int k : values) {
        if (k < 1 || k > calc.NumValues())
            throw NotFound(run, "feature value " + std::to_string(k) + " in the chart, which has " +
                                    std::to_string(calc.NumValues()));
        const std::vector<Word>& with = calc.PhonesWith(k);
        for (std::size_t w = 0; w < picked.size(); ++w)
            picked[w] &= with[w];
    }
    return PhoneNumbers(picked);
}

std::vector<int> PhonesNamed(const Result& run, const std::vector<std::string>& names) {
    std::vector<std::string> symbols;
    std::vector<std::string> labels;
    for (const PhoneName& name : run.phones) {
        symbols.push_back(CanonicalComposition(name.symbol));
        labels.push_back(CanonicalComposition(name.label));
    }
    const auto matching = [](const std::vector<std::string>& known, const std::string& wanted) {
        std::vector<int> phones;
        for (std::size_t i = 0; i < known.size(); ++i)
            if (known[i] == wanted)
                phones.push_back(static_cast<int>(i) + 1);
        return phones;
    };
    std::vector<int> phones;
    for (const std::string& name : names) {
        const std::string wanted = CanonicalComposition(name);
        // The symbol as written comes first: a phone's label may be another phone's symbol.
        std::vector<int> named = matching(symbols, wanted);
        if (named.empty())
            named = matching(labels, wanted);
        if (named.empty())
            throw NotFound(run, "phone " + QuotedForMessage(name) + " in " + InventoryName(run));
        phones.insert(phones.end(), named.begin(), named.end());
    }
    return phones;
}

std::vector<int> ValuesNamed(const Result& run, const std::vector<std::string>& names) {
    const Calc& calc = run.Search();
    std::vector<int> values;
    for (const std::string& name : names) {
        std::string wanted = name;
        constexpr std::string_view kMinusSign = "\xE2\x88\x92";
        if (wanted.starts_with(kMinusSign))
            wanted.replace(0, kMinusSign.size(), "-");
        int found = 0;
        for (int k = 1; k <= calc.NumValues() && found == 0; ++k)
            if (calc.Value(k).Name == wanted)
                found = k;
        if (found == 0)
            throw NotFound(run, "feature value " + QuotedForMessage(name) + " in the chart");
        values.push_back(found);
    }
    return values;
}

} // namespace tarnwick
