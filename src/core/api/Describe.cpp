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

bool AllClear(std::span<const Word> bits) {
    return std::all_of(bits.begin(), bits.end(), [](Word word) { return word == 0; });
}

int Count(std::span<const Word> bits) {
    int count = 0;
    for (const Word word : bits)
        count += std::popcount(word);
    return count;
}

// The values a class's members all have, gathered by the phones they pick
// out: the values of one group are interchangeable in a definition, and a
// shortest one never holds two of a group, as either would do alone. A
// redundant value joins the group of the value it repeats.
struct DefiningGroup {
    Bits phones;
    std::vector<int> values; // increasing
};

// The groups for `members`. A value every phone has is left out: it drops
// no phone, so no shortest definition of fewer than every phone holds it.
std::vector<DefiningGroup> DefiningGroups(const Calc& calc, std::span<const Word> members, const Bits& everyPhone) {
    std::vector<DefiningGroup> groups;
    for (int k = 1; k <= calc.NumValues(); ++k) {
        const std::vector<Word>& with = calc.PhonesWith(k);
        if (!Holds(with, members) || with == everyPhone)
            continue;
        const auto known = std::find_if(groups.begin(), groups.end(),
                                        [&](const DefiningGroup& group) { return group.phones == with; });
        if (known == groups.end())
            groups.push_back({with, {k}});
        else
            known->values.push_back(k);
    }
    return groups;
}

// Every set of at most `size` groups that picks out exactly `members`, each
// once, as group indices. A set picks them out when, for each phone outside
// the class, some group of it lacks that phone: the sets are the covers of
// those phones. Each step branches on the phone fewest groups lack, over the
// groups lacking it, and a later branch leaves out the groups of the earlier
// ones, so no set is met twice.
class DefinitionCovers {
public:
    DefinitionCovers(const std::vector<DefiningGroup>& groups, std::size_t phoneWords, int size)
        : groups_(groups), groupWords_(WordsFor(groups.size())), size_(size) {
        lacking_.assign(phoneWords * 64 * groupWords_, 0);
        for (std::size_t g = 0; g < groups.size(); ++g)
            for (std::size_t w = 0; w < phoneWords; ++w)
                for (Word lacks = ~groups[g].phones[w]; lacks != 0; lacks &= lacks - 1) {
                    const auto p = w * 64 + static_cast<std::size_t>(std::countr_zero(lacks));
                    SetBit({lacking_.data() + p * groupWords_, groupWords_}, g);
                }
    }

    std::vector<std::vector<int>> Find(const Bits& outside) {
        Bits allowed(groupWords_, 0);
        for (std::size_t g = 0; g < groups_.size(); ++g)
            SetBit(allowed, g);
        Extend(outside, allowed);
        return std::move(covers_);
    }

private:
    std::span<const Word> Lacking(std::size_t p) const { return {lacking_.data() + p * groupWords_, groupWords_}; }

    // `left`: the phones outside the class no chosen group lacks yet;
    // `allowed`: the groups this branch may still choose.
    void Extend(const Bits& left, Bits& allowed) {
        if (AllClear(left)) {
            covers_.push_back(chosen_);
            return;
        }
        const int room = size_ - static_cast<int>(chosen_.size());
        if (room == 0)
            return;
        // A phone no allowed group lacks ends the branch, and so do more
        // phones than there is room for that no one allowed group lacks
        // together, as each needs a group of its own.
        std::size_t rarest = 0;
        int rarestCount = 0;
        int apart = 0;
        Bits taken(groupWords_, 0);
        for (const std::size_t p : SetBits(left)) {
            const auto lacking = Lacking(p);
            int count = 0;
            bool meets = false;
            for (std::size_t w = 0; w < groupWords_; ++w) {
                count += std::popcount(lacking[w] & allowed[w]);
                meets = meets || (lacking[w] & allowed[w] & taken[w]) != 0;
            }
            if (count == 0)
                return;
            if (rarestCount == 0 || count < rarestCount) {
                rarest = p;
                rarestCount = count;
            }
            if (!meets) {
                ++apart;
                for (std::size_t w = 0; w < groupWords_; ++w)
                    taken[w] |= lacking[w] & allowed[w];
            }
        }
        if (apart > room)
            return;
        Bits options(groupWords_);
        for (std::size_t w = 0; w < groupWords_; ++w)
            options[w] = Lacking(rarest)[w] & allowed[w];
        Bits next(left.size());
        Bits nextAllowed;
        for (const std::size_t g : SetBits(options)) {
            // Taken now, and left out of the later branches.
            allowed[g / 64] &= ~(Word{1} << (g % 64));
            for (std::size_t w = 0; w < left.size(); ++w)
                next[w] = left[w] & groups_[g].phones[w];
            nextAllowed = allowed;
            chosen_.push_back(static_cast<int>(g));
            Extend(next, nextAllowed);
            chosen_.pop_back();
        }
    }

    const std::vector<DefiningGroup>& groups_;
    const std::size_t groupWords_;
    const int size_;
    std::vector<Word> lacking_; // per phone, groupWords_ each: the groups lacking it
    std::vector<int> chosen_;
    std::vector<std::vector<int>> covers_;
};

// A cover's definitions: one value of each group, in every way, but never
// both values of a feature (they pick out no phone, and the search never puts
// them together).
void AddDefinitions(const std::vector<DefiningGroup>& groups, const std::vector<int>& cover,
                    std::vector<std::vector<int>>& definitions) {
    std::vector<std::size_t> at(cover.size(), 0);
    std::vector<int> definition(cover.size());
    for (;;) {
        for (std::size_t i = 0; i < cover.size(); ++i)
            definition[i] = groups[static_cast<std::size_t>(cover[i])].values[at[i]];
        std::sort(definition.begin(), definition.end());
        const bool contradicts = std::adjacent_find(definition.begin(), definition.end(), [](int a, int b) {
                                     return FeatureOfValue(a) == FeatureOfValue(b);
                                 }) != definition.end();
        if (!contradicts)
            definitions.push_back(definition);
        std::size_t i = 0;
        for (; i < cover.size(); ++i) {
            if (++at[i] < groups[static_cast<std::size_t>(cover[i])].values.size())
                break;
            at[i] = 0;
        }
        if (i == cover.size())
            return;
    }
}

// Every set of feature values of the class's size that picks out exactly its
// phones. The search finds a set of phones first at its least size, so none
// is shorter, and the class's own values are among them.
DescribedClass Described(const Result& run, int c) {
    const Calc& calc = run.Search();
    DescribedClass described;
    described.number = c;
    const auto members = calc.Classes.Members(c);
    described.members = PhoneNumbers(members);
    Bits everyPhone(members.size(), 0);
    for (int p = 0; p < run.NumPhones(); ++p)
        SetBit(everyPhone, static_cast<std::size_t>(p));
    Bits outside(members.size());
    for (std::size_t w = 0; w < members.size(); ++w)
        outside[w] = everyPhone[w] & ~members[w];

    if (AllClear(outside)) {
        // Every phone: each value every phone has, alone.
        for (int k = 1; k <= calc.NumValues(); ++k)
            if (calc.PhonesWith(k) == everyPhone)
                described.definitions.push_back({k});
    } else {
        const std::vector<DefiningGroup> groups = DefiningGroups(calc, members, everyPhone);
        DefinitionCovers covers(groups, members.size(), calc.Classes.Size(c));
        for (const std::vector<int>& cover : covers.Find(outside))
            AddDefinitions(groups, cover, described.definitions);
    }
    std::sort(described.definitions.begin(), described.definitions.end());
    const auto own = calc.Classes.Values(c);
    const auto ownAt =
        std::find_if(described.definitions.begin(), described.definitions.end(), [&](const std::vector<int>& values) {
            return std::equal(values.begin(), values.end(), own.begin(), own.end());
        });
    if (ownAt != described.definitions.end())
        std::rotate(described.definitions.begin(), ownAt, ownAt + 1);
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
    description.smallest = Described(run, smallest);
    description.natural = Same(calc.Classes.Members(smallest), asked);
    for (const int p : description.smallest->members)
        if (!std::binary_search(description.phones.begin(), description.phones.end(), p))
            description.added.push_back(p);
    return description;
}

namespace {

std::string NamesOf(const Result& run, const std::vector<int>& phones, PhoneNaming naming) {
    std::string names;
    for (const int p : phones) {
        const PhoneName& name = run.phones[static_cast<std::size_t>(p - 1)];
        names += (names.empty() ? "" : " ") + (naming == PhoneNaming::Label ? name.label : name.symbol);
    }
    return names;
}

void AddDefinitions(const Result& run, const DescribedClass& described, std::vector<std::string>& lines) {
    for (const std::vector<int>& definition : described.definitions) {
        std::string line;
        for (const int k : definition)
            line += (line.empty() ? "" : " ") + run.valueNames[static_cast<std::size_t>(k - 1)];
        lines.push_back("[" + line + "]");
    }
}

} // namespace

std::vector<std::string> DescriptionLines(const Result& run, const PhoneSetDescription& description,
                                          PhoneNaming naming) {
    const std::string asked = NamesOf(run, description.phones, naming);
    const bool one = description.phones.size() == 1;
    std::vector<std::string> lines;
    if (description.natural && description.smallest) {
        const DescribedClass& described = *description.smallest;
        const std::string number = std::to_string(described.number);
        lines.push_back((asked.empty() ? std::string("No phone") : asked) +
                        (one ? " is a natural class by itself" : " form a natural class") + " (class " + number + ").");
        const std::size_t count = described.definitions.size();
        lines.push_back(count == 1 ? "Its shortest definition:"
                                   : "Its " + std::to_string(count) + " shortest definitions:");
        AddDefinitions(run, described, lines);
        return lines;
    }
    lines.push_back(asked + (one ? " is" : " are") + " not a natural class.");
    if (!description.smallest) {
        lines.push_back("No natural class holds them all.");
        return lines;
    }
    const DescribedClass& smallest = *description.smallest;
    lines.push_back("The smallest natural class holding them (class " + std::to_string(smallest.number) + ") is " +
                    NamesOf(run, smallest.members, naming) + "; it adds " + NamesOf(run, description.added, naming) +
                    ". Defined by:");
    AddDefinitions(run, smallest, lines);
    return lines;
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
