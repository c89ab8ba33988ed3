#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMITEMREGISTRY_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMITEMREGISTRY_H

#include <cstddef>
#include <unordered_map>
#include <vector>

class DiagramItem;
class QGraphicsItem;

/// The scene's list of diagram items in registration order, duplicates and
/// null entries allowed, with a side index by item and by graphics item so
/// that membership and lookups do not scan the list.
///
/// An entry is indexed under the graphics item it had when it was added, so
/// items are registered once their graphics-item pointer is set.
///
/// Removing an entry only marks its slot (which then holds null); the list
/// closes the gaps when it is read or when half of it is gaps, so that
/// deleting items one by one does not move the whole list each time.
class DiagramItemRegistry {
public:
    void add(DiagramItem *item);
    /// Erases the first entry equal to the item; an absent item changes nothing.
    void removeFirst(DiagramItem *item);
    /// Erases every entry of the given items (sorted by address).
    void removeAll(const std::vector<const DiagramItem *> &sortedItems);
    /// Replaces the whole list (a loaded project) and rebuilds the index.
    void assign(std::vector<DiagramItem *> entries);
    void clear();

    const std::vector<DiagramItem *> &entries() const;
    bool contains(const DiagramItem *item) const;
    /// The entries standing for a graphics item, in registration order.
    const std::vector<DiagramItem *> &entriesFor(const QGraphicsItem *item) const;
    /// Index of the first entry equal to the item, or -1.
    std::ptrdiff_t indexOf(const DiagramItem *item) const;

private:
    struct Registration {
        const QGraphicsItem *key;
        /// Slots of the item's entries, ascending.
        std::vector<std::size_t> positions;
    };

    void index(DiagramItem *item, std::size_t slot);
    void unindexFirst(const DiagramItem *item);
    void erase(std::size_t slot);
    void compact() const;

    mutable std::vector<DiagramItem *> _slots;
    mutable std::vector<bool> _erased;
    mutable std::size_t _erasedCount = 0;
    mutable std::unordered_map<const DiagramItem *, Registration> _registrations;
    std::unordered_map<const QGraphicsItem *, std::vector<DiagramItem *>> _byGraphicsItem;
};

#endif
