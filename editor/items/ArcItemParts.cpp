/*
 * Keeps the arrow head, the link entries and the registry entries of an arc in step with the arc
 * item that it is bound to for life. createStrokes makes the two strokes as children of that item;
 * layStrokes then places them from the head and tail points and has to run again whenever those
 * points, a length or an angle change. After forgetStrokes the pointers are null, and layStrokes
 * passes over them.
 */
#include "items/ArcItemParts.h"

#include "items/ArcShape.h"
#include "items/ArcWiring.h"
#include "scene/DiagramItemLine.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/ExactGeometry.h"

ArcItemParts::ArcItemParts(DiagramLink &arcItem)
    : _arcItem(arcItem)
{
}

ArcItemParts::~ArcItemParts() = default;

void ArcItemParts::joinEndsAgain()
{
    // An end that is not joined is skipped. When both ends are the same item, its list gets two
    // entries here.
    for (DiagramItem *end : {_arcItem.from(), _arcItem.to()}) {
        if (end)
            end->links.push_back(&_arcItem);
    }
}

void ArcItemParts::highlightLine(bool on)
{
    // Works on a copy of the pen, so width and style outlast the change of colour.
    QPen highlighted = _arcItem.pen();
    highlighted.setColor(on ? Qt::magenta : Qt::black);
    _arcItem.setPen(highlighted);
}

bool ArcItemParts::drawnWithEnds() const
{
    const DiagramScene *scene = _arcItem.diagramScene();
    return ArcWiring::isDrawnOn(&_arcItem, scene) && ArcWiring::isDrawnOn(_arcItem.from(), scene)
        && ArcWiring::isDrawnOn(_arcItem.to(), scene);
}

void ArcItemParts::createStrokes()
{
    _lengthToArrowUP = 15;
    _lengthToArrowDOWN = 15;
    _angleToArrowUP = 15;
    _angleToArrowDOWN = -15;
    _toArrowUP = new DiagramItemLine(&_arcItem);
    _toArrowDOWN = new DiagramItemLine(&_arcItem);
}

void ArcItemParts::layStrokes(const QPointF &head, const QPointF &tail, const std::optional<QPen> &pen)
{
    const struct {
        DiagramItemLine *stroke;
        double length;
        double angle;
    } strokes[] = {{_toArrowUP, _lengthToArrowUP, _angleToArrowUP},
                   {_toArrowDOWN, _lengthToArrowDOWN, _angleToArrowDOWN}};
    for (const auto &s : strokes) {
        if (!s.stroke)
            continue;
        if (pen)
            s.stroke->setPen(*pen);
        // The stroke is first laid along the arc, then turned about the head. With head (100, 0),
        // tail (0, 0) and length 15 it runs to (85, 0); the turns by 15 and -15 degrees take that
        // end to about (85.5, -3.9) and (85.5, 3.9). setTransform replaces the former turn, so
        // repeated calls do not add up.
        ExactGeometry::setLine(*s.stroke, ArcShape::stroke(head, tail, s.length));
        s.stroke->setTransform(ArcShape::turnAbout(head, s.angle));
    }
}

void ArcItemParts::forgetStrokes()
{
    _toArrowUP = nullptr;
    _toArrowDOWN = nullptr;
}

void ArcItemParts::unregisterParts(DiagramScene &scene, std::initializer_list<DiagramItem *> parts)
{
    // A part may be entered more than once, so removal goes on until the registry no longer knows
    // it.
    for (DiagramItem *part : parts) {
        while (part && scene.isRegistered(part))
            scene.removeDiagramItem(part);
    }
}

void ArcItemParts::registerParts(DiagramScene &scene, std::initializer_list<DiagramItem *> parts)
{
    for (DiagramItem *part : parts) {
        if (part)
            scene.addDiagramItem(part);
    }
}

void ArcItemParts::setToArrowUP(DiagramItemLine *stroke)
{
    // Null is accepted and leaves this side of the head undrawn by layStrokes.
    _toArrowUP = stroke;
    if (stroke)
        stroke->setParentItem(&_arcItem);
}

void ArcItemParts::setToArrowDOWN(DiagramItemLine *stroke)
{
    _toArrowDOWN = stroke;
    if (stroke)
        stroke->setParentItem(&_arcItem);
}

double ArcItemParts::angleToArrowUP() const
{
    return _angleToArrowUP;
}

double ArcItemParts::angleToArrowDOWN() const
{
    return _angleToArrowDOWN;
}

void ArcItemParts::setAngleToArrowUP(double angle)
{
    // Takes effect at the next layStrokes; nothing is redrawn here.
    _angleToArrowUP = angle;
}

void ArcItemParts::setAngleToArrowDOWN(double angle)
{
    _angleToArrowDOWN = angle;
}

DiagramItemLine *ArcItemParts::toArrowUP() const
{
    return _toArrowUP;
}

DiagramItemLine *ArcItemParts::toArrowDOWN() const
{
    return _toArrowDOWN;
}

double ArcItemParts::lengthToArrowUP() const
{
    return _lengthToArrowUP;
}

double ArcItemParts::lengthToArrowDOWN() const
{
    return _lengthToArrowDOWN;
}

void ArcItemParts::setLengthToArrowUP(double length)
{
    _lengthToArrowUP = length;
}

void ArcItemParts::setLengthToArrowDOWN(double length)
{
    _lengthToArrowDOWN = length;
}
