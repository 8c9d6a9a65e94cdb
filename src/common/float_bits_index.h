#pragma once
// A number given once to each distinct float value, found again by the
// value's bits (so -0 and 0, or two NaNs of other bits, are never taken for
// one another). The values sit in one table probed in turn: no node per
// value, so indexing the amounts of a few hundred thousand bets allocates a
// handful of times. What the number stands for (a text made once per value)
// is the caller's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace qv {

class FloatBitsIndex {
public:
    // The number of `x`: the one `make()` gave the first time `x` came.
    template <class Make>
    std::uint32_t of(float x, Make make)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &x, sizeof bits);
        if ((count_ + 1) * 2 > slots_.size()) grow();
        const size_t mask = slots_.size() - 1;
        for (size_t i = slotOf(bits);; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.number == None) {
                slot = {bits, make()};
                ++count_;
                return slot.number;
            }
            if (slot.bits == bits) return slot.number;
        }
    }

private:
    static constexpr std::uint32_t None = UINT32_MAX;
    struct Slot {
        std::uint32_t bits = 0;
        std::uint32_t number = None;
    };
    size_t slotOf(std::uint32_t bits) const
    {
        return static_cast<size_t>((bits * 0x9E3779B97F4A7C15ull) >> 32) & (slots_.size() - 1);
    }
    void grow()
    {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(old.size() * 2, 256), Slot{});
        const size_t mask = slots_.size() - 1;
        for (const Slot& s : old) {
            if (s.number == None) continue;
            size_t i = slotOf(s.bits);
            while (slots_[i].number != None) i = (i + 1) & mask;
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

}  // namespace qv
