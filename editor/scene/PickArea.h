#ifndef VAXLOR_EDITOR_SCENE_PICKAREA_H
#define VAXLOR_EDITOR_SCENE_PICKAREA_H

#include <QPainterPath>
#include <QPen>
#include <QRectF>

/// Where a pointer picks an item drawn as strokes (lines, links, curves):
/// on the strokes as the pen draws them, but never narrower than a few
/// pixels, so that a thin line is hit without pixel precision.
namespace PickArea {

/// The narrowest stroke that picking uses, in item units.
constexpr qreal minimumWidth = 8;

/// The outline stroked as the pen strokes it, at least minimumWidth wide,
/// and with the inside of the outline when withInside.
QPainterPath around(const QPainterPath &outline, const QPen &pen, bool withInside);
/// The rectangle of an outline's control points grown by as far as that
/// area may reach beyond them, by its caps and, withJoins, its joins: a
/// bounding rectangle of it without stroking.
QRectF grown(const QRectF &controlPoints, const QPen &pen, bool withJoins);
/// Whether every subpath of the outline ends where it starts, so that it
/// encloses an area the way a rectangle does.
bool isClosed(const QPainterPath &outline);

} // namespace PickArea

#endif
