// Calc: the calculation state — the feature values (+f and -f for each feature f), the phone-by-value
// matrix, and the classes and skippables the search finds.
#pragma once

#include <cstdint>
#include <memory>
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

// Sets of feature values with their members: numbered from 1, each with its
// values in increasing order and its member bits. Classes are added in order
// of size, as the search finds them, so the classes of one size are numbered
// consecutively.
class ClassTable {
public:
    ClassTable() = default;
    // A copy holds the same classes with the same numbers and shares nothing,
    // so a finished run can be kept while the next one is computed.
    ClassTable(const ClassTable& other);
    ClassTable& operator=(const ClassTable& other);
    ClassTable(ClassTable&&) noexcept = default;
    ClassTable& operator=(ClassTable&&) noexcept = default;
    ~ClassTable() = default;

    void Reset(int numPhones);
    int Count() const { return static_cast<int>(blockOf_.size()); }
    int Size(int c) const { return BlockOf(c).size; }
    std::span<const int> Values(int c) const {
        const Block& block = BlockOf(c);
        const auto size = static_cast<std::size_t>(block.size);
        return {block.values.get() + static_cast<std::size_t>(c - block.first) * size, size};
    }
    std::span<const Word> Members(int c) const {
        const Block& block = BlockOf(c);
        return {block.members.get() + static_cast<std::size_t>(c - block.first) * phoneWords_, phoneWords_};
    }

    // The classes of size n are FirstOfSize(n)..LastOfSize(n); none when Last < First.
    int FirstOfSize(int n) const;
    int LastOfSize(int n) const { return FirstOfSize(n + 1) - 1; }
    int CountOfSize(int n) const { return LastOfSize(n) - FirstOfSize(n) + 1; }

    // Appends a class no smaller than the last; values must be in increasing order.
    void Add(std::span<const int> values, std::span<const Word> members);

    // Classes the table has room for without allocating, those it holds included.
    int Capacity() const;
    // Gives back the room kept for classes to come, for a finished table kept
    // long (many at once in a binding); the classes keep their numbers, and
    // classes may still be added.
    void ShrinkToFit();

private:
    // Consecutive classes of one size, their values and members at fixed
    // strides. Full blocks never move, so a growing table copies nothing.
    struct Block {
        int first = 1; // its first class
        int size = 0;
        int capacity = 0;
        std::unique_ptr<int[]> values;
        std::unique_ptr<Word[]> members;
    };
    static constexpr int kMaxBlockClasses = 4096;

    const Block& BlockOf(int c) const {
        return blocks_[static_cast<std::size_t>(blockOf_[static_cast<std::size_t>(c - 1)])];
    }

    std::size_t phoneWords_ = 0;
    std::vector<Block> blocks_;
    std::vector<int> blockOf_; // per class, from class 1
};

// Skippables keep how they were met, a class and the value added to it:
// nothing reads their members, and their values are the class's and that one.
class SkippableTable {
public:
    void Reset() {
        blocks_.clear();
        kept_ = 0;
        forgotten_ = 0;
    }
    // Every skippable met, those forgotten too.
    int Count() const { return kept_ + forgotten_; }
    // Skippable s is class Base(s) with value Added(s); base 0 is no class,
    // for a value alone. Only skippables up to Kept() can be read.
    void Add(int base, int value) {
        if (kept_ % kBlock == 0)
            AddBlock();
        blocks_.back().push_back({base, value});
        ++kept_;
    }
    int Base(int s) const { return At(s).base; }
    int Added(int s) const { return At(s).value; }
    // Its values in increasing order; `classes` is the table its bases are in.
    std::vector<int> Values(int s, const ClassTable& classes) const;
    // The skippables whose bases are kept: every one, until some are forgotten.
    int Kept() const { return kept_; }
    // The first skippables, met before any class: the redundant values,
    // each alone, which the class report lists.
    int Leading() const;
    // Forgets how every skippable after the leading ones was met, keeping
    // their count, and gives back their room: a finished search kept long
    // (many results at once) reads only the leading ones.
    void ForgetAllButLeading();
    // Counts more skippables whose bases are not kept (a saved search's).
    void AddForgotten(int count) { forgotten_ += count; }

private:
    struct Entry {
        int base;
        int value;
    };
    // Blocks that stay put: a growing table copies nothing, and a search
    // adds millions, each as cheaply as to a vector.
    static constexpr int kBlock = 4096;
    void AddBlock();
    const Entry& At(int s) const {
        const auto i = static_cast<std::size_t>(s - 1);
        return blocks_[i / kBlock][i % kBlock];
    }
    std::vector<std::vector<Entry>> blocks_;
    int kept_ = 0;
    int forgotten_ = 0;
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
