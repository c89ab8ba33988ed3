/*
 * Gives the deletion listener interface its virtual destructor, which does nothing itself.
 */
#include "scene/DiagramItemTracker.h"

DiagramItemTracker::~DiagramItemTracker() = default;
