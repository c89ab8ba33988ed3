/*
 * Gives the abstract base's virtual destructor its one out-of-line definition.
 */
#include "model/GraphSDF_safety.h"

GraphSDF_safety::~GraphSDF_safety() = default;
