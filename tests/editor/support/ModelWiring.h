#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_MODELWIRING_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_MODELWIRING_H

#include <gtest/gtest.h>

#include <cstddef>
#include <unordered_set>

namespace vaxlor::test {

/// Whether a graph's public vectors agree, as the dataflow items must leave
/// them: no null node, every non-null port entry of a node is one of the
/// graph's arcs, and every arc stands in some node's inputs or outputs.
/// Under AddressSanitizer, reading the nodes also shows a freed node left in
/// the graph.
template <typename Graph>
::testing::AssertionResult wiringIsConsistent(const Graph &graph)
{
    const std::unordered_set<const void *> arcs(graph.arcs.begin(), graph.arcs.end());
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
