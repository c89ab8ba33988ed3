// Handlers of the selection, deletion and transformation modes (0 to 5): the mode object's dispatchers
// call every one of them for every event; each acts only in its own mode,
// but the key-press handlers return to the selection mode on Escape in every mode.
// The handlers still empty here are the tools' own work, built with them.

#include "scene/DiagramSceneMyMode.h"

void DiagramSceneMyMode::pressSelection()
{
}

void DiagramSceneMyMode::moveSelection()
{
}

void DiagramSceneMyMode::releaseSelection()
{
}

void DiagramSceneMyMode::doubleClickSelection()
{
}

void DiagramSceneMyMode::keyPressSelection()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseSelection()
{
}

void DiagramSceneMyMode::pressDelete()
{
}

void DiagramSceneMyMode::moveDelete()
{
}

void DiagramSceneMyMode::releaseDelete()
{
}

void DiagramSceneMyMode::doubleClickDelete()
{
}

void DiagramSceneMyMode::keyPressDelete()
{
    // Deleting the selection by key comes with the selection tools.
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseDelete()
{
}

void DiagramSceneMyMode::pressMove()
{
}

void DiagramSceneMyMode::moveMove()
{
}

void DiagramSceneMyMode::releaseMove()
{
}

void DiagramSceneMyMode::doubleClickMove()
{
}

void DiagramSceneMyMode::keyPressMove()
{
    // Moving by arrow keys comes with the selection tools.
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseMove()
{
}

void DiagramSceneMyMode::pressScale()
{
}

void DiagramSceneMyMode::moveScale()
{
}

void DiagramSceneMyMode::releaseScale()
{
}

void DiagramSceneMyMode::doubleClickScale()
{
}

void DiagramSceneMyMode::keyPressScale()
{
    // Scaling by keys comes with the selection tools.
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseScale()
{
}

void DiagramSceneMyMode::pressRotate()
{
}

void DiagramSceneMyMode::moveRotate()
{
}

void DiagramSceneMyMode::releaseRotate()
{
}

void DiagramSceneMyMode::doubleClickRotate()
{
}

void DiagramSceneMyMode::keyPressRotate()
{
    // Rotating by keys comes with the selection tools.
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseRotate()
{
}

void DiagramSceneMyMode::pressResetAllTransformations()
{
}

void DiagramSceneMyMode::moveResetAllTransformations()
{
}

void DiagramSceneMyMode::releaseResetAllTransformations()
{
}

void DiagramSceneMyMode::doubleClickResetAllTransformations()
{
}

void DiagramSceneMyMode::keyPressResetAllTransformations()
{
    // The reset by Enter comes with the selection tools.
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseResetAllTransformations()
{
}
