// HashIndex: an open-addressing index from 64-bit hashes to item numbers, for
// tables that keep their items elsewhere and decide equality themselves.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <vector>

namespace tarnwick {

// How full an index's slots may get before it doubles them. Slots three
// quarters full still find most items in the cache line they start in
// (eight to a line), at a few more probes than half full: an index that is
// the larger part of a search's memory fills them so far.
enum class IndexFill { Half, ThreeQuarters };

class HashIndex {
public:
    HashIndex() = default;
    explicit HashIndex(IndexFill fill) : fill_(fill) {}

    // Empties the index and keeps its room, for as many items again.
    void Clear() {
        std::fill(slots_.begin(), slots_.end(), Slot{});
        count_ = 0;
    }

    // The first item with this hash for which equal(item) holds, or 0.
    template <class Equal> int Find(std::uint64_t hash, Equal&& equal) const {
        if (slots_.empty())
            return 0;
        const std::uint32_t tag = Tag(hash);
        for (std::size_t i = Home(tag); slots_[i].item != 0; i = (i + 1) & mask())
            if (slots_[i].tag == tag && equal(slots_[i].item))
                return slots_[i].item;
        return 0;
    }

    // The first item stored with this hash, not compared, or 0: a guess
    // whose data a caller can start loading before it asks Find.
    int Candidate(std::uint64_t hash) const {
        if (slots_.empty())
            return 0;
        const std::uint32_t tag = Tag(hash);
        for (std::size_t i = Home(tag); slots_[i].item != 0; i = (i + 1) & mask())
            if (slots_[i].tag == tag)
                return slots_[i].item;
        return 0;
    }

    // Starts loading the slot where a search for the hash begins: a caller
    // that knows its next searches can have their memory arrive meanwhile.
    void Prefetch(std::uint64_t hash) const {
        if (!slots_.empty())
            __builtin_prefetch(&slots_[Home(Tag(hash))]);
    }

    std::size_t Count() const { return count_; }

    // Makes room for `count` items in all, so that inserting them moves nothing.
    void Reserve(std::size_t count) {
        std::size_t size = slots_.empty() ? 64 : slots_.size();
        while (Crowded(count, size))
            size *= 2;
        if (size > slots_.size())
            Rehash(size);
    }

    // Adds an item (a number above 0).
    void Insert(std::uint64_t hash, int item) {
        if (Crowded(count_ + 1, slots_.size()))
            Rehash(slots_.empty() ? 64 : slots_.size() * 2);
        Place({Tag(hash), item});
        ++count_;
    }

private:
    // A slot keeps the hash's upper half: its leading bits place the item,
    // so the table can grow without the full hash, and the rest tells most
    // other items in the way apart without asking the caller.
    struct Slot {
        std::uint32_t tag = 0;
        int item = 0; // 0: empty
    };

    bool Crowded(std::size_t count, std::size_t size) const {
        return fill_ == IndexFill::Half ? count * 2 > size : count * 4 > size * 3;
    }

    static std::uint32_t Tag(std::uint64_t hash) { return static_cast<std::uint32_t>(hash >> 32); }
    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t Home(std::uint32_t tag) const { return static_cast<std::size_t>(tag >> shift_); }

    void Place(Slot slot) {
        std::size_t i = Home(slot.tag);
        while (slots_[i].item != 0)
            i = (i + 1) & mask();
        slots_[i] = slot;
    }

    void Rehash(std::size_t size) { // size: a power of 2, at most 2^32
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(size, Slot{});
        shift_ = 32 - std::countr_zero(size);
        for (const Slot& slot : old)
            if (slot.item != 0)
                Place(slot);
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    int shift_ = 32; // 32 minus the log of the slot count
    IndexFill fill_ = IndexFill::Half;
};

// The same index in shards chosen by a hash's lowest bits, which no shard's
// slots depend on: threads can add items to different shards at once.
class ShardedHashIndex {
public:
    static constexpr std::size_t kShards = 8;

    ShardedHashIndex() = default;
    explicit ShardedHashIndex(IndexFill fill) { shards_.fill(HashIndex(fill)); }
    static std::size_t ShardOf(std::uint64_t hash) { return static_cast<std::size_t>(hash % kShards); }

    template <class Equal> int Find(std::uint64_t hash, Equal&& equal) const {
        return shards_[ShardOf(hash)].Find(hash, equal);
    }
    int Candidate(std::uint64_t hash) const { return shards_[ShardOf(hash)].Candidate(hash); }
    void Prefetch(std::uint64_t hash) const { shards_[ShardOf(hash)].Prefetch(hash); }
    void Insert(std::uint64_t hash, int item) { shards_[ShardOf(hash)].Insert(hash, item); }
    HashIndex& Shard(std::size_t shard) { return shards_[shard]; }

private:
    std::array<HashIndex, kShards> shards_;
};

// A well-mixed 64-bit value (splitmix64's finaliser).
inline std::uint64_t Mix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Each word is taken in by one multiplication and rotation, which map
// different words to different states, and the whole is mixed once at the
// end: a search hashes millions of sets of a few words.
inline std::uint64_t HashWords(std::span<const std::uint64_t> words) {
    std::uint64_t hash = 0x84222325CBF29CE4ull;
    for (const std::uint64_t w : words)
        hash = std::rotl((hash ^ w) * 0x9E3779B97F4A7C15ull, 29);
    return Mix64(hash);
}

} // namespace tarnwick
