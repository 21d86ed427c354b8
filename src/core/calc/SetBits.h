// SetBits: the set bits of a bit set kept in Words, as a range of their
// indices, lowest first: for (std::size_t p : SetBits(members)).
#pragma once

#include "calc/Calc.h"

#include <bit>
#include <cstddef>
#include <iterator>
#include <span>

namespace tarnwick {

class SetBits {
public:
    explicit SetBits(std::span<const Word> words) : words_(words) {}

    class Iterator {
    public:
        using value_type = std::size_t;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        explicit Iterator(std::span<const Word> words) : words_(words) { SkipEmptyWords(); }

        std::size_t operator*() const { return base_ + static_cast<std::size_t>(std::countr_zero(bits_)); }
        Iterator& operator++() {
            bits_ &= bits_ - 1; // the lowest set bit, taken away
            SkipEmptyWords();
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }
        bool operator==(std::default_sentinel_t) const { return bits_ == 0; }

    private:
        void SkipEmptyWords() {
            while (bits_ == 0 && next_ < words_.size()) {
                base_ = next_ * 64;
                bits_ = words_[next_++];
            }
        }

        std::span<const Word> words_;
        std::size_t next_ = 0; // the word after the one in bits_
        std::size_t base_ = 0; // the index of bit 0 of the word in bits_
        Word bits_ = 0;        // the bits of that word not yet visited
    };

    Iterator begin() const { return Iterator(words_); }
    std::default_sentinel_t end() const { return {}; }

private:
    std::span<const Word> words_;
};

} // namespace tarnwick
