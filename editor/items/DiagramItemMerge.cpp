/*
 * Supplies what the routing-node base asks of a merge: outline, port rectangles, library node,
 * blank copy and dialog form. The constructor leaves the assembly to setUpRoutingNode, and the
 * port accessors reach the base's _ports through the PortField indices.
 */
#include "items/DiagramItemMerge.h"

#include "model/NodeMerge.h"

namespace {

// These values index _ports, and portPlaces pairs each with its rectangle, so setters, getters and
// geometry must agree on them.
enum PortField { Input0, Input1, Output };

} // namespace

DiagramItemMerge::DiagramItemMerge(DiagramScene *scene, bool withoutPorts, QGraphicsItem *parent)
    : DiagramItemRoutingNode(parent)
{
    setUpRoutingNode(scene, withoutPorts);
}

DiagramItemMerge::~DiagramItemMerge() = default;

QString DiagramItemMerge::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Merge in (X:"), rect);
}

QPolygonF DiagramItemMerge::triangle() const
{
    // The first point is repeated to close the outline; y grows downwards, so the apex lies at y
    // 30.
    return QPolygonF({QPointF(-30, 0), QPointF(30, 0), QPointF(0, 30), QPointF(-30, 0)});
}

DiagramItemRoutingNode::PortPlaces DiagramItemMerge::portPlaces() const
{
    // Ports touch the outline from outside: the inputs end at the base, y -10 + 10 = 0, and the
    // output starts at y 30.
    return {{{Output, QRectF(-5, 30, 10, 10)}, {Input0, QRectF(-25, -10, 10, 10)}, {Input1, QRectF(15, -10, 10, 10)}}};
}

NodeKMEGSchedule *DiagramItemMerge::newNode() const
{
    return new NodeMerge;
}

DiagramItemRoutingNode *DiagramItemMerge::blankCopy() const
{
    return new DiagramItemMerge(nullptr, true, nullptr);
}

QString DiagramItemMerge::connectivityText(int inputCount, int) const
{
    // Only a count of exactly 1 gives the text; 0 and 2 both give an empty string.
    return inputCount == 1 ? QStringLiteral("One or more unconnected inputs\n") : QString();
}

DiagramItemRoutingNode::Form DiagramItemMerge::setUpForm(QDialog &dialog)
{
    _ui.setupUi(&dialog);
    return Form::of(_ui, _ui.partialInput);
}

void DiagramItemMerge::resetForm()
{
    // Value-initializing the form nulls its widget pointers, so none is left pointing into a
    // closed dialog.
    _ui = Ui_diagramItemMergeDialog{};
}

void DiagramItemMerge::setInput0(DiagramItemRect *port)
{
    setPortField(Input0, port);
}

void DiagramItemMerge::setInput1(DiagramItemRect *port)
{
    setPortField(Input1, port);
}

void DiagramItemMerge::setOutput(DiagramItemRect *port)
{
    setPortField(Output, port);
}

DiagramItemRect *DiagramItemMerge::input0() const
{
    return _ports[Input0];
}

DiagramItemRect *DiagramItemMerge::input1() const
{
    return _ports[Input1];
}

DiagramItemRect *DiagramItemMerge::output() const
{
    return _ports[Output];
}

void DiagramItemMerge::setNodeMerge(NodeMerge *node)
{
    _node = node;
}

NodeMerge *DiagramItemMerge::nodeMerge() const
{
    // Only this class's constructor and setter fill the field.
    return static_cast<NodeMerge *>(_node);
}

void DiagramItemMerge::clearNodeMerge()
{
    _node = nullptr;
}
