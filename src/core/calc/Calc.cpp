#include "calc/Calc.h"

#include <algorithm>

namespace tarnwick {

void ClassTable::Reset(int numPhones) {
    phoneWords_ = WordsFor(static_cast<std::size_t>(std::max(numPhones, 0)));
    specStart_.assign(1, 0);
    specs_.clear();
    members_.clear();
}

void ClassTable::Add(std::span<const int> spec, std::span<const Word> members) {
    specs_.insert(specs_.end(), spec.begin(), spec.end());
    specStart_.push_back(static_cast<int>(specs_.size()));
    members_.insert(members_.end(), members.begin(), members.begin() + static_cast<std::ptrdiff_t>(phoneWords_));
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
