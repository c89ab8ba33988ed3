#ifndef VAXLOR_EDITOR_ITEMS_DIAGRAMITEMTRANSPORTATION_H
#define VAXLOR_EDITOR_ITEMS_DIAGRAMITEMTRANSPORTATION_H

#include "items/DiagramItemComputation.h"

class TransportationNode;

/// A transportation node of a latency-insensitive design: a computation node
/// box with one input and one output port for its whole life (its menu has
/// no port commands), bound through its computation base (in an LID scene to
/// a ShellNode, which fires like a one-input one-output transportation node).
///
/// It may also own a TransportationNode, set only through its setter; nothing
/// reads it. Other items tell it apart from a computation node by its exact
/// type, and use it through the computation node's node pointers.
class DiagramItemTransportation : public DiagramItemComputation {
    Q_OBJECT

public:
    DiagramItemTransportation(const QRectF &rect, DiagramScene *scene, QGraphicsItem *parent = nullptr);
    DiagramItemTransportation(qreal x, qreal y, qreal w, qreal h, DiagramScene *scene,
                              QGraphicsItem *parent = nullptr);
    /// No rectangle and no ports: for type tests.
    explicit DiagramItemTransportation(DiagramScene *scene = nullptr, QGraphicsItem *parent = nullptr);
    /// Deletes the transportation node whatever the closing flag, then does
    /// what the computation node does.
    ~DiagramItemTransportation() override;

    /// A copy with the rectangle, pen, brush and icon, one port per side and
    /// no node, in the same scene; its ports are registered there.
    DiagramItem *clone(DiagramItemGroup *group) override;
    /// Forgets the transportation node without deleting it; the computation
    /// base's nodes stay.
    void clearNodes() override;

    virtual void setNodeTransportation(TransportationNode *node);
    virtual TransportationNode *nodeTransportation() const;

protected:
    /// "Show Properties" only.
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QString tooltipText(const QRectF &rect) const override;

private:
    void setUpTransportation();

    TransportationNode *_nodeTransportation = nullptr;
};

#endif
