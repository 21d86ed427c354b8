// Calc: the calculation state — the feature values (+f and -f for each feature f), the phone-by-value
// matrix, and the classes and skippables the search finds.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tarnwick {

// Feature value k is feature (k + 1) / 2 with + when k is odd, - when k is even.
inline int FeatureOfSpec(int k) {
    return (k + 1) / 2;
}

struct SpecRec {
    std::string Name; // "+voice", "-voice"
    int Feature = 0;
    int Value = 0; // +1 or -1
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
// values in increasing order and its member bits.
class ClassTable {
public:
    void Reset(int numPhones);
    int Count() const { return static_cast<int>(blockOf_.size()); }
    int Size(int c) const { return BlockOf(c).size; }
    std::span<const int> Spec(int c) const {
        const Block& block = BlockOf(c);
        const auto size = static_cast<std::size_t>(block.size);
        return {block.specs.get() + static_cast<std::size_t>(c - block.first) * size, size};
    }
    std::span<const Word> Members(int c) const {
        const Block& block = BlockOf(c);
        return {block.members.get() + static_cast<std::size_t>(c - block.first) * phoneWords_, phoneWords_};
    }

    // Appends a class; spec must be in increasing order.
    void Add(std::span<const int> spec, std::span<const Word> members);

private:
    // Consecutive classes of one size, their values and members at fixed
    // strides. Full blocks never move, so a growing table copies nothing.
    struct Block {
        int first = 1; // its first class
        int size = 0;
        int capacity = 0;
        std::unique_ptr<int[]> specs;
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
    void Reset() { entries_.clear(); }
    int Count() const { return static_cast<int>(entries_.size()); }
    // Skippable s is class Base(s) with value Added(s); base 0 is no class,
    // for a value alone.
    void Add(int base, int value) { entries_.push_back({base, value}); }
    int Base(int s) const { return entries_[static_cast<std::size_t>(s - 1)].base; }
    int Added(int s) const { return entries_[static_cast<std::size_t>(s - 1)].value; }
    // Its values in increasing order; `classes` is the table its bases are in.
    std::vector<int> Spec(int s, const ClassTable& classes) const;

private:
    struct Entry {
        int base;
        int value;
    };
    std::deque<Entry> entries_; // blocks that stay put: a growing table copies nothing
};

struct Calc {
    std::vector<SpecRec> Specs;                // 0..2F, slot 0 unused
    std::vector<std::vector<Word>> SpecMatrix; // row k: the phones that have value k
    ClassTable Classes;
    SkippableTable Skippables;
    int NumClasses = 0;
    int NumSkippables = 0;
    std::vector<int> SizeCount; // 0..2F: classes of each size
};

} // namespace tarnwick
