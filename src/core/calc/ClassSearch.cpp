#include "calc/ClassSearch.h"

#include "FileError.h"
#include "calc/ClassReport.h"
#include "calc/HashIndex.h"
#include "calc/SetBits.h"
#include "phonecodes/PhoneLabel.h"

#include <algorithm>
#include <random>

namespace tarnwick {
namespace {

// Everything one search needs besides the state it fills.
class Search {
public:
    Search(const Tables& tables, Calc& calc, TextSink* report, const SearchControl& control)
        : tables_(tables), calc_(calc), report_(report), control_(control), numSpecs_(2 * tables.NumFeatures()),
          phoneWords_(WordsFor(static_cast<std::size_t>(tables.NumPhones()))), extension_(phoneWords_),
          specHashes_(static_cast<std::size_t>(numSpecs_) + 1) {
        if (report_ != nullptr)
            labels_ = PhoneLabels(tables);
        // Each feature value gets a random 64-bit key; a set's hash is the XOR of
        // its keys, so adding one value to a class is one XOR.
        std::mt19937_64 random(0x5EEDu);
        for (auto& key : specHashes_)
            key = random();
    }

    void Run();

private:
    void WriteLine(const std::string& line) {
        if (report_ != nullptr)
            report_->WriteLine(line);
    }
    void FindSingletons();
    void WriteRedundantSpecs();
    void RunPass(int n);
    bool IsKnownValueSet(std::uint64_t hash, std::span<const int> spec) const;
    void AddClass(std::span<const int> spec, std::span<const Word> members, std::uint64_t specHash);
    void ReportClass(std::span<const int> spec, std::span<const Word> members);
    void CheckLimits();

    const Tables& tables_;
    Calc& calc_;
    TextSink* report_;
    const SearchControl& control_;
    const int numSpecs_;
    const std::size_t phoneWords_;
    std::vector<std::string> labels_;
    std::vector<Word> extension_;
    std::vector<std::uint64_t> specHashes_;
    std::vector<std::uint64_t> classSpecHash_{0}; // per class, slot 0 unused
    HashIndex byMembers_;                         // every class, by its phones
    HashIndex passSpecs_;                         // classes of the size in hand, by their values
    std::size_t candidates_ = 0;                  // for the cancel check
};

void Search::Run() {
    if (numSpecs_ == 0) { // no feature: no class at all
        WriteLine(kRedundancyHeadLine);
        WriteLine(ClassCountLine(0));
        WriteLine(SkippableCountLine(0));
        return;
    }
    FindSingletons();
    WriteRedundantSpecs();
    if (control_.progress)
        control_.progress(1, calc_.NumClasses());
    CheckLimits();
    for (int n = 2; n <= numSpecs_; ++n) {
        RunPass(n);
        if (control_.progress)
            control_.progress(n, calc_.NumClasses());
        CheckLimits(); // small passes may not reach the periodic check
        if (calc_.SizeCount(n) == 0)
            break;
    }
    WriteLine(ClassCountLine(calc_.NumClasses()));
    WriteLine(SkippableCountLine(calc_.NumSkippables()));
}

// Value 1 (+ of the first feature) is always a class; a later one is redundant when a lower one
// has the same phones, a class of size 1 otherwise.
void Search::FindSingletons() {
    HashIndex byColumn;
    for (int k = 1; k <= numSpecs_; ++k) {
        const std::vector<Word>& column = calc_.PhonesWith(k);
        const std::uint64_t hash = HashWords(column);
        const bool repeated = byColumn.Find(hash, [&](int m) { return calc_.PhonesWith(m) == column; }) != 0;
        const int spec[] = {k};
        if (repeated) {
            calc_.Value(k).Redundant = true;
            calc_.Skippables.Add(spec);
            continue;
        }
        byColumn.Insert(hash, k);
        AddClass(spec, column, specHashes_[static_cast<std::size_t>(k)]);
    }
}

void Search::WriteRedundantSpecs() {
    WriteLine(kRedundancyHeadLine);
    for (int s = 1; s <= calc_.NumSkippables(); ++s)
        WriteLine(calc_.Value(calc_.Skippables.Values(s)[0]).Name);
}

bool Search::IsKnownValueSet(std::uint64_t hash, std::span<const int> spec) const {
    return passSpecs_.Find(hash, [&](int c) {
        const auto known = calc_.Classes.Values(c);
        return std::equal(known.begin(), known.end(), spec.begin(), spec.end());
    }) != 0;
}

void Search::RunPass(int n) {
    passSpecs_.Clear();
    const int first = calc_.Classes.FirstOfSize(n - 1);
    const int last = calc_.Classes.LastOfSize(n - 1);
    std::vector<int> candidate(static_cast<std::size_t>(n));
    for (int k = 1; k <= numSpecs_; ++k) {
        if (calc_.Value(k).Redundant)
            continue;
        const int feature = FeatureOfValue(k);
        const std::vector<Word>& row = calc_.PhonesWith(k);
        for (int c = first; c <= last; ++c) {
            const auto spec = calc_.Classes.Values(c);
            // The class holds k or its partner: a class holds one value per feature at most.
            if (std::any_of(spec.begin(), spec.end(), [&](int l) { return FeatureOfValue(l) == feature; }))
                continue;
            const auto at = std::upper_bound(spec.begin(), spec.end(), k);
            const auto tail = std::copy(spec.begin(), at, candidate.begin());
            *tail = k;
            std::copy(at, spec.end(), tail + 1);
            const std::uint64_t hash =
                classSpecHash_[static_cast<std::size_t>(c)] ^ specHashes_[static_cast<std::size_t>(k)];
            if (IsKnownValueSet(hash, candidate))
                continue;
            // No skippable lies inside class c itself: one recorded before c was
            // found would have kept c out (or, at size 2, differs from c), and
            // a later one of c's size with c's set meets c first. So only
            // skippables holding k can lie inside the candidate.
            if (n > 2 && calc_.Skippables.AnySubsetOf(candidate, k))
                continue;
            const auto members = calc_.Classes.Members(c);
            for (std::size_t w = 0; w < phoneWords_; ++w)
                extension_[w] = members[w] & row[w];
            const bool repeated = byMembers_.Find(HashWords(extension_), [&](int known) {
                const auto other = calc_.Classes.Members(known);
                return std::equal(other.begin(), other.end(), extension_.begin());
            }) != 0;
            if (repeated) {
                calc_.Skippables.Add(candidate);
            } else {
                AddClass(candidate, extension_, hash);
                passSpecs_.Insert(hash, calc_.NumClasses());
            }
            if (++candidates_ % 4096 == 0)
                CheckLimits();
        }
    }
}

void Search::AddClass(std::span<const int> spec, std::span<const Word> members, std::uint64_t specHash) {
    if (static_cast<std::size_t>(calc_.NumClasses()) >= control_.maxClasses)
        throw FileError(ErrOutOfMemory, control_.inventoryName, 0,
                        "the search found more than " + std::to_string(control_.maxClasses) +
                            " natural classes and stopped; allow more classes to go on");
    ReportClass(spec, members);
    calc_.Classes.Add(spec, members);
    classSpecHash_.push_back(specHash);
    byMembers_.Insert(HashWords(members), calc_.NumClasses());
}

void Search::ReportClass(std::span<const int> spec, std::span<const Word> members) {
    if (report_ == nullptr)
        return;
    if (spec.size() == 1) {
        WriteLine(SingletonHeadLine(calc_.Value(spec[0]).Name));
    } else {
        std::vector<const std::string*> names;
        for (const int k : spec)
            names.push_back(&calc_.Value(k).Name);
        WriteLine(ClassHeadLine(static_cast<int>(spec.size()), names));
    }
    std::string line;
    for (const std::size_t p : SetBits(members))
        AppendMemberLabel(line, labels_[p]);
    WriteLine(line);
}

void Search::CheckLimits() {
    if (control_.cancel != nullptr && control_.cancel->load(std::memory_order_relaxed))
        throw FileError(ErrUserInterrupt, control_.inventoryName, 0, "the calculation was interrupted");
}

} // namespace

void FindNaturalClasses(const Tables& tables, Calc& calc, TextSink* report, const SearchControl& control) {
    Search(tables, calc, report, control).Run();
}

} // namespace tarnwick
