/*
 * A guard adds nothing to the text its base class writes.
 */
#include "readers/UMLGuard.h"

UMLGuard::~UMLGuard() = default;

std::string UMLGuard::toString() const { return XMIBase::toString(); }
