/*
 * Supplies the destructor for nodes joined by relay stations, which it does not delete.
 */
#include "model/NodeLI.h"

NodeLI::~NodeLI() = default;
