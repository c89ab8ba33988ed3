#include "scene/PickArea.h"

#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>

namespace PickArea {

namespace {

qreal pickWidth(const QPen &pen)
{
    // An invisible line (no pen) can still be picked, to give it a pen again.
    const qreal drawnWidth = pen.style() == Qt::NoPen ? 0 : pen.widthF();
    return std::max(drawnWidth, minimumWidth);
}

} // namespace

QPainterPath around(const QPainterPath &outline, const QPen &pen, bool withInside)
{
    if (outline.isEmpty())
        return outline;
    QPainterPathStroker stroker;
    stroker.setWidth(pickWidth(pen));
    stroker.setCapStyle(pen.capStyle());
    stroker.setJoinStyle(pen.joinStyle());
    stroker.setMiterLimit(pen.miterLimit());
    const QPainterPath stroke = stroker.createStroke(outline);
    // United, not merely added: the windings of the stroke and of the
    // outline could cancel where they overlap and leave holes in the shape.
    return withInside ? stroke.united(outline) : stroke;
}

QRectF grown(const QRectF &controlPoints, const QPen &pen, bool withJoins)
{
    const qreal width = pickWidth(pen);
    // A square cap reaches half the width times the square root of two from
    // the end point; a miter join at most the width times the miter limit.
    qreal reach = width / 2 * M_SQRT2;
    const bool mitered = pen.joinStyle() == Qt::MiterJoin || pen.joinStyle() == Qt::SvgMiterJoin;
    if (withJoins && mitered)
        reach = std::max(reach, width * pen.miterLimit());
    return controlPoints.adjusted(-reach, -reach, reach, reach);
}

bool isClosed(const QPainterPath &outline)
{
    if (outline.isEmpty())
        return false;
    QPointF start;
    for (int i = 0; i < outline.elementCount(); ++i) {
        const QPainterPath::Element element = outline.elementAt(i);
        if (element.isMoveTo()) {
            if (i > 0 && QPointF(outline.elementAt(i - 1)) != start)
                return false;
            start = element;
        }
    }
    return QPointF(outline.elementAt(outline.elementCount() - 1)) == start;
}

} // namespace PickArea
