#ifndef VAXLOR_EDITOR_SCENE_EXACTGEOMETRY_H
#define VAXLOR_EDITOR_SCENE_EXACTGEOMETRY_H

#include <QLineF>
#include <QRectF>

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsRectItem;

/// Sets the geometry of items laid out from other items (links, their arrow
/// heads and token marks) to the very numbers given. Qt's setters keep the
/// old geometry when the new one is equal within Qt's fuzzy compare, so an
/// item laid out again after a tiny change of its ends would keep the last
/// bits of where it was before: a project would then store other numbers
/// than the same drawing read back from it.
class ExactGeometry {
public:
    static void setLine(QGraphicsLineItem &item, const QLineF &line);
    /// Whether the two hold the same numbers, unlike Qt's fuzzy operator==.
    static bool same(const QLineF &a, const QLineF &b);
    static bool same(const QRectF &a, const QRectF &b);
    static void setRect(QGraphicsRectItem &item, const QRectF &rect);
    static void setRect(QGraphicsEllipseItem &item, const QRectF &rect);
};

#endif
