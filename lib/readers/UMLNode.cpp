/*
 * Renders a node as the base record's text plus both edge id lists, unsplit.
 */
#include "readers/UMLNode.h"

UMLNode::~UMLNode() = default;

std::string UMLNode::toString() const
{
    return XMIBase::toString() + " outgoing : " + outgoing + " " + " incoming : " + incoming + " ";
}
