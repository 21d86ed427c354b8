#include "calc/Calc.h"

#include <algorithm>

namespace tarnwick {

void ClassTable::Reset(int numPhones) {
    phoneWords_ = WordsFor(static_cast<std::size_t>(std::max(numPhones, 0)));
    blocks_.clear();
    blockOf_.clear();
}

void ClassTable::Add(std::span<const int> spec, std::span<const Word> members) {
    const int size = static_cast<int>(spec.size());
    if (blocks_.empty() || blocks_.back().size != size ||
        Count() - blocks_.back().first + 1 == blocks_.back().capacity) {
        // Small tables take small blocks; the blocks grow with the table.
        const int capacity = std::clamp(Count(), 16, kMaxBlockClasses);
        Block block;
        block.first = Count() + 1;
        block.size = size;
        block.capacity = capacity;
        // Left unset: memory is touched only as classes arrive.
        block.specs.reset(new int[static_cast<std::size_t>(capacity * size)]);
        block.members.reset(new Word[static_cast<std::size_t>(capacity) * phoneWords_]);
        blocks_.push_back(std::move(block));
    }
    Block& block = blocks_.back();
    const auto at = static_cast<std::size_t>(Count() + 1 - block.first);
    std::copy(spec.begin(), spec.end(), block.specs.get() + at * spec.size());
    std::copy(members.begin(), members.begin() + static_cast<std::ptrdiff_t>(phoneWords_),
              block.members.get() + at * phoneWords_);
    blockOf_.push_back(static_cast<int>(blocks_.size()) - 1);
}

std::vector<int> SkippableTable::Spec(int s, const ClassTable& classes) const {
    std::vector<int> spec;
    if (Base(s) != 0) {
        const auto base = classes.Spec(Base(s));
        spec.assign(base.begin(), base.end());
    }
    spec.insert(std::upper_bound(spec.begin(), spec.end(), Added(s)), Added(s));
    return spec;
}

} // namespace tarnwick
