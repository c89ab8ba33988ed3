// Handlers of the shape-drawing modes (7 to 17): the mode object's dispatchers
// call every one of them for every event; each acts only in its own mode,
// but the key-press handlers return to the selection mode on Escape in every mode.
// The handlers still empty here are the tools' own work, built with them.

#include "scene/DiagramSceneMyMode.h"

void DiagramSceneMyMode::pressRectangle()
{
}

void DiagramSceneMyMode::moveRectangle()
{
}

void DiagramSceneMyMode::releaseRectangle()
{
}

void DiagramSceneMyMode::doubleClickRectangle()
{
}

void DiagramSceneMyMode::keyPressRectangle()
{
    if (escapeToSelection())
        deleteTempRect();
}

void DiagramSceneMyMode::keyReleaseRectangle()
{
}

void DiagramSceneMyMode::pressCircle()
{
}

void DiagramSceneMyMode::moveCircle()
{
}

void DiagramSceneMyMode::releaseCircle()
{
}

void DiagramSceneMyMode::doubleClickCircle()
{
}

void DiagramSceneMyMode::keyPressCircle()
{
    if (escapeToSelection())
        deleteTempEllipse();
}

void DiagramSceneMyMode::keyReleaseCircle()
{
}

void DiagramSceneMyMode::pressLine()
{
}

void DiagramSceneMyMode::moveLine()
{
}

void DiagramSceneMyMode::releaseLine()
{
}

void DiagramSceneMyMode::doubleClickLine()
{
}

void DiagramSceneMyMode::keyPressLine()
{
    if (escapeToSelection())
        deleteTempLine();
}

void DiagramSceneMyMode::keyReleaseLine()
{
}

void DiagramSceneMyMode::pressMultiLine()
{
}

void DiagramSceneMyMode::moveMultiLine()
{
}

void DiagramSceneMyMode::releaseMultiLine()
{
}

void DiagramSceneMyMode::doubleClickMultiLine()
{
}

void DiagramSceneMyMode::keyPressMultiLine()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseMultiLine()
{
}

void DiagramSceneMyMode::pressPolygon()
{
}

void DiagramSceneMyMode::movePolygon()
{
}

void DiagramSceneMyMode::releasePolygon()
{
}

void DiagramSceneMyMode::doubleClickPolygon()
{
}

void DiagramSceneMyMode::keyPressPolygon()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleasePolygon()
{
}

void DiagramSceneMyMode::pressText()
{
}

void DiagramSceneMyMode::moveText()
{
}

void DiagramSceneMyMode::releaseText()
{
}

void DiagramSceneMyMode::doubleClickText()
{
}

void DiagramSceneMyMode::keyPressText()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseText()
{
}

void DiagramSceneMyMode::pressTriangle()
{
}

void DiagramSceneMyMode::moveTriangle()
{
}

void DiagramSceneMyMode::releaseTriangle()
{
}

void DiagramSceneMyMode::doubleClickTriangle()
{
}

void DiagramSceneMyMode::keyPressTriangle()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseTriangle()
{
}

void DiagramSceneMyMode::pressBezierCurve()
{
}

void DiagramSceneMyMode::moveBezierCurve()
{
}

void DiagramSceneMyMode::releaseBezierCurve()
{
}

void DiagramSceneMyMode::doubleClickBezierCurve()
{
}

void DiagramSceneMyMode::keyPressBezierCurve()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseBezierCurve()
{
}

void DiagramSceneMyMode::pressRoundRect()
{
}

void DiagramSceneMyMode::moveRoundRect()
{
}

void DiagramSceneMyMode::releaseRoundRect()
{
}

void DiagramSceneMyMode::doubleClickRoundRect()
{
}

void DiagramSceneMyMode::keyPressRoundRect()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseRoundRect()
{
}

void DiagramSceneMyMode::pressSvg()
{
}

void DiagramSceneMyMode::moveSvg()
{
}

void DiagramSceneMyMode::releaseSvg()
{
}

void DiagramSceneMyMode::doubleClickSvg()
{
}

void DiagramSceneMyMode::keyPressSvg()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleaseSvg()
{
}

void DiagramSceneMyMode::pressPixmap()
{
}

void DiagramSceneMyMode::movePixmap()
{
}

void DiagramSceneMyMode::releasePixmap()
{
}

void DiagramSceneMyMode::doubleClickPixmap()
{
}

void DiagramSceneMyMode::keyPressPixmap()
{
    escapeToSelection();
}

void DiagramSceneMyMode::keyReleasePixmap()
{
}
