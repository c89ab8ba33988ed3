#include "items/ArcShape.h"

#include "scene/DiagramItem.h"

namespace ArcShape {

QPointF centre(const DiagramItem &end)
{
    return end.sceneRect().center();
}

QLineF stroke(const QPointF &tip, const QPointF &from, double length)
{
    QLineF line(tip, from);
    // A zero-length line has no direction to cut along.
    if (line.length() > 0)
        line.setLength(length);
    return line;
}

QTransform turnAbout(const QPointF &tip, double angle)
{
    QTransform turn;
    turn.translate(tip.x(), tip.y());
    turn.rotate(angle);
    turn.translate(-tip.x(), -tip.y());
    return turn;
}

} // namespace ArcShape
