#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMITEMGROUP_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMITEMGROUP_H

#include "scene/DiagramItem.h"

#include <QGraphicsItemGroup>
#include <QObject>

/// A group of items that move as one: a Qt item group that is also a diagram
/// item, kept by the scene in its item and group registries. This is the
/// group as the scene knows it; its properties dialog, member list, clone and
/// ungrouping come with the other drawing items.
class DiagramItemGroup : public QObject, public QGraphicsItemGroup, public DiagramItem {
    Q_OBJECT

public:
    explicit DiagramItemGroup(QGraphicsItem *parent = nullptr);
    ~DiagramItemGroup() override;

    QRectF sceneRect() const override;
    void detachItem(DiagramItem *item) override;
};

#endif
