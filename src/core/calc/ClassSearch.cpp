#include "calc/ClassSearch.h"

#include "base/FileError.h"
#include "calc/ClassReport.h"
#include "calc/HashIndex.h"
#include "calc/Threads.h"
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

// Turns 64 rows of 64 bits into columns: bit j of row i becomes bit i of row j.
void Transpose64(Word* rows) {
    Word mask = 0x00000000FFFFFFFFu;
    for (int j = 32; j != 0; j >>= 1, mask ^= mask << j)
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const Word t = ((rows[k] >> j) ^ rows[k | j]) & mask;
            rows[k] ^= t << j;
            rows[k | j] ^= t;
        }
}

// Sets of up to 256 phones, the usual inventories, in words counted at
// compile time: a search compares millions of them, and a loop of a known
// count is unrolled.
template <std::size_t N> void AndWords(const Word* a, const Word* b, Word* into) {
    for (std::size_t w = 0; w < N; ++w)
        into[w] = a[w] & b[w];
}
template <std::size_t N> bool SameWords(const Word* a, const Word* b) {
    Word differ = 0;
    for (std::size_t w = 0; w < N; ++w)
        differ |= a[w] ^ b[w];
    return differ == 0;
}

// Everything one search needs besides the state it fills.
class Search {
public:
    Search(const Tables& tables, Calc& calc, const SearchControl& control)
        : calc_(calc), control_(control), numValues_(2 * tables.NumFeatures()),
          phoneWords_(WordsFor(static_cast<std::size_t>(tables.NumPhones()))),
          valueWords_(WordsFor(static_cast<std::size_t>(numValues_))),
          threads_(kThreadsToBeHad ? std::max(1, control.threads) : 1), workers_(threads_),
          partGroups_(std::max<std::size_t>(1, control.partGroups)), extensions_(64 * phoneWords_),
          valueHashes_(static_cast<std::size_t>(numValues_) + 1), byMembers_(IndexFill::ThreeQuarters) {
        // Each feature value gets a random 64-bit key; a set's hash is the XOR of
        // its keys, so the set with one value more or less is one XOR away.
        std::mt19937_64 random(0x5EEDu);
        for (auto& key : valueHashes_)
            key = random();
    }

    void Run();

private:
    // Value k with the parents from `tail` on, the candidates of one row;
    // its groups of 64 parents are numbered from `start` among all the
    // rows' groups of a pass.
    struct Row {
        int k;
        int tail;
        std::size_t start;
    };
    // The candidates a part of a pass tested, in order: their values added,
    // parents, hashes, extensions (phoneWords_ each), and what the classes
    // found before the part's batch tell of them; the values (n each) of
    // those they tell nothing of, in order. Room for a part's most is made
    // once.
    struct Part {
        enum Found : unsigned char {
            kSkippable, // a class has its phones
            kMetAgain,  // (size 2) a pair made a class, met from its other value: no candidate
            kUnknown,   // a class, unless one found in the batch before it has its phones
        };
        Part(std::size_t most, std::size_t phoneWords)
            : values(most), parents(most), hashes(most), extensions(most * phoneWords), found(most) {}
        std::vector<int> values;
        std::vector<int> parents;
        std::vector<std::uint64_t> hashes;
        std::vector<Word> extensions;
        std::vector<Found> found;
        std::size_t count = 0;
        std::vector<int> unknownValues;
    };

    void FindSingletons();
    void RunPass(int n);
    void BlockValues(int n);
    void BlockGroup(int n, std::size_t g, std::vector<Word>& rows);
    std::vector<Row> Rows(int n) const;
    std::size_t RowGroups(const Row& row) const { return parentWords_ - static_cast<std::size_t>(row.tail / 64); }
    std::size_t LoadGroup(int k, std::size_t w, int tail, int* parents, std::uint64_t* hashes, Word* extensions) const;
    void RunRow(int n, int k, int tail);
    void TryCandidate(int n, int k, int c, std::span<const Word> extension, std::uint64_t extensionHash);
    void RunParts(int n, std::span<const Row> rows);
    void TestPart(int n, std::span<const Row> rows, std::size_t first, std::size_t last, Part& part) const;
    void MergePart(int n, const Part& part);
    void IndexClasses();
    void MarkParents(int n, int firstSkippable);
    void AddSkippable(int k, int c, bool first);
    int ClassWithMembers(std::span<const Word> members, std::uint64_t membersHash) const;
    bool SameMembers(int c, std::span<const Word> members) const;
    bool SamePair(int c, int a, int b) const;
    static void WithValue(std::span<const int> values, int k, int* into);
    void FindExtension(int k, int c, Word* extension) const;
    void CompleteFound(int n);
    void MarkFound(int first, int begin, int end);
    void IndexParents(int n);
    std::uint64_t ValueSetHash(std::span<const int> values) const;
    int ParentWithout(std::span<const int> set, std::uint64_t hash, std::size_t left) const;
    void Block(int k, int c) { SetBit(blocked_, static_cast<std::size_t>(k) * parentWords_ * 64 + ParentIndex(c)); }
    std::size_t ParentIndex(int c) const { return static_cast<std::size_t>(c - firstParent_); }
    static std::span<Word> Marks(std::vector<Word>& marks, std::size_t index, std::size_t words) {
        return {marks.data() + index * words, words};
    }
    void AddClass(std::span<const int> values, std::span<const Word> members, std::uint64_t membersHash);
    void CheckClassLimit(std::size_t classes) const;
    std::string TooManyClasses() const;
    void CheckLimits() const;

    Calc& calc_;
    const SearchControl& control_;
    const int numValues_;
    const std::size_t phoneWords_;
    const std::size_t valueWords_; // a set of values as bits: value k is bit k - 1
    const int threads_;
    WorkerThreads workers_;
    const std::size_t partGroups_;
    // A group's candidates on one thread: parents, hashes and extensions (phoneWords_ each).
    std::array<int, 64> parents_;
    std::array<std::uint64_t, 64> hashes_;
    std::vector<Word> extensions_;
    std::vector<int> candidate_;
    std::vector<std::uint64_t> valueHashes_;
    ShardedHashIndex byMembers_; // every class, by its phones; after the classes, the most memory a search holds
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
    // A pass in parts: the parts of a batch (kept for every pass), the
    // classes the batch being merged has found, by their phones, and again
    // by the shard of byMembers_ that takes them once it is merged; the
    // first class the pass found.
    std::vector<Part> slots_;
    HashIndex batchClasses_;
    struct NewClass {
        std::uint64_t hash;
        int c;
    };
    std::array<std::vector<NewClass>, ShardedHashIndex::kShards> batchNew_;
    int firstOfPass_ = 0;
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
    parentWords_ = WordsFor(static_cast<std::size_t>(calc_.SizeCount(n - 1)));
    // A new pair blocks its other meeting through the parents' index; above
    // size 2 only the marks need it, and it is made once the rows are done
    // with, so that the two are never held at once.
    if (n == 2)
        IndexParents(n);
    BlockValues(n);
    const std::vector<Row> rows = Rows(n);
    const std::size_t groups = rows.empty() ? 0 : rows.back().start + RowGroups(rows.back());
    if (threads_ > 1 && groups > partGroups_)
        RunParts(n, rows);
    else
        for (const Row& row : rows)
            RunRow(n, row.k, row.tail);
    blocked_ = {};
    if (n > 2)
        IndexParents(n);
    CompleteFound(n);
}

// A parent takes no value of a feature it holds, and above size 2 no value
// that makes a set holding a skippable. Each parent's blocked values are a
// row of bits; 64 parents' rows, turned into columns, are a word of each
// value's row at once.
void Search::BlockValues(int n) {
    blocked_.assign(static_cast<std::size_t>(numValues_ + 1) * parentWords_, 0);
    constexpr std::size_t kPartGroups = 64;
    const std::size_t parts = (parentWords_ + kPartGroups - 1) / kPartGroups;
    const auto work = [&](std::size_t part) {
        std::vector<Word> rows(64 * valueWords_);
        for (std::size_t g = part * kPartGroups; g < std::min(parentWords_, (part + 1) * kPartGroups); ++g)
            BlockGroup(n, g, rows);
    };
    if (parts > 1)
        ForEachPart(workers_, parts, work);
    else // few parents: not worth waking a thread
        for (std::size_t part = 0; part < parts; ++part)
            work(part);
    // Past the last parent every row is blocked.
    if (const int tail = calc_.SizeCount(n - 1) % 64; tail != 0)
        for (int k = 0; k <= numValues_; ++k)
            blocked_[static_cast<std::size_t>(k + 1) * parentWords_ - 1] |= ~Word{0} << tail;
}

// Word g of every value's row: parents 64g .. 64g + 63. `rows` has room for
// their values' bits.
void Search::BlockGroup(int n, std::size_t g, std::vector<Word>& rows) {
    const auto count = static_cast<std::size_t>(calc_.SizeCount(n - 1));
    std::fill(rows.begin(), rows.end(), Word{0});
    for (std::size_t b = 0; b < 64 && 64 * g + b < count; ++b) {
        const std::size_t i = 64 * g + b;
        // Values 2f - 1 and 2f, feature f's, are bits 2f - 2 and 2f - 1 of one word.
        for (const int v : calc_.Classes.Values(firstParent_ + static_cast<int>(i))) {
            const auto bit = static_cast<std::size_t>(v - 1) & ~std::size_t{1};
            rows[(bit / 64) * 64 + b] |= Word{3} << (bit % 64);
        }
        if (n >= 3) {
            const std::span<const Word> marks = Marks(parentMarks_, i, valueWords_);
            for (std::size_t w = 0; w < valueWords_; ++w)
                rows[w * 64 + b] |= marks[w];
        }
    }
    for (std::size_t w = 0; w < valueWords_; ++w) {
        Word* square = rows.data() + w * 64;
        Transpose64(square);
        for (std::size_t j = 0; j < 64 && w * 64 + j < static_cast<std::size_t>(numValues_); ++j)
            blocked_[(w * 64 + j + 1) * parentWords_ + g] = square[j];
    }
}

// The classes of a size come in the order of their lowest values, the k
// that made them: above size 2 the parents a value extends, those above it,
// are a tail of them.
std::vector<Search::Row> Search::Rows(int n) const {
    const int count = calc_.SizeCount(n - 1);
    std::vector<Row> rows;
    int tail = 0;
    std::size_t start = 0;
    for (int k = 1; k <= numValues_; ++k) {
        if (calc_.Value(k).Redundant)
            continue;
        if (n > 2)
            while (tail < count && calc_.Classes.Values(firstParent_ + tail)[0] <= k)
                ++tail;
        rows.push_back({k, tail, start});
        start += RowGroups(rows.back());
    }
    return rows;
}

// The candidates of row k among parents 64w .. 64w + 63, from `tail` on, in
// order: their parents, hashes and extensions. Returns how many. The
// extensions are looked up ahead, the slots and then the classes they point
// to, all far apart in memory: their loads then overlap.
std::size_t Search::LoadGroup(int k, std::size_t w, int tail, int* parents, std::uint64_t* hashes,
                              Word* extensions) const {
    Word open = ~blocked_[static_cast<std::size_t>(k) * parentWords_ + w];
    if (w == static_cast<std::size_t>(tail / 64))
        open &= ~Word{0} << (tail % 64);
    std::size_t count = 0;
    for (; open != 0; open &= open - 1, ++count) {
        parents[count] = firstParent_ + static_cast<int>(w * 64) + std::countr_zero(open);
        Word* extension = extensions + count * phoneWords_;
        FindExtension(k, parents[count], extension);
        hashes[count] = HashWords({extension, phoneWords_});
        byMembers_.Prefetch(hashes[count]);
    }
    for (std::size_t i = 0; i < count; ++i)
        if (const int known = byMembers_.Candidate(hashes[i]); known != 0)
            __builtin_prefetch(calc_.Classes.Members(known).data());
    return count;
}

// Parents from `tail` on with k added, in order. A class found now never
// blocks a parent in row k, so a word of the row is read once.
void Search::RunRow(int n, int k, int tail) {
    for (auto w = static_cast<std::size_t>(tail / 64); w < parentWords_; ++w) {
        const std::size_t count = LoadGroup(k, w, tail, parents_.data(), hashes_.data(), extensions_.data());
        for (std::size_t i = 0; i < count; ++i) {
            TryCandidate(n, k, parents_[i], {extensions_.data() + i * phoneWords_, phoneWords_}, hashes_[i]);
            if (++candidates_ % 4096 == 0)
                CheckLimits();
        }
    }
}

// The phones of parent c with k added.
void Search::FindExtension(int k, int c, Word* extension) const {
    const Word* members = calc_.Classes.Members(c).data();
    const Word* row = calc_.PhonesWith(k).data();
    switch (phoneWords_) {
    case 1:
        return AndWords<1>(members, row, extension);
    case 2:
        return AndWords<2>(members, row, extension);
    case 3:
        return AndWords<3>(members, row, extension);
    case 4:
        return AndWords<4>(members, row, extension);
    default:
        for (std::size_t w = 0; w < phoneWords_; ++w)
            extension[w] = members[w] & row[w];
    }
}

// The class with these phones, or 0.
int Search::ClassWithMembers(std::span<const Word> members, std::uint64_t membersHash) const {
    return byMembers_.Find(membersHash, [&](int c) { return SameMembers(c, members); });
}

bool Search::SameMembers(int c, std::span<const Word> members) const {
    const Word* other = calc_.Classes.Members(c).data();
    switch (phoneWords_) {
    case 1:
        return SameWords<1>(other, members.data());
    case 2:
        return SameWords<2>(other, members.data());
    case 3:
        return SameWords<3>(other, members.data());
    case 4:
        return SameWords<4>(other, members.data());
    default:
        return std::equal(members.begin(), members.end(), other);
    }
}

// The values with k added in order, into values.size() + 1 places.
void Search::WithValue(std::span<const int> values, int k, int* into) {
    const auto above = std::upper_bound(values.begin(), values.end(), k);
    into = std::copy(values.begin(), above, into);
    *into = k;
    std::copy(above, values.end(), into + 1);
}

// Parent c with value k added, not blocked: a new class, or a skippable when
// its phones are those of a known class. At size 2 a pair met again is tried
// again unless it became a class.
void Search::TryCandidate(int n, int k, int c, std::span<const Word> extension, std::uint64_t extensionHash) {
    const auto values = calc_.Classes.Values(c);
    if (ClassWithMembers(extension, extensionHash) != 0) {
        AddSkippable(k, c, k < values[0]); // a pair met again has marked its lowest value already
        return;
    }
    candidate_.resize(static_cast<std::size_t>(n));
    WithValue(values, k, candidate_.data());
    AddClass(candidate_, extension, extensionHash);
    // At size 2 the pair, met again from its other value, is known.
    if (n == 2) {
        const int other = candidate_[1];
        Block(other, ParentWithout(candidate_, ValueSetHash(candidate_), 1));
    }
}

void Search::AddSkippable(int k, int c, bool first) {
    calc_.Skippables.Add(c, k);
    if (first)
        SetBit(Marks(parentMarks_, ParentIndex(c), valueWords_), static_cast<std::size_t>(k - 1));
}

// The pass on threads, a batch of parts of consecutive groups of its rows at
// a time. The threads test the batch's parts at once against the classes
// found before the batch; the calling thread merges them one after another,
// as one thread would have met their candidates, deciding what a part
// can't know (the classes found in its batch before it); then the threads
// index the batch's new classes by their phones, shard by shard. The
// skippables mark their parents once the pass is over.
void Search::RunParts(int n, std::span<const Row> rows) {
    const std::size_t groups = rows.back().start + RowGroups(rows.back());
    const std::size_t parts = (groups + partGroups_ - 1) / partGroups_;
    const std::size_t batch = std::min(parts, 8 * static_cast<std::size_t>(threads_));
    while (slots_.size() < batch)
        slots_.emplace_back(64 * partGroups_, phoneWords_);
    firstOfPass_ = calc_.NumClasses() + 1;
    const int firstSkippable = calc_.NumSkippables() + 1;
    for (std::size_t begin = 0; begin < parts; begin += batch) {
        const std::size_t count = std::min(batch, parts - begin);
        ForEachPart(workers_, count, [&](std::size_t slot) {
            const std::size_t part = begin + slot;
            TestPart(n, rows, part * partGroups_, std::min(groups, (part + 1) * partGroups_), slots_[slot]);
        });
        batchClasses_.Clear();
        for (std::size_t slot = 0; slot < count; ++slot)
            MergePart(n, slots_[slot]);
        IndexClasses();
    }
    MarkParents(n, firstSkippable);
}

// Groups first .. last - 1 of the rows: each candidate, and what the
// classes found so far tell of it. Runs on any thread, and changes no state
// of the search.
void Search::TestPart(int n, std::span<const Row> rows, std::size_t first, std::size_t last, Part& part) const {
    CheckLimits();
    part.count = 0;
    part.unknownValues.clear();
    // The row of group `first`: the last to start at it or before (rows
    // without groups start where the next does).
    auto row = std::upper_bound(rows.begin(), rows.end(), first,
                                [](std::size_t group, const Row& r) { return group < r.start; }) -
               1;
    for (std::size_t group = first; group < last; ++group) {
        while (group >= row->start + RowGroups(*row))
            ++row;
        const int k = row->k;
        const std::size_t w = static_cast<std::size_t>(row->tail / 64) + (group - row->start);
        const std::size_t at = part.count;
        const std::size_t count = LoadGroup(k, w, row->tail, part.parents.data() + at, part.hashes.data() + at,
                                            part.extensions.data() + at * phoneWords_);
        for (std::size_t i = at; i < at + count; ++i) {
            part.values[i] = k;
            const int c = part.parents[i];
            const int known = ClassWithMembers({part.extensions.data() + i * phoneWords_, phoneWords_}, part.hashes[i]);
            if (known != 0) {
                // Only a pair found in this pass can be the candidate itself.
                const bool metAgain = n == 2 && known >= firstOfPass_ && SamePair(known, k, calc_.Classes.Values(c)[0]);
                part.found[i] = metAgain ? Part::kMetAgain : Part::kSkippable;
                continue;
            }
            part.found[i] = Part::kUnknown;
            const std::size_t end = part.unknownValues.size();
            part.unknownValues.resize(end + static_cast<std::size_t>(n));
            WithValue(calc_.Classes.Values(c), k, part.unknownValues.data() + end);
        }
        part.count += count;
    }
}

// A part's candidates in order, as one thread decides on them: a candidate
// whose phones a class has is a skippable, unless (at size 2) it is that
// very pair, met again from its other value, which is no candidate.
void Search::MergePart(int n, const Part& part) {
    const auto size = static_cast<std::size_t>(n);
    std::size_t unknown = 0;
    for (std::size_t i = 0; i < part.count; ++i) {
        if (++candidates_ % 4096 == 0)
            CheckLimits();
        if (part.found[i] == Part::kSkippable)
            calc_.Skippables.Add(part.parents[i], part.values[i]);
        if (part.found[i] != Part::kUnknown)
            continue;
        const std::span<const int> values(part.unknownValues.data() + unknown++ * size, size);
        const std::span<const Word> members(part.extensions.data() + i * phoneWords_, phoneWords_);
        const int known = batchClasses_.Find(part.hashes[i], [&](int c) { return SameMembers(c, members); });
        if (known == 0) {
            CheckClassLimit(static_cast<std::size_t>(calc_.NumClasses()));
            calc_.Classes.Add(values, members);
            batchClasses_.Insert(part.hashes[i], calc_.NumClasses());
            batchNew_[ShardedHashIndex::ShardOf(part.hashes[i])].push_back({part.hashes[i], calc_.NumClasses()});
        } else if (n != 2 || !SamePair(known, part.values[i], calc_.Classes.Values(part.parents[i])[0])) {
            calc_.Skippables.Add(part.parents[i], part.values[i]);
        }
    }
}

// Whether class c is the pair of values a and b.
bool Search::SamePair(int c, int a, int b) const {
    const auto pair = calc_.Classes.Values(c);
    return pair.size() == 2 && pair[0] == std::min(a, b) && pair[1] == std::max(a, b);
}

// The classes the batch found, by their phones: a thread to a shard of the
// index at a time, with the slots of a few classes on loading while one is
// inserted.
void Search::IndexClasses() {
    // The room is made on the calling thread: memory a thread of its own
    // allocated and gave back stays with that thread, and would add to the
    // run's peak.
    for (std::size_t shard = 0; shard < ShardedHashIndex::kShards; ++shard)
        byMembers_.Shard(shard).Reserve(byMembers_.Shard(shard).Count() + batchNew_[shard].size());
    ForEachPart(workers_, ShardedHashIndex::kShards, [&](std::size_t shard) {
        HashIndex& index = byMembers_.Shard(shard);
        const std::vector<NewClass>& found = batchNew_[shard];
        constexpr std::size_t kAhead = 16;
        for (std::size_t i = 0; i < std::min(kAhead, found.size()); ++i)
            index.Prefetch(found[i].hash);
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (i + kAhead < found.size())
                index.Prefetch(found[i + kAhead].hash);
            index.Insert(found[i].hash, found[i].c);
        }
    });
    for (std::vector<NewClass>& found : batchNew_)
        found.clear();
}

// The marks the pass's skippables, from firstSkippable on, leave at their
// parents (as AddSkippable does): each thread takes a range of parents and
// reads every skippable.
void Search::MarkParents(int n, int firstSkippable) {
    const auto parents = static_cast<std::size_t>(calc_.SizeCount(n - 1));
    const auto ranges = static_cast<std::size_t>(threads_);
    ForEachPart(workers_, ranges, [&](std::size_t range) {
        const std::size_t begin = range * parents / ranges;
        const std::size_t end = (range + 1) * parents / ranges;
        for (int s = firstSkippable; s <= calc_.NumSkippables(); ++s) {
            const int c = calc_.Skippables.Base(s);
            const int k = calc_.Skippables.Added(s);
            const std::size_t i = ParentIndex(c);
            // Above size 2 every candidate is its set's first meeting.
            if (i >= begin && i < end && (n > 2 || k < calc_.Classes.Values(c)[0]))
                SetBit(Marks(parentMarks_, i, valueWords_), static_cast<std::size_t>(k - 1));
        }
    });
}

// The classes of size n, once pass n is over and their subsets' marks are
// complete: each takes the marks of its subsets one value smaller.
void Search::CompleteFound(int n) {
    const int first = calc_.Classes.FirstOfSize(n);
    const int count = calc_.SizeCount(n);
    foundMarks_.assign(static_cast<std::size_t>(count) * valueWords_, 0);
    constexpr int kPart = 4096;
    ForEachPart(workers_, static_cast<std::size_t>((count + kPart - 1) / kPart), [&](std::size_t part) {
        const int begin = static_cast<int>(part) * kPart;
        MarkFound(first, begin, std::min(count, begin + kPart));
    });
    parentIndex_ = {};
}

// The marks of classes first + begin .. first + end - 1, each a row of its
// own. The subsets of a class a few places on are looked up meanwhile, so
// that their loads overlap.
void Search::MarkFound(int first, int begin, int end) {
    // The hashes of the classes ahead, kept from their look-ahead.
    constexpr int kAhead = 8;
    std::array<std::uint64_t, kAhead> hashes{};
    const auto prefetch = [&](int i) {
        const auto values = calc_.Classes.Values(first + i);
        const std::uint64_t hash = ValueSetHash(values);
        hashes[static_cast<std::size_t>(i % kAhead)] = hash;
        for (const int x : values)
            parentIndex_.Prefetch(hash ^ valueHashes_[static_cast<std::size_t>(x)]);
    };
    for (int i = begin; i < std::min(begin + kAhead, end); ++i)
        prefetch(i);
    for (int i = begin; i < end; ++i) {
        const std::uint64_t hash = hashes[static_cast<std::size_t>(i % kAhead)];
        if (i + kAhead < end)
            prefetch(i + kAhead);
        const auto values = calc_.Classes.Values(first + i);
        const std::span<Word> marks = Marks(foundMarks_, static_cast<std::size_t>(i), valueWords_);
        for (std::size_t x = 0; x < values.size(); ++x) {
            const std::span<const Word> inner =
                Marks(parentMarks_, ParentIndex(ParentWithout(values, hash, x)), valueWords_);
            for (std::size_t w = 0; w < valueWords_; ++w)
                marks[w] |= inner[w];
        }
    }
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

// The parent whose values are `set` (of hash `hash`) without its value at place
// `left`; there always is one.
int Search::ParentWithout(std::span<const int> set, std::uint64_t hash, std::size_t left) const {
    const int found = parentIndex_.Find(hash ^ valueHashes_[static_cast<std::size_t>(set[left])], [&](int c) {
        const auto known = calc_.Classes.Values(c);
        if (known.size() + 1 != set.size())
            return false;
        // The values before the one left out are in the same places, those after it one place on.
        for (std::size_t i = 0; i < left; ++i)
            if (known[i] != set[i])
                return false;
        for (std::size_t i = left; i < known.size(); ++i)
            if (known[i] != set[i + 1])
                return false;
        return true;
    });
    assert(found != 0);
    return found;
}

void Search::AddClass(std::span<const int> values, std::span<const Word> members, std::uint64_t membersHash) {
    CheckClassLimit(static_cast<std::size_t>(calc_.NumClasses()));
    calc_.Classes.Add(values, members);
    byMembers_.Insert(membersHash, calc_.NumClasses());
}

// Before one more class, with `classes` found.
void Search::CheckClassLimit(std::size_t classes) const {
    if (classes >= control_.maxClasses)
        throw FileError(ErrorKind::ClassLimit, control_.inventoryName, 0, TooManyClasses());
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

void Search::CheckLimits() const {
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
