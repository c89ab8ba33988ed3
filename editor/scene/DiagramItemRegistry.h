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

    const std::vector<DiagramItem *> &entries() const { return _entries; }
    bool contains(const DiagramItem *item) const;
    /// The entries standing for a graphics item, in registration order.
    const std::vector<DiagramItem *> &entriesFor(const QGraphicsItem *item) const;
    /// Index of the first entry equal to the item, or -1.
    std::ptrdiff_t indexOf(const DiagramItem *item) const;

private:
    struct Registration {
        const QGraphicsItem *key;
        int count;
    };

    void index(DiagramItem *item);
    void unindexFirst(const DiagramItem *item);

    std::vector<DiagramItem *> _entries;
    std::unordered_map<const DiagramItem *, Registration> _registrations;
    std::unordered_map<const QGraphicsItem *, std::vector<DiagramItem *>> _byGraphicsItem;
};

#endif
