/*
 * Defines the interface's virtual destructor out of line, in one place.
 */
#include "scene/DiagramDialogInterface.h"

DiagramDialogInterface::~DiagramDialogInterface() = default;
