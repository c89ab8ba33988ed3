/*
 * Renders a weight as the base record's text, then its value on a new line.
 */
#include "readers/UMLWeight.h"

UMLWeight::~UMLWeight() = default;

std::string UMLWeight::toString() const { return XMIBase::toString() + " value: " + value + " "; }
