/*
 * Defines only the destructor of the abstract class behind the mark, execute, unmark step.
 */
#include "model/NodeExecutable.h"

NodeExecutable::~NodeExecutable() = default;
