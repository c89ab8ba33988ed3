#ifndef VAXLOR_SUPPORT_POINTERNUMBERING_H
#define VAXLOR_SUPPORT_POINTERNUMBERING_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace vaxlor {

/// Numbers 0, 1, 2, ... for distinct pointers, in the order in which they are
/// first added, so that data about the objects they point to can live in
/// plain vectors. Graph builders look up every port of every node: the table
/// is one open-addressed array, probed linearly and kept at most half
/// full, because a node-based hash map spends most of such a walk on cache
/// misses once the graph outgrows the cache. The null pointer is never
/// numbered.
class PointerNumbering {
public:
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();

    /// Room for that many distinct pointers before the table grows.
    explicit PointerNumbering(std::size_t expected = 0) { rehash(capacityFor(expected)); }

    /// The number of p, the next free number when p is new; none for null.
    std::size_t add(const void *p)
    {
        if (!p)
            return none;
        std::size_t slot = home(p);
        for (; _slots[slot].key; slot = (slot + 1) & _mask)
            if (_slots[slot].key == p)
                return _slots[slot].number;
        if (2 * (_count + 1) > _slots.size()) {
            rehash(2 * _slots.size());
            return add(p);
        }
        _slots[slot] = {p, _count};
        return _count++;
    }

    /// The number of p, none when it was never added.
    std::size_t find(const void *p) const
    {
        if (!p)
            return none;
        for (std::size_t slot = home(p); _slots[slot].key; slot = (slot + 1) & _mask)
            if (_slots[slot].key == p)
                return _slots[slot].number;
        return none;
    }

    /// How many pointers have a number.
    std::size_t size() const { return _count; }

private:
    // A key and its number share a cache line: a lookup that finds its key
    // reads no other line.
    struct Slot {
        const void *key = nullptr;
        std::size_t number = 0;
    };

    static std::size_t capacityFor(std::size_t expected)
    {
        std::size_t capacity = 16;
        while (capacity < 2 * expected)
            capacity *= 2;
        return capacity;
    }

    // Objects are aligned, so the low bits of their addresses carry little:
    // a Fibonacci multiply spreads all bits into the top ones that are kept.
    std::size_t home(const void *p) const
    {
        const auto bits = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
        return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> _shift);
    }

    void rehash(std::size_t capacity)
    {
        std::vector<Slot> old(capacity);
        old.swap(_slots);
        _mask = capacity - 1;
        _shift = 64;
        for (std::size_t c = capacity; c > 1; c /= 2)
            --_shift;
        for (const Slot &s : old) {
            if (!s.key)
                continue;
            std::size_t slot = home(s.key);
            while (_slots[slot].key)
                slot = (slot + 1) & _mask;
            _slots[slot] = s;
        }
    }

    std::vector<Slot> _slots;
    std::size_t _mask = 0;
    unsigned int _shift = 64;
    std::size_t _count = 0;
};

} // namespace vaxlor

#endif
