#ifndef VAXLOR_TESTS_SUPPORT_GRAPHDUMP_H
#define VAXLOR_TESTS_SUPPORT_GRAPHDUMP_H

#include "model/NodeKMEG.h"
#include "model/NodeKMEGSchedule.h"
#include "model/NodeLI.h"
#include "model/NodeSDF_base.h"
#include "model/NodeUniformSDF_base.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"
#include "model/TypeName.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

// Header only: the C++ export's round trip compiles it into a driver that
// links the library alone.
namespace vaxlor::test {

namespace dump {

inline std::string visible(const std::string &text)
{
    std::string result;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 32 || c == '"' || c == '\\') {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            result += code;
        } else {
            result += c;
        }
    }
    return result;
}

template <typename P>
std::string ports(const std::vector<P *> &entries, const std::vector<P *> &arcs)
{
    std::string text;
    for (const P *entry : entries) {
        if (!text.empty())
            text += ',';
        const auto it = std::find(arcs.begin(), arcs.end(), entry);
        text += !entry ? "-" : it == arcs.end() ? "?" : std::to_string(it - arcs.begin());
    }
    return "[" + text + "]";
}

inline std::string numbers(const std::vector<unsigned int> &values)
{
    std::string text;
    for (const unsigned int value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return "[" + text + "]";
}

template <typename N, typename P>
std::string node(const N &n, const std::vector<P *> &arcs)
{
    std::string line = typeName(typeid(n)) + " \"" + visible(n.name) + "\" in" + ports(n.inputs, arcs) + " out" +
                       ports(n.outputs, arcs);
    if constexpr (std::is_base_of_v<NodeSDF_base, N>)
        line += " inputWeights" + numbers(n.inputWeights) + " outputWeights" + numbers(n.outputWeights);
    if constexpr (std::is_base_of_v<NodeUniformSDF_base, N>)
        line += " weight " + std::to_string(n.weight);
    if constexpr (std::is_same_v<N, NodeKMEG>)
        if (const auto *routing = dynamic_cast<const NodeKMEGSchedule *>(&n))
            line += " routing " + routing->scheduler.toString();
    return line;
}

template <typename P>
std::string arc(const P &a)
{
    std::string line = typeName(typeid(a));
    if constexpr (std::is_same_v<P, RelayStation>) {
        line += " initial " + std::to_string(a.initialTokens) + " tokens " + std::to_string(a.tokens);
    } else {
        line += " initial " + std::to_string(a.initialTokens()) + " tokens " + std::to_string(a.tokens());
        if constexpr (std::is_base_of_v<PlaceCapacity, P>)
            line += " capacity " + std::to_string(a.capacity());
    }
    return line;
}

} // namespace dump

/// What the C++ export keeps of a graph, one line per node and per arc: node
/// classes and names, port wiring as positions in arcs ("-" for an
/// unconnected port), weights, routing words, token counts and capacities.
/// The export regroups LID and KMEG nodes by class, so their lines are
/// sorted; their names must then tell them apart.
template <typename G>
std::string canonicalDump(const G &graph)
{
    using N = std::remove_pointer_t<typename decltype(graph.nodes)::value_type>;
    std::vector<std::string> nodeLines;
    for (const N *n : graph.nodes)
        nodeLines.push_back(n ? dump::node(*n, graph.arcs) : "null");
    if constexpr (std::is_same_v<N, NodeLI> || std::is_same_v<N, NodeKMEG>)
        std::sort(nodeLines.begin(), nodeLines.end());
    std::string text;
    for (const std::string &line : nodeLines)
        text += "node " + line + "\n";
    for (std::size_t k = 0; k < graph.arcs.size(); ++k)
        text += "arc " + std::to_string(k) + " " + (graph.arcs[k] ? dump::arc(*graph.arcs[k]) : "null") + "\n";
    return text;
}

} // namespace vaxlor::test

#endif
