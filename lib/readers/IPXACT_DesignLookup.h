#ifndef VAXLOR_READERS_IPXACT_DESIGNLOOKUP_H
#define VAXLOR_READERS_IPXACT_DESIGNLOOKUP_H

#include "readers/IPXACT_Records.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

class IPXACT_Parser;

/// The lookups that a graph builder makes for every instance and every end
/// of an interconnection, answered from maps built once per build instead of
/// a scan of the design and of the components per question. Same answers
/// as the reader's own lookups: the first instance of a name, the first
/// component of an identity.
class IPXACT_DesignLookup {
public:
    /// One end of an interconnection as the builders see it.
    struct End {
        /// The position of the instance in the design, or notFound.
        unsigned int position;
        /// The index of its component in the reader's list, or notFound.
        unsigned int componentIndex;
        /// Its component; an empty record when there is none.
        const IPXACT_COMPONENT *component;
        /// The component's port named by the end's bus reference; a default
        /// port (a wire of direction unknown) when there is none.
        IPXACT_PORT port;
    };

    /// Both must outlive the lookup.
    IPXACT_DesignLookup(const IPXACT_Parser &parser, const IPXACT_DESIGN &design);

    unsigned int instancePosition(const std::string &instanceName) const;
    /// The component index of the instance at `position` (from 0).
    unsigned int componentIndexAt(unsigned int position) const { return _componentOfInstance[position]; }
    /// The component at `componentIndex`; an empty record for notFound.
    const IPXACT_COMPONENT &component(unsigned int componentIndex) const;
    End end(const IPXACT_ACTIVEINTERFACE &activeInterface) const;

private:
    struct IdentifierHash {
        std::size_t operator()(const IPXACT_IDENTIFIER &id) const;
    };

    unsigned int componentIndexOf(const IPXACT_IDENTIFIER &componentRef) const;

    const IPXACT_Parser &_parser;
    std::unordered_map<std::string, unsigned int> _instanceByName;
    std::unordered_map<IPXACT_IDENTIFIER, unsigned int, IdentifierHash> _componentById;
    std::vector<unsigned int> _componentOfInstance;
    /// An instance name that matches no instance still reaches a component
    /// with an all-empty identity, as the reader's lookups do.
    unsigned int _componentOfNoInstance;
    IPXACT_COMPONENT _noComponent;
};

#endif
