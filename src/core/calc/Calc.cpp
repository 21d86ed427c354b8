#include "calc/Calc.h"

#include <algorithm>
#include <ranges>

namespace tarnwick {

void ClassTable::Reset(int numPhones) {
    phoneWords_ = WordsFor(static_cast<std::size_t>(std::max(numPhones, 0)));
    valueStart_.assign(1, 0);
    values_.clear();
    members_.clear();
}

int ClassTable::FirstOfSize(int n) const {
    // Sizes never fall from one class to the next.
    const auto numbers = std::views::iota(1, Count() + 1);
    const auto first = std::ranges::partition_point(numbers, [&](int c) { return Size(c) < n; });
    return 1 + static_cast<int>(first - numbers.begin());
}

void ClassTable::Add(std::span<const int> values, std::span<const Word> members) {
    values_.insert(values_.end(), values.begin(), values.end());
    valueStart_.push_back(static_cast<int>(values_.size()));
    members_.insert(members_.end(), members.begin(), members.begin() + static_cast<std::ptrdiff_t>(phoneWords_));
}

void SkippableTable::Reset(int numSpecs) {
    specStart_.assign(1, 0);
    specs_.clear();
    nodes_.assign(1, Node{});
    rootChild_.assign(static_cast<std::size_t>(numSpecs) + 1, -1);
    inQuery_.assign(static_cast<std::size_t>(numSpecs) + 1, 0);
    stamp_ = 0;
}

int SkippableTable::ChildFor(int node, int spec) {
    if (node == 0) {
        int& child = rootChild_[static_cast<std::size_t>(spec)];
        if (child == -1) {
            child = static_cast<int>(nodes_.size());
            nodes_.push_back(Node{spec, -1, -1, false});
        }
        return child;
    }
    int previous = -1;
    int child = nodes_[static_cast<std::size_t>(node)].firstChild;
    while (child != -1 && nodes_[static_cast<std::size_t>(child)].spec < spec) {
        previous = child;
        child = nodes_[static_cast<std::size_t>(child)].nextSibling;
    }
    if (child != -1 && nodes_[static_cast<std::size_t>(child)].spec == spec)
        return child;
    const int added = static_cast<int>(nodes_.size());
    nodes_.push_back(Node{spec, -1, child, false});
    if (previous == -1)
        nodes_[static_cast<std::size_t>(node)].firstChild = added;
    else
        nodes_[static_cast<std::size_t>(previous)].nextSibling = added;
    return added;
}

void SkippableTable::Add(std::span<const int> spec) {
    specs_.insert(specs_.end(), spec.begin(), spec.end());
    specStart_.push_back(static_cast<int>(specs_.size()));
    int node = 0;
    for (const int k : spec)
        node = ChildFor(node, k);
    nodes_[static_cast<std::size_t>(node)].ends = true;
}

bool SkippableTable::AnySubsetFrom(int node, int required, bool holdsRequired) const {
    for (int child = nodes_[static_cast<std::size_t>(node)].firstChild; child != -1;
         child = nodes_[static_cast<std::size_t>(child)].nextSibling) {
        const Node& n = nodes_[static_cast<std::size_t>(child)];
        // Paths run in increasing order: past `required` without it, no path can hold it.
        if (!holdsRequired && n.spec > required)
            break;
        if (inQuery_[static_cast<std::size_t>(n.spec)] != stamp_)
            continue;
        const bool holds = holdsRequired || n.spec == required;
        if ((n.ends && holds) || AnySubsetFrom(child, required, holds))
            return true;
    }
    return false;
}

bool SkippableTable::AnySubsetOf(std::span<const int> set, int required) const {
    if (++stamp_ == 0) { // the stamps wrapped round: start them afresh
        std::fill(inQuery_.begin(), inQuery_.end(), 0u);
        stamp_ = 1;
    }
    for (const int k : set)
        inQuery_[static_cast<std::size_t>(k)] = stamp_;
    for (const int k : set) {
        if (k > required)
            break; // every later path misses `required`
        const int child = rootChild_[static_cast<std::size_t>(k)];
        if (child == -1)
            continue;
        const bool holds = k == required;
        if ((nodes_[static_cast<std::size_t>(child)].ends && holds) || AnySubsetFrom(child, required, holds))
            return true;
    }
    return false;
}

} // namespace tarnwick
