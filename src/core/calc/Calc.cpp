/*
 * Stores classes and skippables in blocks that are allocated once and never moved. Each class
 * number maps through blockOf_ to a block of classes of one size, where its values and member
 * words sit at fixed strides; Reset sets phoneWords_, the member stride, before any Add.
 * SkippableTable keeps (base, value) pairs in reserved blocks and rebuilds a skippable's values
 * from its base class.
 */
#include "calc/Calc.h"

#include <algorithm>

namespace tarnwick {

// Re-adding each class gives the copy its own blocks, sized by its own growth, with the same class
// numbers.
ClassTable::ClassTable(const ClassTable& other) : phoneWords_(other.phoneWords_) {
    for (int c = 1; c <= other.Count(); ++c)
        Add(other.Values(c), other.Members(c));
}

ClassTable& ClassTable::operator=(const ClassTable& other) {
    if (this != &other)
        *this = ClassTable(other);
    return *this;
}

void ClassTable::Reset(int numPhones) {
    phoneWords_ = WordsFor(static_cast<std::size_t>(std::max(numPhones, 0)));
    blocks_.clear();
    blockOf_.clear();
}

int ClassTable::FirstOfSize(int n) const {
    // Sizes never fall from one class to the next: the first of size n is found by halving.
    int low = 1;
    // high starts one past the last class, so with sizes 1,1,2,2,2,3 FirstOfSize(2) is 3 and
    // FirstOfSize(4) is Count() + 1 = 7.
    int high = Count() + 1;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (Size(middle) < n)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

void ClassTable::Add(std::span<const int> values, std::span<const Word> members) {
    const int size = static_cast<int>(values.size());
    // Count() still excludes the class being added, so Count() - first + 1 is how many classes the
    // last block holds.
    if (blocks_.empty() || blocks_.back().size != size ||
        Count() - blocks_.back().first + 1 == blocks_.back().capacity) {
        // Small tables take small blocks; the blocks grow with the table.
        const int capacity = std::clamp(Count(), 16, kMaxBlockClasses);
        Block block;
        block.first = Count() + 1;
        block.size = size;
        block.capacity = capacity;
        // Left unset: memory is touched only as classes arrive.
        block.values.reset(new int[static_cast<std::size_t>(capacity * size)]);
        block.members.reset(new Word[static_cast<std::size_t>(capacity) * phoneWords_]);
        blocks_.push_back(std::move(block));
    }
    Block& block = blocks_.back();
    const auto at = static_cast<std::size_t>(Count() + 1 - block.first);
    // A few numbers each, copied in place rather than through a call.
    int* toValues = block.values.get() + at * values.size();
    for (const int v : values)
        *toValues++ = v;
    Word* toMembers = block.members.get() + at * phoneWords_;
    for (std::size_t w = 0; w < phoneWords_; ++w)
        toMembers[w] = members[w];
    // Count() grows only here, so each Count() + 1 above names the new class.
    blockOf_.push_back(static_cast<int>(blocks_.size()) - 1);
}

int ClassTable::Capacity() const {
    int capacity = 0;
    for (const Block& block : blocks_)
        capacity += block.capacity;
    return capacity;
}

void ClassTable::ShrinkToFit() {
    for (std::size_t b = 0; b < blocks_.size(); ++b) {
        Block& block = blocks_[b];
        // A block's classes run up to the next block's first; once shrunk, the last block is full
        // and the next Add starts a new block.
        const int next = b + 1 < blocks_.size() ? blocks_[b + 1].first : Count() + 1;
        const auto used = static_cast<std::size_t>(next - block.first);
        if (static_cast<int>(used) == block.capacity)
            continue;
        const auto size = static_cast<std::size_t>(block.size);
        std::unique_ptr<int[]> values(new int[used * size]);
        std::copy(block.values.get(), block.values.get() + used * size, values.get());
        std::unique_ptr<Word[]> members(new Word[used * phoneWords_]);
        std::copy(block.members.get(), block.members.get() + used * phoneWords_, members.get());
        block.values = std::move(values);
        block.members = std::move(members);
        block.capacity = static_cast<int>(used);
    }
    blocks_.shrink_to_fit();
    blockOf_.shrink_to_fit();
}

int SkippableTable::Leading() const {
    int leading = 0;
    while (leading < kept_ && Base(leading + 1) == 0)
        ++leading;
    return leading;
}

void SkippableTable::ForgetAllButLeading() {
    std::vector<Entry> leading;
    for (int s = 1; s <= Leading(); ++s)
        leading.push_back(At(s));
    // Count() stays the same: 10 kept with 3 leading leave 3 kept and 7 more forgotten.
    forgotten_ += kept_ - static_cast<int>(leading.size());
    blocks_.clear();
    kept_ = 0;
    for (const Entry& entry : leading)
        Add(entry.base, entry.value);
    if (!blocks_.empty())
        blocks_.back().shrink_to_fit();
    blocks_.shrink_to_fit();
}

void SkippableTable::AddBlock() {
    blocks_.emplace_back();
    // With the whole block reserved, push_back never reallocates, so entries never move.
    blocks_.back().reserve(kBlock);
}

std::vector<int> SkippableTable::Values(int s, const ClassTable& classes) const {
    std::vector<int> values;
    if (Base(s) != 0) {
        const auto base = classes.Values(Base(s));
        values.assign(base.begin(), base.end());
    }
    // upper_bound keeps the order: base values {2, 5} with 3 added give {2, 3, 5}; base 0 gives
    // the added value alone.
    values.insert(std::upper_bound(values.begin(), values.end(), Added(s)), Added(s));
    return values;
}

} // namespace tarnwick
