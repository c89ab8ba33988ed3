/*
 * Holds the out-of-line destructor of an otherwise purely abstract interface.
 */
#include "scene/DiagramItemShape.h"

DiagramItemShape::~DiagramItemShape() = default;
