#include "calc/ClassSearch.h"

#include "base/FileError.h"
#include "calc/ClassReport.h"
#include "calc/HashIndex.h"
#include "text/ShortestDecimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <ios>
#include <locale>
#include <random>
#include <sstream>

namespace tarnwick {
namespace {

// Everything one search needs besides the state it fills.
class Search {
public:
    Search(const Tables& tables, Calc& calc, const SearchControl& control)
        : calc_(calc), control_(control), numValues_(2 * tables.NumFeatures()),
          phoneWords_(WordsFor(static_cast<std::size_t>(tables.NumPhones()))),
          valueWords_(WordsFor(static_cast<std::size_t>(numValues_))), extensions_(64 * phoneWords_),
          valueHashes_(static_cast<std::size_t>(numValues_) + 1) {
        // Each feature value gets a random 64-bit key; a set's hash is the XOR of
        // its keys, so the set with one value more or less is one XOR away.
        std::mt19937_64 random(0x5EEDu);
        for (auto& key : valueHashes_)
            key = random();
    }

    void Run();

private:
    void FindSingletons();
    void RunPass(int n);
    void BlockValues(int n);
    void RunRow(int n, int k, int tail);
    void TryCandidate(int n, int k, int c, std::span<const Word> extension, std::uint64_t extensionHash);
    void FindExtension(int k, int c, Word* extension) const;
    void CompleteFound(int n);
    void IndexParents(int n);
    std::uint64_t ValueSetHash(std::span<const int> values) const;
    int ParentWithout(std::span<const int> set, std::uint64_t hash, int left) const;
    void Block(int k, int c) { SetBit(blocked_, static_cast<std::size_t>(k) * parentWords_ * 64 + ParentIndex(c)); }
    std::size_t ParentIndex(int c) const { return static_cast<std::size_t>(c - firstParent_); }
    static std::span<Word> Marks(std::vector<Word>& marks, std::size_t index, std::size_t words) {
        return {marks.data() + index * words, words};
    }
    void AddClass(std::span<const int> values, std::span<const Word> members, std::uint64_t membersHash);
    std::string TooManyClasses() const;
    void CheckLimits();

    Calc& calc_;
    const SearchControl& control_;
    const int numValues_;
    const std::size_t phoneWords_;
    const std::size_t valueWords_; // a set of values as bits: value k is bit k - 1
    std::vector<Word> extensions_; // of up to 64 candidates of a row, phoneWords_ each
    std::vector<int> candidate_;
    std::vector<std::uint64_t> valueHashes_;
    HashIndex byMembers_; // every class, by its phones
    // The classes pass n extends, size n - 1, from firstParent_ on.
    int firstParent_ = 1;
    std::size_t parentWords_ = 0; // words of one row of blocked_
    // Per parent (valueWords_ words): bit k - 1, for k below the parent's
    // lowest value, when the parent with k added holds a skippable's set.
    std::vector<Word> parentMarks_;
    std::vector<Word> foundMarks_; // the same for the classes of size n, once pass n is over
    HashIndex parentIndex_;        // the parents by the hash of their values, while needed
    // Row k (parentWords_ words) has a parent's bit when the parent with k
    // added is no candidate: it holds k's feature, holds a skippable's set,
    // or (at size 2) is a class already.
    std::vector<Word> blocked_;
    std::size_t candidates_ = 0; // for the cancel check
};

void Search::Run() {
    if (numValues_ == 0) // no feature: no class at all
        return;
    FindSingletons();
    if (control_.progress)
        control_.progress(1, calc_.NumClasses());
    CheckLimits();
    for (int n = 2; n <= numValues_; ++n) {
        RunPass(n);
        if (control_.progress)
            control_.progress(n, calc_.NumClasses());
        CheckLimits(); // small passes may not reach the periodic check
        if (calc_.SizeCount(n) == 0)
            break;
    }
}

// Value 1 (+ of the first feature) is always a class; a later one is redundant when a lower one
// has the same phones, a class of size 1 otherwise.
void Search::FindSingletons() {
    HashIndex byColumn;
    for (int k = 1; k <= numValues_; ++k) {
        const std::vector<Word>& column = calc_.PhonesWith(k);
        const std::uint64_t hash = HashWords(column);
        const bool repeated = byColumn.Find(hash, [&](int m) { return calc_.PhonesWith(m) == column; }) != 0;
        if (repeated) {
            calc_.Value(k).Redundant = true;
            calc_.Skippables.Add(0, k);
            continue;
        }
        byColumn.Insert(hash, k);
        const int values[] = {k};
        AddClass(values, column, hash);
    }
    foundMarks_.assign(static_cast<std::size_t>(calc_.SizeCount(1)) * valueWords_, 0);
}

// Every subset of a class is a class, and so is every proper subset of a
// skippable: a subset met as a skippable, or holding one, would have kept the
// larger set out. So a set that becomes a class or a skippable at size n is
// met from each of its n subsets one value smaller, with the value left out
// added, first from the one without its lowest value, and every later
// meeting finds it known. Above size 2 only first meetings, k below the
// parent's values, are tried; a set holding an older skippable is dropped at
// every meeting anyway. A skippable inside the parent plus k then holds k,
// its lowest value (none lies inside the parent, a class), and without k it
// is a class inside the parent. So each skippable marks its lowest value at
// the class it is without it, and a class carries the marks of the classes
// inside it: whether the parent plus k holds a skippable is one bit.
void Search::RunPass(int n) {
    parentMarks_ = std::move(foundMarks_);
    foundMarks_ = {};
    firstParent_ = calc_.Classes.FirstOfSize(n - 1);
    const int count = calc_.SizeCount(n - 1);
    parentWords_ = WordsFor(static_cast<std::size_t>(count));
    BlockValues(n);
    if (n == 2) // a new pair blocks its other meeting, found through its value alone
        IndexParents(n);
    // The classes of a size come in the order of their lowest values, the k
    // that made them: those above k are a tail of the parents.
    int tail = 0;
    for (int k = 1; k <= numValues_; ++k) {
        if (calc_.Value(k).Redundant)
            continue;
        if (n > 2)
            while (tail < count && calc_.Classes.Values(firstParent_ + tail)[0] <= k)
                ++tail;
        RunRow(n, k, tail);
    }
    CompleteFound(n);
}

// A parent takes no value of a feature it holds, and above size 2 no value
// that makes a set holding a skippable.
void Search::BlockValues(int n) {
    blocked_.assign(static_cast<std::size_t>(numValues_ + 1) * parentWords_, 0);
    const int count = calc_.SizeCount(n - 1);
    for (int i = 0; i < count; ++i) {
        const int c = firstParent_ + i;
        for (const int v : calc_.Classes.Values(c)) {
            const int partner = v % 2 == 1 ? v + 1 : v - 1;
            Block(v, c);
            Block(partner, c);
        }
        if (n < 3)
            continue;
        const std::span<const Word> marks = Marks(parentMarks_, static_cast<std::size_t>(i), valueWords_);
        for (std::size_t w = 0; w < valueWords_; ++w)
            for (Word bits = marks[w]; bits != 0; bits &= bits - 1)
                Block(static_cast<int>(w * 64) + std::countr_zero(bits) + 1, c);
    }
    // Past the last parent every row is blocked.
    if (const int tail = count % 64; tail != 0)
        for (int k = 0; k <= numValues_; ++k)
            blocked_[static_cast<std::size_t>(k + 1) * parentWords_ - 1] |= ~Word{0} << tail;
}

// Parents from `tail` on with k added, in order. A class found now never
// blocks a parent in row k, so a word of the row is read once. Its parents'
// extensions are looked up ahead, the slots and then the classes they point
// to, all far apart in memory: their loads then overlap.
void Search::RunRow(int n, int k, int tail) {
    const Word* row = blocked_.data() + static_cast<std::size_t>(k) * parentWords_;
    std::array<int, 64> parents;
    std::array<std::uint64_t, 64> hashes;
    for (auto w = static_cast<std::size_t>(tail / 64); w < parentWords_; ++w) {
        Word open = ~row[w];
        if (w == static_cast<std::size_t>(tail / 64))
            open &= ~Word{0} << (tail % 64);
        std::size_t count = 0;
        for (; open != 0; open &= open - 1, ++count) {
            parents[count] = firstParent_ + static_cast<int>(w * 64) + std::countr_zero(open);
            Word* extension = extensions_.data() + count * phoneWords_;
            FindExtension(k, parents[count], extension);
            hashes[count] = HashWords({extension, phoneWords_});
            byMembers_.Prefetch(hashes[count]);
        }
        for (std::size_t i = 0; i < count; ++i)
            if (const int known = byMembers_.Candidate(hashes[i]); known != 0)
                __builtin_prefetch(calc_.Classes.Members(known).data());
        for (std::size_t i = 0; i < count; ++i) {
            TryCandidate(n, k, parents[i], {extensions_.data() + i * phoneWords_, phoneWords_}, hashes[i]);
            if (++candidates_ % 4096 == 0)
                CheckLimits();
        }
    }
}

// The phones of parent c with k added.
void Search::FindExtension(int k, int c, Word* extension) const {
    const auto members = calc_.Classes.Members(c);
    const std::vector<Word>& row = calc_.PhonesWith(k);
    for (std::size_t w = 0; w < phoneWords_; ++w)
        extension[w] = members[w] & row[w];
}

// Parent c with value k added, not blocked: a new class, or a skippable when
// its phones are those of a known class. At size 2 a pair met again is tried
// again unless it became a class.
void Search::TryCandidate(int n, int k, int c, std::span<const Word> extension, std::uint64_t extensionHash) {
    const bool repeated = byMembers_.Find(extensionHash, [&](int known) {
        const auto other = calc_.Classes.Members(known);
        for (std::size_t w = 0; w < phoneWords_; ++w)
            if (other[w] != extension[w])
                return false;
        return true;
    }) != 0;
    const auto values = calc_.Classes.Values(c);
    if (repeated) {
        calc_.Skippables.Add(c, k);
        if (k < values[0]) // a pair met again has marked its lowest value already
            SetBit(Marks(parentMarks_, ParentIndex(c), valueWords_), static_cast<std::size_t>(k - 1));
        return;
    }
    candidate_.resize(static_cast<std::size_t>(n));
    const auto at = std::upper_bound(values.begin(), values.end(), k);
    const auto tail = std::copy(values.begin(), at, candidate_.begin());
    *tail = k;
    std::copy(at, values.end(), tail + 1);
    AddClass(candidate_, extension, extensionHash);
    // At size 2 the pair, met again from its other value, is known.
    if (n == 2) {
        const int other = candidate_[1];
        Block(other, ParentWithout(candidate_, ValueSetHash(candidate_), other));
    }
}

// The classes of size n, once pass n is over and their subsets' marks are
// complete: each takes the marks of its subsets one value smaller. The
// subsets of a class a few places on are looked up meanwhile, so that their
// loads overlap.
void Search::CompleteFound(int n) {
    if (n > 2)
        IndexParents(n);
    const int first = calc_.Classes.FirstOfSize(n);
    const int count = calc_.SizeCount(n);
    foundMarks_.assign(static_cast<std::size_t>(count) * valueWords_, 0);
    const auto prefetch = [&](int c) {
        const auto values = calc_.Classes.Values(c);
        const std::uint64_t hash = ValueSetHash(values);
        for (const int x : values)
            parentIndex_.Prefetch(hash ^ valueHashes_[static_cast<std::size_t>(x)]);
    };
    constexpr int kAhead = 8;
    for (int i = 0; i < std::min(kAhead, count); ++i)
        prefetch(first + i);
    for (int i = 0; i < count; ++i) {
        if (i + kAhead < count)
            prefetch(first + i + kAhead);
        const auto values = calc_.Classes.Values(first + i);
        const std::uint64_t hash = ValueSetHash(values);
        const std::span<Word> marks = Marks(foundMarks_, static_cast<std::size_t>(i), valueWords_);
        for (const int x : values) {
            const std::span<const Word> inner =
                Marks(parentMarks_, ParentIndex(ParentWithout(values, hash, x)), valueWords_);
            for (std::size_t w = 0; w < valueWords_; ++w)
                marks[w] |= inner[w];
        }
    }
    parentIndex_ = {};
}

// The parents by the hash of their values; the slots of a few parents ahead
// load while one is inserted.
void Search::IndexParents(int n) {
    const int count = calc_.SizeCount(n - 1);
    parentIndex_.Reserve(static_cast<std::size_t>(count));
    const auto hashOf = [&](int i) { return ValueSetHash(calc_.Classes.Values(firstParent_ + i)); };
    constexpr int kAhead = 8;
    for (int i = 0; i < std::min(kAhead, count); ++i)
        parentIndex_.Prefetch(hashOf(i));
    for (int i = 0; i < count; ++i) {
        if (i + kAhead < count)
            parentIndex_.Prefetch(hashOf(i + kAhead));
        parentIndex_.Insert(hashOf(i), firstParent_ + i);
    }
}

std::uint64_t Search::ValueSetHash(std::span<const int> values) const {
    std::uint64_t hash = 0;
    for (const int k : values)
        hash ^= valueHashes_[static_cast<std::size_t>(k)];
    return hash;
}

// The parent whose values are `set` (of hash `hash`) without `left`; there always is one.
int Search::ParentWithout(std::span<const int> set, std::uint64_t hash, int left) const {
    const int found = parentIndex_.Find(hash ^ valueHashes_[static_cast<std::size_t>(left)], [&](int c) {
        const auto known = calc_.Classes.Values(c);
        if (known.size() + 1 != set.size())
            return false;
        auto at = set.begin();
        for (const int v : known) {
            if (*at == left)
                ++at;
            if (*at++ != v)
                return false;
        }
        return true;
    });
    assert(found != 0);
    return found;
}

void Search::AddClass(std::span<const int> values, std::span<const Word> members, std::uint64_t membersHash) {
    if (static_cast<std::size_t>(calc_.NumClasses()) >= control_.maxClasses)
        throw FileError(ErrorKind::ClassLimit, control_.inventoryName, 0, TooManyClasses());
    calc_.Classes.Add(values, members);
    byMembers_.Insert(membersHash, calc_.NumClasses());
}

// "the search found more than 5 natural classes and stopped at --max-classes 5;
// give --max-classes a larger number to go on, as far as memory allows"
std::string Search::TooManyClasses() const {
    const std::string limit = std::to_string(control_.maxClasses);
    const std::string found = "the search found more than " + limit + " natural classes and stopped";
    const std::string& name = control_.maxClassesName;
    if (name.empty())
        return found + "; allow more classes to go on";
    return found + " at " + name + " " + limit + "; give " + name +
           " a larger number to go on, as far as memory allows";
}

void Search::CheckLimits() {
    if (control_.cancel != nullptr && control_.cancel->load(std::memory_order_relaxed))
        throw FileError(ErrorKind::UserInterrupt, control_.inventoryName, 0, "the calculation was interrupted");
}

std::string MaxClassesRule(std::string_view name) {
    return std::string(name) + " must be a whole number from " + std::to_string(kLeastMaxClasses) + " to " +
           std::to_string(kGreatestMaxClasses);
}

bool UsableMaxClasses(double value) {
    return value >= static_cast<double>(kLeastMaxClasses) && value <= static_cast<double>(kGreatestMaxClasses) &&
           std::floor(value) == value;
}

// The whole text as a decimal number, read as in the "C" locale; NaN when it
// is none, or too large for a double. Digits, signs, a full stop and an
// exponent alone: libc++ (the WebAssembly build's) would also read "0x10" and
// "inf", which libstdc++ refuses.
double DecimalOf(std::string_view text) {
    if (text.find_first_not_of("0123456789+-.eE") != std::string_view::npos)
        return std::nan("");
    std::istringstream in{std::string(text)};
    in.imbue(std::locale::classic());
    double value = 0;
    in >> std::noskipws >> value;
    if (in.fail() || in.peek() != std::istringstream::traits_type::eof())
        return std::nan("");
    return value;
}

} // namespace

void FindNaturalClasses(const Tables& tables, Calc& calc, TextSink* report, const SearchControl& control) {
    Search(tables, calc, control).Run();
    if (report != nullptr)
        WriteClassReport(tables, calc, *report);
}

std::string MaxClassesProblem(double value, std::string_view name) {
    if (UsableMaxClasses(value))
        return {};
    // An infinity says nothing the rule doesn't.
    return std::isfinite(value) ? MaxClassesRule(name) + ", not " + ShortestDecimal(value) : MaxClassesRule(name);
}

MaxClassesReading ReadMaxClasses(std::string_view written, std::string_view name) {
    const double value = DecimalOf(written);
    if (UsableMaxClasses(value))
        return {static_cast<std::size_t>(value), {}};
    return {0, written.empty() ? MaxClassesRule(name) : MaxClassesRule(name) + ", not " + std::string(written)};
}

} // namespace tarnwick
