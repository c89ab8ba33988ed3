#ifndef VAXLOR_EDITOR_ITEMS_DIAGRAMITEMMERGE_H
#define VAXLOR_EDITOR_ITEMS_DIAGRAMITEMMERGE_H

#include "items/DiagramItemRoutingNode.h"

#include "ui_diagramItemMergeDialog.h"

class NodeMerge;

/// A merge node of a KMEG graph: a triangle with its apex down, two input
/// ports above the base and one output port below the apex. Each token of
/// its output comes from input 0 or 1 as the node's routing word says.
class DiagramItemMerge : public DiagramItemRoutingNode {
    Q_OBJECT

public:
    /// With a scene of kind 8 it also makes its NodeMerge; loading,
    /// importing and cloning build it without ports and set them later.
    explicit DiagramItemMerge(DiagramScene *scene = nullptr, bool withoutPorts = true,
                               QGraphicsItem *parent = nullptr);
    ~DiagramItemMerge() override;

    // Each port setter stores the port and makes the item its parent.
    virtual void setInput0(DiagramItemRect *port);
    virtual void setInput1(DiagramItemRect *port);
    virtual void setOutput(DiagramItemRect *port);
    virtual DiagramItemRect *input0() const;
    virtual DiagramItemRect *input1() const;
    virtual DiagramItemRect *output() const;

    /// Stores the node; one held before is neither taken out of its graph nor deleted.
    virtual void setNodeMerge(NodeMerge *node);
    virtual NodeMerge *nodeMerge() const;
    /// Forgets the node without deleting it.
    virtual void clearNodeMerge();

    /// The form of the open properties dialog; its widgets exist only while
    /// the dialog runs.
    Ui_diagramItemMergeDialog _ui{};

protected:
    QString tooltipText(const QRectF &rect) const override;
    QPolygonF triangle() const override;
    PortPlaces portPlaces() const override;
    NodeKMEGSchedule *newNode() const override;
    DiagramItemRoutingNode *blankCopy() const override;
    /// A merge is partial while it has exactly one input place.
    QString connectivityText(int inputCount, int outputCount) const override;
    Form setUpForm(QDialog &dialog) override;
    void resetForm() override;
};

#endif
