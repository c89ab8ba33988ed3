/*
 * Keeps an ordered list of item pointers, which it does not own, beside two hash indexes: from an
 * item to its slots, and from a graphics item to its items. Adding appends a slot and indexes it;
 * removing turns the slot into a gap and drops it from both indexes. Slot numbers match list
 * indexes only when there are no gaps, so readers that expose the list or an index compact it
 * first.
 */
#include "scene/DiagramItemRegistry.h"

#include "scene/DiagramItem.h"

#include <algorithm>

namespace {

// Lets entriesFor return a reference even when nothing is found.
const std::vector<DiagramItem *> noEntries;

} // namespace

void DiagramItemRegistry::add(DiagramItem *item)
{
    _slots.push_back(item);
    _erased.push_back(false);
    index(item, _slots.size() - 1);
}

void DiagramItemRegistry::index(DiagramItem *item, std::size_t slot)
{
    if (!item)
        return;
    // For an item already registered this keeps the existing record and its key, so all its
    // entries stay under one graphics item and can be found again on removal.
    auto [registration, added] = _registrations.try_emplace(item, Registration{item->graphicsItem(), {}});
    registration->second.positions.push_back(slot);
    if (registration->second.key)
        _byGraphicsItem[registration->second.key].push_back(item);
}

// Works on the address and the stored key without dereferencing the item. With positions {2, 5},
// slot 2 becomes a gap and {5} remains; the record goes with its last position.
void DiagramItemRegistry::unindexFirst(const DiagramItem *item)
{
    const auto registration = _registrations.find(item);
    if (registration == _registrations.end())
        return;
    if (const QGraphicsItem *key = registration->second.key) {
        auto byKey = _byGraphicsItem.find(key);
        std::vector<DiagramItem *> &sameKey = byKey->second;
        sameKey.erase(std::find(sameKey.begin(), sameKey.end(), item));
        if (sameKey.empty())
            _byGraphicsItem.erase(byKey);
    }
    std::vector<std::size_t> &positions = registration->second.positions;
    erase(positions.front());
    positions.erase(positions.begin());
    if (positions.empty())
        _registrations.erase(registration);
}

void DiagramItemRegistry::erase(std::size_t slot)
{
    // Null, not the freed item, for whoever still holds the list.
    _slots[slot] = nullptr;
    // Tells a gap from an entry that was registered as null, since both slots hold null.
    _erased[slot] = true;
    ++_erasedCount;
}

// Closes gaps in order and renumbers: [A, gap, B, A] becomes [A, B, A], with A at {0, 2} and B at
// {1}. It is const because the list that callers see stays the same.
void DiagramItemRegistry::compact() const
{
    if (_erasedCount == 0)
        return;
    for (auto &[item, registration] : _registrations)
        registration.positions.clear();
    std::size_t kept = 0;
    for (std::size_t slot = 0; slot < _slots.size(); ++slot) {
        if (_erased[slot])
            continue;
        DiagramItem *item = _slots[slot];
        _slots[kept] = item;
        if (item)
            _registrations.at(item).positions.push_back(kept);
        ++kept;
    }
    _slots.resize(kept);
    _erased.assign(kept, false);
    _erasedCount = 0;
}

void DiagramItemRegistry::removeFirst(DiagramItem *item)
{
    if (item) {
        unindexFirst(item);
    } else {
        // Gaps hold null as well, so they must be gone before the search for a real null entry.
        compact();
        const auto entry = std::find(_slots.begin(), _slots.end(), nullptr);
        if (entry != _slots.end())
            erase(static_cast<std::size_t>(entry - _slots.begin()));
    }
    // With 10 slots the sixth gap triggers this, which spreads the cost of moving entries over
    // many removals.
    if (_erasedCount > _slots.size() / 2)
        compact();
}

void DiagramItemRegistry::removeAll(const std::vector<const DiagramItem *> &sortedItems)
{
    for (const DiagramItem *item : sortedItems) {
        // Repeats until no duplicate is left, postponing compaction to the end. Null is never
        // contained, so null entries stay.
        while (contains(item))
            unindexFirst(item);
    }
    if (_erasedCount > _slots.size() / 2)
        compact();
}

void DiagramItemRegistry::assign(std::vector<DiagramItem *> entries)
{
    clear();
    _slots = std::move(entries);
    _erased.assign(_slots.size(), false);
    for (std::size_t slot = 0; slot < _slots.size(); ++slot)
        index(_slots[slot], slot);
}

void DiagramItemRegistry::clear()
{
    _slots.clear();
    _erased.clear();
    _erasedCount = 0;
    _registrations.clear();
    _byGraphicsItem.clear();
}

const std::vector<DiagramItem *> &DiagramItemRegistry::entries() const
{
    compact();
    return _slots;
}

bool DiagramItemRegistry::contains(const DiagramItem *item) const
{
    return item && _registrations.count(item) != 0;
}

const std::vector<DiagramItem *> &DiagramItemRegistry::entriesFor(const QGraphicsItem *item) const
{
    const auto found = _byGraphicsItem.find(item);
    return found == _byGraphicsItem.end() ? noEntries : found->second;
}

std::ptrdiff_t DiagramItemRegistry::indexOf(const DiagramItem *item) const
{
    compact();
    if (!item) {
        const auto entry = std::find(_slots.begin(), _slots.end(), nullptr);
        return entry == _slots.end() ? -1 : entry - _slots.begin();
    }
    const auto registration = _registrations.find(item);
    if (registration == _registrations.end())
        return -1;
    return static_cast<std::ptrdiff_t>(registration->second.positions.front());
}
