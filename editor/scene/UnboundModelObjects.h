#ifndef VAXLOR_EDITOR_SCENE_UNBOUNDMODELOBJECTS_H
#define VAXLOR_EDITOR_SCENE_UNBOUNDMODELOBJECTS_H

#include <cstddef>
#include <memory>
#include <vector>

class Node;
class Place;
class RelayStation;

/// The nodes and arcs of a drawing's graphs that no item is bound to.
///
/// A dataflow item owns the model object it is bound to. Delete and Cut take
/// an item out of the drawing and leave its object in the graph (the item
/// waits in the copy history), so a project saved then holds graph objects
/// that no item of the file binds. Opened again they stay in their graphs,
/// as they were, and this record owns them: they go with the drawing's mode
/// object.
class UnboundModelObjects {
public:
    UnboundModelObjects();
    ~UnboundModelObjects();
    UnboundModelObjects(const UnboundModelObjects &) = delete;
    UnboundModelObjects &operator=(const UnboundModelObjects &) = delete;

    void adopt(Node *node);
    void adopt(Place *place);
    void adopt(RelayStation *station);

    std::size_t size() const;

private:
    std::vector<std::unique_ptr<Node>> _nodes;
    std::vector<std::unique_ptr<Place>> _places;
    std::vector<std::unique_ptr<RelayStation>> _stations;
};

#endif
