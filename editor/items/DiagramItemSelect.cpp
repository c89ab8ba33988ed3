/*
 * Gives the shared routing item the shape, ports, node class and dialog form of a select. The
 * constructor runs the shared set-up from its own body, where the virtual geometry and node
 * functions already resolve to this class; in the base constructor they would still be pure. Port
 * and node accessors work directly on the base's fields, so whatever they store is what the base
 * draws, checks and finally deletes.
 */
#include "items/DiagramItemSelect.h"

#include "model/NodeSelect.h"

namespace {

// The values 0, 1 and 2 are indexes into _ports.
enum PortField { Input, Output0, Output1 };

} // namespace

DiagramItemSelect::DiagramItemSelect(DiagramScene *scene, bool withoutPorts, QGraphicsItem *parent)
    : DiagramItemRoutingNode(parent)
{
    setUpRoutingNode(scene, withoutPorts);
}

DiagramItemSelect::~DiagramItemSelect() = default;

QString DiagramItemSelect::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Select in (X:"), rect);
}

QPolygonF DiagramItemSelect::triangle() const
{
    // Y grows downwards in Qt, so the point at the origin is the top. It is repeated at the end
    // because addPolygon does not close the path by itself.
    return QPolygonF({QPointF(0, 0), QPointF(30, 30), QPointF(-30, 30), QPointF(0, 0)});
}

DiagramItemRoutingNode::PortPlaces DiagramItemSelect::portPlaces() const
{
    // The input ends at y = 0, touching the apex; the outputs start at y = 30, on the base line,
    // centred at x = -20 and x = 20.
    return {{{Input, QRectF(-5, -10, 10, 10)}, {Output0, QRectF(-25, 30, 10, 10)}, {Output1, QRectF(15, 30, 10, 10)}}};
}

NodeKMEGSchedule *DiagramItemSelect::newNode() const
{
    return new NodeSelect;
}

DiagramItemRoutingNode *DiagramItemSelect::blankCopy() const
{
    return new DiagramItemSelect(nullptr, true, nullptr);
}

QString DiagramItemSelect::connectivityText(int, int outputCount) const
{
    // The input count plays no part. Outputs 0 and 1 give the message, 2 gives an empty text,
    // which check() takes as a pass.
    return outputCount <= 1 ? QStringLiteral("One or more unconnected outputs\n") : QString();
}

DiagramItemRoutingNode::Form DiagramItemSelect::setUpForm(QDialog &dialog)
{
    _ui.setupUi(&dialog);
    return Form::of(_ui, _ui.partialOutput);
}

void DiagramItemSelect::resetForm()
{
    _ui = Ui_diagramItemSelectDialog{};
}

void DiagramItemSelect::setInput(DiagramItemRect *port)
{
    setPortField(Input, port);
}

void DiagramItemSelect::setOutput0(DiagramItemRect *port)
{
    setPortField(Output0, port);
}

void DiagramItemSelect::setOutput1(DiagramItemRect *port)
{
    setPortField(Output1, port);
}

DiagramItemRect *DiagramItemSelect::input() const
{
    return _ports[Input];
}

DiagramItemRect *DiagramItemSelect::output0() const
{
    return _ports[Output0];
}

DiagramItemRect *DiagramItemSelect::output1() const
{
    return _ports[Output1];
}

void DiagramItemSelect::setNodeSelect(NodeSelect *node)
{
    // The base destructor will delete this node, so it must come from new and have no other owner.
    // It is not added to the graph here.
    _node = node;
}

NodeSelect *DiagramItemSelect::nodeSelect() const
{
    // Only this class's constructor and setter fill the field.
    return static_cast<NodeSelect *>(_node);
}

void DiagramItemSelect::clearNodeSelect()
{
    // The base destructor then finds null and leaves the node alone, so whoever clears the field
    // takes over its deletion.
    _node = nullptr;
}
