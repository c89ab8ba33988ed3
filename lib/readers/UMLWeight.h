#ifndef VAXLOR_READERS_UMLWEIGHT_H
#define VAXLOR_READERS_UMLWEIGHT_H

#include "readers/XMIBase.h"

#include <string>

/// The weight of an activity edge. Its `value` is a token rate for the SDF
/// kinds and a routing word for KMEG selects and merges.
class UMLWeight : public XMIBase {
public:
    UMLWeight() = default;
    UMLWeight(const UMLWeight &) = default;
    UMLWeight &operator=(const UMLWeight &) = default;
    ~UMLWeight() override;

    std::string toString() const override;

    std::string value;
};

#endif
