#ifndef VAXLOR_EDITOR_ITEMS_DIAGRAMITEMSELECT_H
#define VAXLOR_EDITOR_ITEMS_DIAGRAMITEMSELECT_H

#include "items/DiagramItemRoutingNode.h"

#include "ui_diagramItemSelectDialog.h"

class NodeSelect;

/// A select node of a KMEG graph: a triangle with its apex up, one input
/// port above the apex and two output ports below the base. Each token of
/// its input goes to output 0 or 1 as the node's routing word says.
class DiagramItemSelect : public DiagramItemRoutingNode {
    Q_OBJECT

public:
    /// With a scene of kind 8 it also makes its NodeSelect; loading,
    /// importing and cloning build it without ports and set them later.
    explicit DiagramItemSelect(DiagramScene *scene = nullptr, bool withoutPorts = true,
                               QGraphicsItem *parent = nullptr);
    ~DiagramItemSelect() override;

    // Each port setter stores the port and makes the item its parent.
    virtual void setInput(DiagramItemRect *port);
    virtual void setOutput0(DiagramItemRect *port);
    virtual void setOutput1(DiagramItemRect *port);
    virtual DiagramItemRect *input() const;
    virtual DiagramItemRect *output0() const;
    virtual DiagramItemRect *output1() const;

    /// Stores the node; one held before is neither taken out of its graph nor deleted.
    virtual void setNodeSelect(NodeSelect *node);
    virtual NodeSelect *nodeSelect() const;
    /// Forgets the node without deleting it.
    virtual void clearNodeSelect();

    /// The form of the open properties dialog; its widgets exist only while
    /// the dialog runs.
    Ui_diagramItemSelectDialog _ui{};

protected:
    QString tooltipText(const QRectF &rect) const override;
    QPolygonF triangle() const override;
    PortPlaces portPlaces() const override;
    NodeKMEGSchedule *newNode() const override;
    DiagramItemRoutingNode *blankCopy() const override;
    /// A select is partial while it has fewer than two output places.
    QString connectivityText(int inputCount, int outputCount) const override;
    Form setUpForm(QDialog &dialog) override;
    void resetForm() override;
};

#endif
