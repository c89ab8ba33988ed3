/*
 * Answers which instance, component and port an interconnection end refers to, using hash maps
 * filled once in the constructor. An end is resolved from instance name to position, from position
 * to component index, and from there to the port its bus reference names. The maps hold indices
 * taken at construction, so the parser's component list must not change while the lookup is in
 * use.
 */
#include "readers/IPXACT_DesignLookup.h"

#include "readers/IPXACT_Parser.h"

#include <functional>

std::size_t IPXACT_DesignLookup::IdentifierHash::operator()(const IPXACT_IDENTIFIER &id) const
{
    const std::hash<std::string> hash;
    std::size_t seed = 0;
    // The running seed is mixed into each step, so the order of the parts matters and swapping
    // vendor and library normally gives another hash.
    for (const std::string *part : {&id.vendor, &id.library, &id.name, &id.version})
        seed ^= hash(*part) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}

IPXACT_DesignLookup::IPXACT_DesignLookup(const IPXACT_Parser &parser, const IPXACT_DESIGN &design)
    : _parser(parser)
{
    // try_emplace keeps the first entry of a name or an identity.
    _componentById.reserve(parser.components.size());
    // This map must be complete before the instance loop, which resolves each component reference
    // through it.
    for (std::size_t c = 0; c < parser.components.size(); ++c)
        _componentById.try_emplace(parser.components[c].id, static_cast<unsigned int>(c));

    _instanceByName.reserve(design.componentInstances.size());
    _componentOfInstance.reserve(design.componentInstances.size());
    for (std::size_t i = 0; i < design.componentInstances.size(); ++i) {
        const IPXACT_COMPONENTINSTANCE &instance = design.componentInstances[i];
        _instanceByName.try_emplace(instance.instanceName, static_cast<unsigned int>(i));
        // Added for every instance, even one with a repeated name, so that the index stays the
        // design position: if positions 0 and 3 are both "u0", the name finds 0, yet position 3
        // keeps its own component.
        _componentOfInstance.push_back(componentIndexOf(instance.componentRef));
    }
    _componentOfNoInstance = componentIndexOf(IPXACT_IDENTIFIER{});
}

unsigned int IPXACT_DesignLookup::componentIndexOf(const IPXACT_IDENTIFIER &componentRef) const
{
    const auto it = _componentById.find(componentRef);
    return it == _componentById.end() ? IPXACT_Parser::notFound : it->second;
}

unsigned int IPXACT_DesignLookup::instancePosition(const std::string &instanceName) const
{
    const auto it = _instanceByName.find(instanceName);
    return it == _instanceByName.end() ? IPXACT_Parser::notFound : it->second;
}

const IPXACT_COMPONENT &IPXACT_DesignLookup::component(unsigned int componentIndex) const
{
    // The sentinel must be caught before indexing, as it is no valid position in the list.
    return componentIndex == IPXACT_Parser::notFound ? _noComponent : _parser.components[componentIndex];
}

IPXACT_DesignLookup::End IPXACT_DesignLookup::end(const IPXACT_ACTIVEINTERFACE &activeInterface) const
{
    const unsigned int position = instancePosition(activeInterface.componentRef);
    const unsigned int componentIndex =
        position == IPXACT_Parser::notFound ? _componentOfNoInstance : componentIndexAt(position);
    const IPXACT_COMPONENT &endComponent = component(componentIndex);
    // The component pointer refers to the parser's list or to this object's empty record, so the
    // result must not outlive either.
    return {position, componentIndex, &endComponent, _parser.getPortByName(endComponent, activeInterface.busRef)};
}
