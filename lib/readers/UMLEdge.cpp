/*
 * Writes an edge as one text: base part, ends, guard, weight.
 */
#include "readers/UMLEdge.h"

UMLEdge::~UMLEdge() = default;

std::string UMLEdge::toString() const
{
    return XMIBase::toString() + " source: " + source + " " + " target: " + target + " " + guard.toString()
        + weight.toString();
}
