#ifndef VAXLOR_READERS_UMLNODE_H
#define VAXLOR_READERS_UMLNODE_H

#include "readers/XMIBase.h"

#include <string>

/// An activity node ("node" element). The edge id lists stay unsplit, as the
/// file writes them; `UMLActivityDiagram::split` cuts them at blanks.
class UMLNode : public XMIBase {
public:
    UMLNode() = default;
    UMLNode(const UMLNode &) = default;
    UMLNode &operator=(const UMLNode &) = default;
    ~UMLNode() override;

    std::string toString() const override;

    std::string outgoing;
    std::string incoming;
};

#endif
