/*
 * Defines the virtual destructor out of line, giving the class's vtable one home.
 */
#include "model/WeightedASAPFixPointExecution.h"

WeightedASAPFixPointExecution::~WeightedASAPFixPointExecution() = default;
