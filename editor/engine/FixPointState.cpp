/*
 * Settles equality of two markings with the base class's sameParts.
 */
#include "engine/FixPointState.h"

bool FixPointState::operator==(const FixPointState &other) const { return sameParts(other); }
