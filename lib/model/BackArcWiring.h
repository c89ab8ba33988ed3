#ifndef VAXLOR_MODEL_BACKARCWIRING_H
#define VAXLOR_MODEL_BACKARCWIRING_H

#include "model/ArcIndex.h"
#include "model/NodeSDF_base.h"
#include "model/PortTokens.h"

#include <cstddef>
#include <type_traits>
#include <vector>

// Wiring the back arcs of a capacity graph into its nodes' port vectors, and
// taking them out again. Shared by the three capacity kinds and the LID graph;
// SDF nodes keep one weight per port slot, so their weight lists follow.
namespace vaxlor::backarcs {

template <typename N>
constexpr bool hasPortWeights = std::is_base_of_v<NodeSDF_base, N>;

/// The slots at the kept positions, in order. Weight lists may be shorter
/// than their slots (a missing weight reads as 1): kept positions past the
/// end have no entry to keep.
template <typename T>
void keepPositions(std::vector<T> &items, const std::vector<bool> &kept)
{
    std::size_t out = 0;
    for (std::size_t s = 0; s < items.size() && s < kept.size(); ++s)
        if (kept[s])
            items[out++] = items[s];
    items.resize(out);
}

template <typename P>
std::vector<bool> forwardOrUnconnected(const std::vector<P *> &slots, const ArcIndex<P> &forward)
{
    std::vector<bool> kept(slots.size());
    for (std::size_t s = 0; s < slots.size(); ++s)
        kept[s] = !slots[s] || forward.contains(slots[s]);
    return kept;
}

/// Drops from every node's ports the entries that are not forward arcs (the
/// back arcs), with their weights. Unconnected slots stay where they are, so
/// the port numbers of the drawing keep pointing at the right slots.
template <typename N, typename P>
void unwire(const std::vector<N *> &nodes, const std::vector<P *> &forwardArcs)
{
    const ArcIndex<P> forward(forwardArcs);
    for (N *node : nodes) {
        const std::vector<bool> keptInputs = forwardOrUnconnected(node->inputs, forward);
        const std::vector<bool> keptOutputs = forwardOrUnconnected(node->outputs, forward);
        keepPositions(node->inputs, keptInputs);
        keepPositions(node->outputs, keptOutputs);
        if constexpr (hasPortWeights<N>) {
            keepPositions(node->inputWeights, keptInputs);
            keepPositions(node->outputWeights, keptOutputs);
        }
    }
}

/// Appends a weight for the port slot just added at position slot, padding
/// with 1 (the reading of a missing weight) so the pair stays aligned.
inline void appendWeight(std::vector<unsigned int> &weights, std::size_t slot, unsigned int weight)
{
    weights.resize(slot, 1u);
    weights.push_back(weight);
}

/// The consumer of forward arc k outputs back arc k and its producer inputs
/// it. An SDF consumer makes as much room as it takes, and a producer uses as
/// much room as it produces.
template <typename N, typename P>
void wire(const std::vector<N *> &nodes, const std::vector<P *> &forwardArcs, const std::vector<P *> &backArcs)
{
    const ArcIndex<P> forward(forwardArcs);
    for (N *node : nodes) {
        const std::size_t forwardOutputs = node->outputs.size();
        for (std::size_t s = 0; s < node->inputs.size(); ++s)
            forward.forEachPosition(node->inputs[s], [&](std::size_t k) {
                if constexpr (hasPortWeights<N>)
                    appendWeight(node->outputWeights, node->outputs.size(),
                                 ports::weightAt(node->inputWeights, s));
                node->outputs.push_back(backArcs[k]);
            });
        for (std::size_t s = 0; s < forwardOutputs; ++s)
            forward.forEachPosition(node->outputs[s], [&](std::size_t k) {
                if constexpr (hasPortWeights<N>)
                    appendWeight(node->inputWeights, node->inputs.size(),
                                 ports::weightAt(node->outputWeights, s));
                node->inputs.push_back(backArcs[k]);
            });
    }
}

} // namespace vaxlor::backarcs

#endif
