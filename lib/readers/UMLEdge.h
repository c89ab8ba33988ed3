#ifndef VAXLOR_READERS_UMLEDGE_H
#define VAXLOR_READERS_UMLEDGE_H

#include "readers/UMLGuard.h"
#include "readers/UMLWeight.h"
#include "readers/XMIBase.h"

#include <string>

/// An activity edge ("edge" element) with the ids of its two ends and its
/// first guard and weight (all empty when the edge has none).
class UMLEdge : public XMIBase {
public:
    UMLEdge() = default;
    UMLEdge(const UMLEdge &) = default;
    UMLEdge &operator=(const UMLEdge &) = default;
    ~UMLEdge() override;

    std::string toString() const override;

    std::string source;
    std::string target;
    UMLGuard guard;
    UMLWeight weight;
};

#endif
