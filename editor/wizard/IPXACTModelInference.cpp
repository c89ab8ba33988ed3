/*
 * Reduces the parser's components to counts by role, and the counts to one graph kind by a fixed
 * list of rules. The steps are separate, so the check page can print the same counts that the kind
 * was inferred from.
 */
#include "wizard/IPXACTModelInference.h"

#include "readers/IPXACT_Parser.h"

#include <utility>

IPXACTModelInference::Counts IPXACTModelInference::count(const IPXACT_Parser &parser)
{
    Counts counts;
    const auto components = static_cast<unsigned int>(parser.components.size());
    for (unsigned int c = 0; c < components; ++c) {
        // The order of the tests matters: the special node roles come before the plain one, so a
        // component that answers to both is counted under the special role alone.
        if (parser.isVaxlorKMEGNode(c))
            ++counts.kmegNodes;
        else if (parser.isVaxlorSDFNode(c))
            ++counts.sdfNodes;
        else if (parser.isVaxlorUniformSDFNode(c))
            ++counts.uniformSDFNodes;
        else if (parser.isVaxlorNode(c))
            ++counts.nodes;

        // A chain of its own, independent of the node tests above.
        if (parser.isVaxlorPlace(c))
            ++counts.places;
        else if (parser.isVaxlorPlaceCapacity(c))
            ++counts.placeCapacities;
        else if (parser.isVaxlorRS(c))
            ++counts.relayStations;
    }
    return counts;
}

std::string IPXACTModelInference::summary(const Counts &counts)
{
    const std::pair<const char *, unsigned int> entries[] = {
        {"Places", counts.places},     {"PlaceCapacity", counts.placeCapacities},
        {"RSs", counts.relayStations}, {"Nodes", counts.nodes},
        {"NodesKMEG", counts.kmegNodes}, {"NodeSDF", counts.sdfNodes},
        {"NodeUniformSDF", counts.uniformSDFNodes},
    };
    std::string text;
    for (const auto &[name, value] : entries)
        text += std::string(name) + "[" + std::to_string(value) + "]<br>";
    return text;
}

// The order of the rules is part of the result. With 3 plain nodes, 4 places and 1 KMEG node, the
// SDF rule fails, MG fails because kmegNodes is not 0, MG Capacity fails without capacity places,
// and KMEG is returned. One capacity place more would make it MG Capacity, which is tested before
// KMEG.
IPXACTModelInference::Kind IPXACTModelInference::infer(const Counts &c)
{
    if (c.sdfNodes > 0 && c.places > 0)
        return {WizardKind::SDF, "SDF"};
    if (c.nodes > 0 && c.places > 0 && c.kmegNodes == 0)
        return {WizardKind::MG, "MG"};
    if (c.nodes > 0 && c.placeCapacities > 0)
        return {WizardKind::MGCapacity, "MG Capacity"};
    if (c.nodes > 0 && c.places > 0 && c.kmegNodes > 0)
        return {WizardKind::KMEG, "KMEG"};
    if (c.sdfNodes > 0 && c.placeCapacities > 0)
        return {WizardKind::SDFCapacity, "SDF Capacity"};
    if (c.uniformSDFNodes > 0 && c.places > 0)
        return {WizardKind::UniformSDF, "Uniform SDF"};
    if (c.uniformSDFNodes > 0 && c.placeCapacities > 0)
        return {WizardKind::UniformSDFCapacity, "Uniform SDF Capacity"};
    if (c.nodes > 0 && c.relayStations > 0)
        return {WizardKind::LID, "LID"};
    // Nodes without any kind of arc end here too, as each rule asks for both.
    return {WizardKind::None, "NO IDEA"};
}
