/*
 * Provides the default behaviour and the colour tables of items that stand for a model object. By
 * default a check passes and leaving or joining graphs does nothing; an override of setStatus, as
 * in the routing node, calls this one to store the code and then paints with the matching table.
 */
#include "items/DiagramItemVaxlorSimu.h"

#include "scene/DiagramItem.h"

#include <QGraphicsRectItem>
#include <QPen>

DiagramItemVaxlorSimu::~DiagramItemVaxlorSimu() = default;

void DiagramItemVaxlorSimu::setStatus(int code)
{
    _status = code;
}

int DiagramItemVaxlorSimu::status() const
{
    return _status;
}

bool DiagramItemVaxlorSimu::check(QString &)
{
    return true;
}

void DiagramItemVaxlorSimu::leaveGraphs()
{
}

void DiagramItemVaxlorSimu::joinGraphs()
{
}

QBrush DiagramItemVaxlorSimu::nodeBrush(int code)
{
    switch (code) {
    case ItemStatus::NotEnabled:
        return QBrush(Qt::red);
    case ItemStatus::Enabled:
        return QBrush(Qt::blue);
    default:
        return QBrush(Qt::NoBrush);
    }
}

QBrush DiagramItemVaxlorSimu::placeMarkBrush(int code)
{
    switch (code) {
    case ItemStatus::Holding:
        return QBrush(Qt::red);
    case ItemStatus::Full:
        return QBrush(Qt::blue);
    // Empty has no case of its own and lands here.
    default:
        return QBrush(Qt::white);
    }
}

std::pair<QBrush, QBrush> DiagramItemVaxlorSimu::relayStationMarkBrushes(int code)
{
    switch (code) {
    case ItemStatus::OneToken:
        return {QBrush(Qt::green), QBrush(Qt::white)};
    case ItemStatus::Full:
        return {QBrush(Qt::green), QBrush(Qt::red)};
    case ItemStatus::Overfull:
        return {QBrush(Qt::red), QBrush(Qt::red)};
    default:
        return {QBrush(Qt::white), QBrush(Qt::white)};
    }
}

void DiagramItemVaxlorSimu::highlightInRed(DiagramItem &item, bool on)
{
    // The qualified name bypasses virtual dispatch: DiagramItemRoutingNode::highlight calls this
    // function, so a virtual call would recurse without end.
    item.DiagramItem::highlight(on);
    if (on && item.highlightRect())
        item.highlightRect()->setPen(QPen(QBrush(Qt::red), 4));
}
