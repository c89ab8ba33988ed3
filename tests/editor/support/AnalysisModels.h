#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_ANALYSISMODELS_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_ANALYSISMODELS_H

#include "model/NodeSDF_base.h"
#include "model/Place.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace vaxlor::test {

/// Owns the nodes and arcs that a scene's graph points to, as the diagram
/// items own them in the program, and wires them into a graph the scene's
/// mode object then owns. Declare it before the window, so the objects
/// outlive the graphs.
template <typename G>
class ModelGraph {
public:
    using Node = std::remove_pointer_t<typename decltype(G::nodes)::value_type>;
    using Arc = std::remove_pointer_t<typename decltype(G::arcs)::value_type>;

    /// Nodes of type K (default: the graph's own node type) named n0, n1, ...
    template <typename K = Node>
    ModelGraph &nodes(std::size_t count)
    {
        for (std::size_t i = 0; i < count; ++i) {
            auto node = std::make_unique<K>();
            node->name = "n" + std::to_string(_graph->nodes.size());
            _graph->nodes.push_back(node.get());
            _nodes.push_back(std::move(node));
        }
        return *this;
    }

    /// An arc from node `from` to node `to` holding tokens; capacity on the
    /// capacity places, rates on the SDF ports.
    ModelGraph &arc(std::size_t from, std::size_t to, unsigned int tokens, unsigned int capacity = 0,
                    unsigned int produced = 1, unsigned int consumed = 1)
    {
        if constexpr (std::is_base_of_v<NodeSDF_base, Node>) {
            _graph->nodes[from]->outputWeights.push_back(produced);
            _graph->nodes[to]->inputWeights.push_back(consumed);
        }
        auto arc = std::make_unique<Arc>();
        arc->name = "a" + std::to_string(_graph->arcs.size());
        if constexpr (std::is_same_v<Arc, RelayStation>) {
            arc->initialTokens = arc->tokens = tokens;
        } else {
            arc->setInitialTokens(tokens);
            if constexpr (std::is_same_v<Arc, PlaceCapacity>)
                arc->setCapacity(capacity);
        }
        _graph->nodes[from]->outputs.push_back(arc.get());
        _graph->nodes[to]->inputs.push_back(arc.get());
        _graph->arcs.push_back(arc.get());
        _arcs.push_back(std::move(arc));
        return *this;
    }

    /// A circuit through the nodes in order, tokens on its closing arc.
    ModelGraph &ring(const std::vector<std::size_t> &order, unsigned int tokens)
    {
        for (std::size_t i = 0; i < order.size(); ++i)
            arc(order[i], order[(i + 1) % order.size()], i + 1 == order.size() ? tokens : 0);
        return *this;
    }

    G *graph() const { return _graph; }
    /// Hands the graph over (to the mode object); the objects stay here.
    G *release() { return std::exchange(_graph, nullptr); }
    Node *node(std::size_t i) const { return static_cast<Node *>(_nodes[i].get()); }
    Arc *arcAt(std::size_t i) const { return _arcs[i].get(); }

    ~ModelGraph() { delete _graph; }

private:
    G *_graph = new G;
    std::vector<std::unique_ptr<Node>> _nodes;
    std::vector<std::unique_ptr<Arc>> _arcs;
};

} // namespace vaxlor::test

#endif
