#ifndef VAXLOR_MODEL_FIRINGBUDGETS_H
#define VAXLOR_MODEL_FIRINGBUDGETS_H

#include <cstddef>
#include <vector>

// The firing budgets (remainingFirings) that the graph kinds with a policy
// refill: a cycle ends when every node has spent its own budget.
namespace vaxlor::budgets {

template <typename N>
bool allSpent(const std::vector<N *> &nodes)
{
    if (nodes.empty())
        return false;
    for (const N *node : nodes)
        if (node->remainingFirings != 0)
            return false;
    return true;
}

/// When every budget is spent, node i gets reload(node, i).
template <typename N, typename Reload>
void reloadWhenAllSpent(const std::vector<N *> &nodes, Reload reload)
{
    if (!allSpent(nodes))
        return;
    for (std::size_t i = 0; i < nodes.size(); ++i)
        nodes[i]->remainingFirings = reload(*nodes[i], i);
}

/// ASAP: one firing per step, whatever was left. Periodic: a new iteration
/// starts once every node has fired its quota.
template <typename N, typename Reload>
void applyPolicy(const std::vector<N *> &nodes, bool periodic, Reload reload)
{
    if (!periodic) {
        for (N *node : nodes)
            node->remainingFirings = 1;
        return;
    }
    reloadWhenAllSpent(nodes, reload);
}

} // namespace vaxlor::budgets

#endif
