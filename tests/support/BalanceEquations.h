#ifndef VAXLOR_TESTS_SUPPORT_BALANCEEQUATIONS_H
#define VAXLOR_TESTS_SUPPORT_BALANCEEQUATIONS_H

#include "model/NodeSDF_base.h"
#include "model/NodeUniformSDF_base.h"

#include <cstddef>
#include <optional>
#include <vector>

class NodeKMEG;

namespace vaxlor::test {

/// One place of a dataflow graph as the balance equations see it:
/// produced * x[producer] = consumed * x[consumer].
struct BalanceEdge {
    std::size_t producer;
    std::size_t consumer;
    unsigned long long produced;
    unsigned long long consumed;
};

/// The exact least positive whole solution of the balance equations, found
/// without a solver: the rates are propagated through each connected
/// component in exact whole numbers, checked on every edge, and every
/// component is divided by its gcd. Nothing when no positive solution exists.
/// Throws std::overflow_error when a count does not fit in 64 bits.
std::optional<std::vector<unsigned long long>> solveBalanceEquations(std::size_t nodeCount,
                                                                     const std::vector<BalanceEdge> &edges);

// The rates as the model reads them: a missing weight entry reads as 1.
inline unsigned long long inputRate(const NodeSDF_base &node, std::size_t port)
{
    return port < node.inputWeights.size() ? node.inputWeights[port] : 1;
}
inline unsigned long long outputRate(const NodeSDF_base &node, std::size_t port)
{
    return port < node.outputWeights.size() ? node.outputWeights[port] : 1;
}
inline unsigned long long inputRate(const NodeUniformSDF_base &node, std::size_t) { return node.weight; }
inline unsigned long long outputRate(const NodeUniformSDF_base &node, std::size_t) { return node.weight; }
// A select or merge node counts periods of its routing word: it takes or
// gives a whole period on its single side and the letters that route to a
// port on its other side (false to port 0, true to the others). A
// transition moves one token; a node of any other exact type moves none.
unsigned long long inputRate(const NodeKMEG &node, std::size_t port);
unsigned long long outputRate(const NodeKMEG &node, std::size_t port);

/// The balance edges of an SDF, uniform SDF, capacity SDF or KMEG graph: one per
/// place of arcs that has a producer and a consumer (the last node listing
/// it, as the model reads it). Back places of capacity graphs are not in arcs.
template <typename G>
std::vector<BalanceEdge> balanceEdges(const G &graph)
{
    constexpr std::size_t none = static_cast<std::size_t>(-1);
    std::vector<BalanceEdge> edges;
    for (const auto *arc : graph.arcs) {
        BalanceEdge edge{none, none, 0, 0};
        for (std::size_t j = 0; arc && j < graph.nodes.size(); ++j) {
            const auto *node = graph.nodes[j];
            for (std::size_t k = 0; node && k < node->inputs.size(); ++k)
                if (node->inputs[k] == arc)
                    edge = {edge.producer, j, edge.produced, inputRate(*node, k)};
            for (std::size_t k = 0; node && k < node->outputs.size(); ++k)
                if (node->outputs[k] == arc)
                    edge = {j, edge.consumer, outputRate(*node, k), edge.consumed};
        }
        if (edge.producer != none && edge.consumer != none)
            edges.push_back(edge);
    }
    return edges;
}

} // namespace vaxlor::test

#endif
