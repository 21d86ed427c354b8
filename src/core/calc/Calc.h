// Calc: the calculation state — the feature values (+f and -f for each feature f), the phone-by-value
// matrix, and the classes and skippables the search finds.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tarnwick {

// Feature value k is feature (k + 1) / 2 with + when k is odd, - when k is even.
inline int FeatureOfValue(int k) {
    return (k + 1) / 2;
}

// One feature value: a feature with + or -.
struct FeatureValue {
    std::string Name; // "+voice", "-voice"
    int Feature = 0;
    int Sign = 0; // +1 or -1
    // It picks out the same phones as a lower-numbered value: never part of a class.
    bool Redundant = false;
};

// A set of phones as bits: phone p is bit p - 1.
using Word = std::uint64_t;

inline std::size_t WordsFor(std::size_t bits) {
    return (bits + 63) / 64;
}
inline void SetBit(std::span<Word> bits, std::size_t i) {
    bits[i / 64] |= Word{1} << (i % 64);
}

// Sets of feature values with their members, stored flat: numbered from 1,
// each with its values in increasing order and its member bits. Classes are
// added in order of size, as the search finds them, so the classes of one
// size are numbered consecutively.
class ClassTable {
public:
    void Reset(int numPhones);
    int Count() const { return static_cast<int>(valueStart_.size()) - 1; }
    int Size(int c) const { return valueStart_[Index(c) + 1] - valueStart_[Index(c)]; }
    std::span<const int> Values(int c) const {
        return {values_.data() + valueStart_[Index(c)], static_cast<std::size_t>(Size(c))};
    }
    std::span<const Word> Members(int c) const { return {members_.data() + Index(c) * phoneWords_, phoneWords_}; }

    // The classes of size n are FirstOfSize(n)..LastOfSize(n); none when Last < First.
    int FirstOfSize(int n) const;
    int LastOfSize(int n) const { return FirstOfSize(n + 1) - 1; }
    int CountOfSize(int n) const { return LastOfSize(n) - FirstOfSize(n) + 1; }

    // Appends a class no smaller than the last; values must be in increasing order.
    void Add(std::span<const int> values, std::span<const Word> members);

private:
    std::size_t Index(int c) const { return static_cast<std::size_t>(c - 1); }

    std::size_t phoneWords_ = 0;
    std::vector<int> valueStart_{0};
    std::vector<int> values_;
    std::vector<Word> members_;
};

// Skippables keep their feature values only: nothing reads their members.
// They are indexed for the question the search asks of them: does any
// skippable's set lie inside a given set?
class SkippableTable {
public:
    void Reset(int numSpecs);
    int Count() const { return static_cast<int>(specStart_.size()) - 1; }
    std::span<const int> Values(int s) const {
        const auto i = static_cast<std::size_t>(s - 1);
        return {specs_.data() + specStart_[i], static_cast<std::size_t>(specStart_[i + 1] - specStart_[i])};
    }
    void Add(std::span<const int> spec);
    // True when the set of some skippable holding `required` is a subset of
    // set (increasing order).
    bool AnySubsetOf(std::span<const int> set, int required) const;

private:
    // A set-trie: each skippable is a path of its feature values in increasing
    // order. The root's children are found by value (there can be one
    // per value); deeper children are kept as sorted sibling lists.
    struct Node {
        int spec = 0;
        int firstChild = -1;
        int nextSibling = -1;
        bool ends = false;
    };
    int ChildFor(int node, int spec);
    bool AnySubsetFrom(int node, int required, bool holdsRequired) const;

    std::vector<int> specStart_{0};
    std::vector<int> specs_;
    std::vector<Node> nodes_{Node{}};
    std::vector<int> rootChild_;            // per value: its node under the root, or -1
    mutable std::vector<unsigned> inQuery_; // stamp per value: member of the queried set
    mutable unsigned stamp_ = 0;
};

// Every count is read from the table it counts: after BuildSpecMatrix has
// emptied the class tables there is no class to read until the search has run.
struct Calc {
    std::vector<FeatureValue> Values;           // slots 0..NumValues(), slot 0 unused
    std::vector<std::vector<Word>> ValueMatrix; // row k: the phones that have value k
    ClassTable Classes;
    SkippableTable Skippables;

    int NumValues() const { return Values.empty() ? 0 : static_cast<int>(Values.size()) - 1; }
    int NumClasses() const { return Classes.Count(); }
    int NumSkippables() const { return Skippables.Count(); }
    // The classes of size n.
    int SizeCount(int n) const { return Classes.CountOfSize(n); }

    // Numbered from 1.
    const FeatureValue& Value(int k) const { return Values[Slot(k)]; }
    FeatureValue& Value(int k) { return Values[Slot(k)]; }
    const std::vector<Word>& PhonesWith(int k) const { return ValueMatrix[Slot(k)]; }

private:
    static std::size_t Slot(int k) { return static_cast<std::size_t>(k); }
};

} // namespace tarnwick
