#include "scene/DiagramItemRegistry.h"

#include "scene/DiagramItem.h"

#include <algorithm>

namespace {

const std::vector<DiagramItem *> noEntries;
constexpr std::size_t smallRemoval = 4;

} // namespace

void DiagramItemRegistry::add(DiagramItem *item)
{
    _entries.push_back(item);
    index(item);
}

void DiagramItemRegistry::index(DiagramItem *item)
{
    if (!item)
        return;
    auto [registration, added] = _registrations.try_emplace(item, Registration{item->graphicsItem(), 0});
    ++registration->second.count;
    if (registration->second.key)
        _byGraphicsItem[registration->second.key].push_back(item);
}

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
    if (--registration->second.count == 0)
        _registrations.erase(registration);
}

void DiagramItemRegistry::removeFirst(DiagramItem *item)
{
    if (item && !contains(item))
        return;
    const auto entry = std::find(_entries.begin(), _entries.end(), item);
    if (entry == _entries.end())
        return;
    _entries.erase(entry);
    unindexFirst(item);
}

void DiagramItemRegistry::removeAll(const std::vector<const DiagramItem *> &sortedItems)
{
    std::vector<const DiagramItem *> registered;
    for (const DiagramItem *item : sortedItems) {
        if (contains(item))
            registered.push_back(item);
    }
    if (registered.empty())
        return;
    // Most deletions take one item or a few: a plain pass per item compares
    // pointers only, which beats a lookup per entry.
    if (registered.size() <= smallRemoval) {
        for (const DiagramItem *item : registered)
            _entries.erase(std::remove(_entries.begin(), _entries.end(), item), _entries.end());
    } else {
        _entries.erase(std::remove_if(_entries.begin(), _entries.end(),
                                      [&registered](const DiagramItem *entry) {
                                          return entry && std::binary_search(registered.begin(), registered.end(),
                                                                             entry);
                                      }),
                       _entries.end());
    }
    for (const DiagramItem *item : registered) {
        while (contains(item))
            unindexFirst(item);
    }
}

void DiagramItemRegistry::assign(std::vector<DiagramItem *> entries)
{
    clear();
    _entries = std::move(entries);
    for (DiagramItem *item : _entries)
        index(item);
}

void DiagramItemRegistry::clear()
{
    _entries.clear();
    _registrations.clear();
    _byGraphicsItem.clear();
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
    if (item && !contains(item))
        return -1;
    const auto entry = std::find(_entries.begin(), _entries.end(), item);
    return entry == _entries.end() ? -1 : entry - _entries.begin();
}
