#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_MODELWIRING_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_MODELWIRING_H

#include <gtest/gtest.h>

#include <cstddef>
#include <type_traits>
#include <unordered_set>
#include <utility>

namespace vaxlor::test {

template <typename Graph, typename = void>
struct HasBackArcs : std::false_type {};
template <typename Graph>
struct HasBackArcs<Graph, std::void_t<decltype(std::declval<const Graph &>().arcs_backpressure)>> : std::true_type {};

/// Whether a graph's public vectors agree, as the dataflow items must leave
/// them: no null node, every non-null port entry of a node is one of the
/// graph's arcs (or, once init() ran, of its back arcs), and every arc
/// stands in some node's inputs or outputs. Under AddressSanitizer, reading
/// the nodes also shows a freed node left in the graph.
template <typename Graph>
::testing::AssertionResult wiringIsConsistent(const Graph &graph)
{
    std::unordered_set<const void *> arcs(graph.arcs.begin(), graph.arcs.end());
    if constexpr (HasBackArcs<Graph>::value)
        arcs.insert(graph.arcs_backpressure.begin(), graph.arcs_backpressure.end());
    std::unordered_set<const void *> referenced;
    for (std::size_t n = 0; n < graph.nodes.size(); ++n) {
        const auto *node = graph.nodes[n];
        if (!node)
            return ::testing::AssertionFailure() << "node " << n << " is null";
        for (const auto *ports : {&node->inputs, &node->outputs}) {
            for (std::size_t k = 0; k < ports->size(); ++k) {
                const void *arc = (*ports)[k];
                if (!arc)
                    continue;
                if (arcs.count(arc) == 0)
                    return ::testing::AssertionFailure()
                           << "node " << n << " port " << k << " holds an arc that is not in arcs";
                referenced.insert(arc);
            }
        }
    }
    for (std::size_t a = 0; a < graph.arcs.size(); ++a) {
        if (!graph.arcs[a])
            return ::testing::AssertionFailure() << "arc " << a << " is null";
        if (referenced.count(graph.arcs[a]) == 0)
            return ::testing::AssertionFailure() << "arc " << a << " joins no node";
    }
    return ::testing::AssertionSuccess();
}

} // namespace vaxlor::test

#endif
