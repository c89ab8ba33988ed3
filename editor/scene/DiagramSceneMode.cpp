/*
 * Stores the editing mode as a plain number and accepts any value.
 */
#include "scene/DiagramSceneMode.h"

DiagramSceneMode::~DiagramSceneMode()
{
    _mode = 0;
}

void DiagramSceneMode::setMode(int mode)
{
    _mode = mode;
}

int DiagramSceneMode::mode() const
{
    return _mode;
}
