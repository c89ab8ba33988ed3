/*
 * Each public setter hands the item's current geometry and the matching Qt setter to one template,
 * which calls that setter once, twice or not at all: twice only when the numbers differ but Qt's
 * == takes them for equal, as the setter would then ignore a single call.
 */
#include "scene/ExactGeometry.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>

#include <cmath>

namespace {

/// A value that no fuzzy compare takes for the given one: moved by more than
/// its own size.
QLineF away(const QLineF &line)
{
    // Shifts by 1 more than the sizes of both ends together: a line with x from 3 to 5 moves by 9,
    // to 12 and 14.
    return line.translated(1 + std::abs(line.x1()) + std::abs(line.x2()), 0);
}

QRectF away(const QRectF &rect)
{
    return rect.translated(1 + std::abs(rect.x()) + std::abs(rect.width()), 0);
}

template <class Item, class Geometry>
void setExactly(Item &item, const Geometry &now, const Geometry &wanted, void (Item::*set)(const Geometry &))
{
    if (ExactGeometry::same(now, wanted))
        return;
    // The far geometry comes first so that the last call is a real change for Qt.
    if (now == wanted)
        (item.*set)(away(wanted));
    (item.*set)(wanted);
}

} // namespace

bool ExactGeometry::same(const QLineF &a, const QLineF &b)
{
    return a.x1() == b.x1() && a.y1() == b.y1() && a.x2() == b.x2() && a.y2() == b.y2();
}

bool ExactGeometry::same(const QRectF &a, const QRectF &b)
{
    return a.x() == b.x() && a.y() == b.y() && a.width() == b.width() && a.height() == b.height();
}

void ExactGeometry::setLine(QGraphicsLineItem &item, const QLineF &line)
{
    setExactly<QGraphicsLineItem, QLineF>(item, item.line(), line, &QGraphicsLineItem::setLine);
}

void ExactGeometry::setRect(QGraphicsRectItem &item, const QRectF &rect)
{
    setExactly<QGraphicsRectItem, QRectF>(item, item.rect(), rect, &QGraphicsRectItem::setRect);
}

void ExactGeometry::setRect(QGraphicsEllipseItem &item, const QRectF &rect)
{
    setExactly<QGraphicsEllipseItem, QRectF>(item, item.rect(), rect, &QGraphicsEllipseItem::setRect);
}
