#ifndef VAXLOR_EDITOR_ARCHIVE_GRAPHCHECK_H
#define VAXLOR_EDITOR_ARCHIVE_GRAPHCHECK_H

#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/NodeMerge.h"
#include "model/NodeSDF_base.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/ShellNode.h"
#include "model/TransportationNode.h"

#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

/// What a graph read from a file must be before the editor draws or runs it.
/// A file names class numbers only, so a hand-edited or foreign file can hold
/// objects the kind never holds, or ports joined to arcs the graph does not
/// know; drawing or stepping such a graph would use objects nobody owns.
///
/// check() answers an empty text for a sound graph and the first fault
/// otherwise. On a sound graph it also mends what readers may rightly meet:
/// SDF weight lists shorter than their ports get weight 1 for the missing
/// ports, and the back relay stations that an LID graph's nodes still hold
/// from an earlier init become the graph's own back relay stations again (the
/// graph owns them, and its next init replaces them).
class GraphCheck {
public:
    template <typename G>
    static std::string check(G &graph)
    {
        using Node = std::remove_pointer_t<typename decltype(graph.nodes)::value_type>;
        using Arc = std::remove_pointer_t<typename decltype(graph.arcs)::value_type>;
        std::unordered_set<const Arc *> known;
        for (const Arc *arc : graph.arcs) {
            if (!arc)
                return "an arc of the graph is missing";
            if (typeid(*arc) != typeid(Arc))
                return "an arc is of another class than the graph's arcs";
            if (!known.insert(arc).second)
                return "an arc stands twice in the graph";
        }
        const std::unordered_set<const Arc *> forward = known;
        // The graph deletes its back arcs: one that is also a forward arc, or
        // stands twice, would be deleted twice.
        if constexpr (hasBackArcs<G>) {
            for (const Arc *back : graph.arcs_backpressure) {
                if (!back)
                    continue;
                if (typeid(*back) != typeid(Arc))
                    return "a back arc is of another class than the graph's arcs";
                if (!known.insert(back).second)
                    return "an arc stands twice in the graph";
            }
        }
        std::vector<Arc *> strays;
        std::unordered_set<const Node *> nodes;
        std::unordered_set<const Arc *> consumed;
        std::unordered_set<const Arc *> produced;
        for (Node *node : graph.nodes) {
            if (!node)
                return "a node of the graph is missing";
            if (!fitsKind(*node))
                return "a node is of another class than the graph's nodes";
            if (!nodes.insert(node).second)
                return "a node stands twice in the graph";
            for (const auto &[ports, joined] :
                 {std::pair(&node->inputs, &consumed), std::pair(&node->outputs, &produced)})
                for (Arc *arc : *ports) {
                    if (!arc)
                        continue;
                    // Each drawn arc owns its place in the two slots it joins
                    // and clears only those when it goes.
                    if (forward.count(arc) && !joined->insert(arc).second)
                        return "an arc is joined to two ports of one side";
                    if (known.count(arc))
                        continue;
                    if (!std::is_same_v<G, GraphLID> || typeid(*arc) != typeid(Arc))
                        return "a port is joined to an arc that the graph does not hold";
                    strays.push_back(arc);
                    known.insert(arc);
                }
        }
        if constexpr (std::is_same_v<G, GraphLID>)
            graph.arcs_backpressure.insert(graph.arcs_backpressure.end(), strays.begin(), strays.end());
        for (Node *node : graph.nodes)
            padWeights(*node);
        return {};
    }

private:
    template <typename G, typename = void>
    struct BackArcs : std::false_type {};
    template <typename G>
    struct BackArcs<G, std::void_t<decltype(std::declval<G &>().arcs_backpressure)>> : std::true_type {};
    template <typename G>
    static constexpr bool hasBackArcs = BackArcs<G>::value && !std::is_same_v<G, GraphLID>;

    template <typename N>
    static bool fitsKind(const N &node)
    {
        return typeid(node) == typeid(N);
    }
    static bool fitsKind(const NodeLI &node)
    {
        return typeid(node) == typeid(ShellNode) || typeid(node) == typeid(TransportationNode);
    }
    static bool fitsKind(const NodeKMEG &node)
    {
        return typeid(node) == typeid(NodeTransitionKMEG) || typeid(node) == typeid(NodeSelect)
               || typeid(node) == typeid(NodeMerge);
    }

    template <typename N>
    static void padWeights(N &node)
    {
        if constexpr (std::is_base_of_v<NodeSDF_base, N>) {
            if (node.inputWeights.size() < node.inputs.size())
                node.inputWeights.resize(node.inputs.size(), 1);
            if (node.outputWeights.size() < node.outputs.size())
                node.outputWeights.resize(node.outputs.size(), 1);
        }
    }
};

#endif
