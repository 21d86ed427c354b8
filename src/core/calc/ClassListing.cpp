/*
 * Turns a Calc's classes into entries of value names and phone numbers from 1, and filters them by
 * the phones chosen in one or two boxes.
 */
#include "calc/ClassListing.h"

#include "calc/SetBits.h"

#include <algorithm>

namespace tarnwick {

std::vector<ClassEntry> ListClasses(const Calc& calc) {
    std::vector<ClassEntry> entries;
    entries.reserve(static_cast<std::size_t>(calc.NumClasses()));
    for (int c = 1; c <= calc.NumClasses(); ++c) {
        ClassEntry entry;
        entry.number = c;
        for (const int k : calc.Classes.Values(c))
            entry.values.push_back(calc.Value(k).Name);
        // Bit p is phone p + 1; Holds searches this list by halving, so it must be in increasing
        // order.
        for (const std::size_t p : SetBits(calc.Classes.Members(c)))
            entry.members.push_back(static_cast<int>(p) + 1);
        entries.push_back(std::move(entry));
    }
    return entries;
}

bool Holds(const ClassEntry& entry, int phone) {
    return std::binary_search(entry.members.begin(), entry.members.end(), phone);
}

bool Keeps(const ClassEntry& entry, int first, int second, PairFilter filter) {
    // held is 0 to 2; the same phone chosen twice gives only 0 or 2, so One keeps no class then.
    const int held = static_cast<int>(Holds(entry, first)) + static_cast<int>(Holds(entry, second));
    switch (filter) {
    case PairFilter::Both:
        return held == 2;
    case PairFilter::One:
        return held == 1;
    case PairFilter::Neither:
        return held == 0;
    }
    return false;
}

bool PassesFilter(const ClassEntry& entry, int first, int second, PairFilter relation) {
    if (first == kAnyPhone && second == kAnyPhone)
        return true;
    if (first == kAnyPhone || second == kAnyPhone)
        return Holds(entry, first == kAnyPhone ? second : first);
    return Keeps(entry, first, second, relation);
}

} // namespace tarnwick
