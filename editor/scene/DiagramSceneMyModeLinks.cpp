// Handlers of the link and dataflow-item modes (18 to 25): the mode object's dispatchers
// call every one of them for every event; each acts only in its own mode,
// but the key-press handlers return to the selection mode on Escape in every mode.
// The handlers still empty here are the tools' own work, built with them.

#include "scene/DiagramSceneMyMode.h"

void DiagramSceneMyMode::pressLink()
{
}

void DiagramSceneMyMode::moveLink()
{
}

void DiagramSceneMyMode::releaseLink()
{
}

void DiagramSceneMyMode::doubleClickLink()
{
}

void DiagramSceneMyMode::keyPressLink()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseLink()
{
}

void DiagramSceneMyMode::pressLinkArrow()
{
}

void DiagramSceneMyMode::moveLinkArrow()
{
}

void DiagramSceneMyMode::releaseLinkArrow()
{
}

void DiagramSceneMyMode::doubleClickLinkArrow()
{
}

void DiagramSceneMyMode::keyPressLinkArrow()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseLinkArrow()
{
}

void DiagramSceneMyMode::pressTransition()
{
}

void DiagramSceneMyMode::moveTransition()
{
}

void DiagramSceneMyMode::releaseTransition()
{
}

void DiagramSceneMyMode::doubleClickTransition()
{
}

void DiagramSceneMyMode::keyPressTransition()
{
    if (escapeToSelection())
        deleteTempRect();
}

void DiagramSceneMyMode::keyReleaseTransition()
{
}

void DiagramSceneMyMode::pressPlace()
{
}

void DiagramSceneMyMode::movePlace()
{
}

void DiagramSceneMyMode::releasePlace()
{
}

void DiagramSceneMyMode::doubleClickPlace()
{
}

void DiagramSceneMyMode::keyPressPlace()
{
    if (escapeToSelection())
        deleteTempRect();
}

void DiagramSceneMyMode::keyReleasePlace()
{
}

void DiagramSceneMyMode::pressSelect()
{
}

void DiagramSceneMyMode::moveSelect()
{
}

void DiagramSceneMyMode::releaseSelect()
{
}

void DiagramSceneMyMode::doubleClickSelect()
{
}

void DiagramSceneMyMode::keyPressSelect()
{
    if (escapeToSelection())
        deleteTempRect();
}

void DiagramSceneMyMode::keyReleaseSelect()
{
}

void DiagramSceneMyMode::pressMerge()
{
}

void DiagramSceneMyMode::moveMerge()
{
}

void DiagramSceneMyMode::releaseMerge()
{
}

void DiagramSceneMyMode::doubleClickMerge()
{
}

void DiagramSceneMyMode::keyPressMerge()
{
    if (escapeToSelection())
        deleteTempRect();
}

void DiagramSceneMyMode::keyReleaseMerge()
{
}

void DiagramSceneMyMode::pressTransportationNode()
{
}

void DiagramSceneMyMode::moveTransportationNode()
{
}

void DiagramSceneMyMode::releaseTransportationNode()
{
}

void DiagramSceneMyMode::doubleClickTransportationNode()
{
}

void DiagramSceneMyMode::keyPressTransportationNode()
{
    if (escapeToSelection())
        deleteTempRect();
}

void DiagramSceneMyMode::keyReleaseTransportationNode()
{
}

void DiagramSceneMyMode::pressRelayStation()
{
}

void DiagramSceneMyMode::moveRelayStation()
{
}

void DiagramSceneMyMode::releaseRelayStation()
{
}

void DiagramSceneMyMode::doubleClickRelayStation()
{
}

void DiagramSceneMyMode::keyPressRelayStation()
{
    if (escapeToSelection())
        deleteTempRect();
}

void DiagramSceneMyMode::keyReleaseRelayStation()
{
}
