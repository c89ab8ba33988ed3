#ifndef VAXLOR_EDITOR_ITEMS_ARCSHAPE_H
#define VAXLOR_EDITOR_ITEMS_ARCSHAPE_H

#include <QLineF>
#include <QPointF>
#include <QTransform>

class DiagramItem;

/// The geometry that places and relay stations share: a line from centre to
/// centre of the two ends, and an arrow head of two strokes turned about the
/// consumer's centre.
namespace ArcShape {

/// The centre of the item's scene rectangle.
QPointF centre(const DiagramItem &end);
/// The segment from tip towards from, cut to length; the null segment at tip
/// when both points coincide.
QLineF stroke(const QPointF &tip, const QPointF &from, double length);
/// Turns a stroke by angle degrees about tip.
QTransform turnAbout(const QPointF &tip, double angle);

} // namespace ArcShape

#endif
