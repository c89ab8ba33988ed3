#ifndef VAXLOR_TESTS_SUPPORT_GRAPHFIXTURE_H
#define VAXLOR_TESTS_SUPPORT_GRAPHFIXTURE_H

#include "model/NodeSDF_base.h"

#include "support/ArcPool.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace vaxlor::test {

/// A graph of kind G with the nodes and arcs that it points to, owned here as
/// the editor's items own them in the program.
template <typename G>
class GraphFixture {
public:
    using NodeType = std::remove_pointer_t<typename decltype(G::nodes)::value_type>;
    using ArcType = std::remove_pointer_t<typename decltype(G::arcs)::value_type>;

    template <typename K>
    K *add(const std::string &name)
    {
        _nodes.push_back(std::make_unique<K>());
        K *node = static_cast<K *>(_nodes.back().get());
        node->name = name;
        graph.nodes.push_back(node);
        return node;
    }

    /// A new arc from producer to consumer, appended to the producer's outputs,
    /// the consumer's inputs and the graph's arcs. SDF nodes get the rates as
    /// port weights.
    ArcType *connect(NodeType *producer, NodeType *consumer, unsigned int tokens, unsigned int produced = 1,
                     unsigned int consumed = 1)
    {
        ArcType *arc = _arcs.add(tokens, "a" + std::to_string(graph.arcs.size()));
        producer->outputs.push_back(arc);
        consumer->inputs.push_back(arc);
        if constexpr (std::is_base_of_v<NodeSDF_base, NodeType>) {
            producer->outputWeights.push_back(produced);
            consumer->inputWeights.push_back(consumed);
        }
        graph.arcs.push_back(arc);
        return arc;
    }

    /// The current tokens of the graph's arcs, in arcs order.
    std::vector<unsigned int> tokens() const
    {
        std::vector<unsigned int> result;
        for (const ArcType *arc : graph.arcs)
            result.push_back(tokensOf(*arc));
        return result;
    }

    /// The firing traces of the graph's nodes, in nodes order.
    std::vector<std::string> traces() const
    {
        std::vector<std::string> result;
        for (const NodeType *node : graph.nodes)
            result.push_back(node->_schedule.init.toString());
        return result;
    }

    ArcPool<ArcType> &arcs() { return _arcs; }

    G graph;

private:
    std::vector<std::unique_ptr<NodeType>> _nodes;
    ArcPool<ArcType> _arcs;
};

} // namespace vaxlor::test

#endif
