#ifndef VAXLOR_TESTS_SUPPORT_OWNEDGRAPH_H
#define VAXLOR_TESTS_SUPPORT_OWNEDGRAPH_H

#include <memory>
#include <set>
#include <vector>

namespace vaxlor::test {

/// Takes a graph that a reader or builder returned, together with every node
/// and arc its vectors point to (a graph owns none of them), and frees them
/// all once, whatever the vectors repeat or leave null.
template <typename G>
class OwnedGraph {
public:
    explicit OwnedGraph(G *graph) : _graph(graph) {}
    ~OwnedGraph()
    {
        if (!_graph)
            return;
        freeEach(_graph->nodes);
        freeEach(_graph->arcs);
    }
    OwnedGraph(const OwnedGraph &) = delete;
    OwnedGraph &operator=(const OwnedGraph &) = delete;
    OwnedGraph(OwnedGraph &&) = default;

    G *get() const { return _graph.get(); }
    G *operator->() const { return _graph.get(); }
    G &operator*() const { return *_graph; }
    explicit operator bool() const { return _graph != nullptr; }

private:
    template <typename T>
    static void freeEach(const std::vector<T *> &objects)
    {
        std::set<T *> freed;
        for (T *object : objects)
            if (object && freed.insert(object).second)
                delete object;
    }

    std::unique_ptr<G> _graph;
};

} // namespace vaxlor::test

#endif
