/*
 * Draws a computation node as a box with input ports above and output ports below, and ties it to
 * library nodes, one member per graph kind. visitNodeOfKind turns a kind number into the matching
 * member and graph; visitBoundNode narrows this to the scene's current kind and to a node that
 * exists. A port's index is also its index in the node's slots and weights, so addPort and
 * removePort keep these in step. A library node can be created only once the scene is set.
 * showDialog sets the form pointer that the dialog methods read, and clears it at the end.
 */
#include "items/DiagramItemComputation.h"

#include "analysis/Equalization.h"
#include "common/Prompts.h"
#include "items/ArcWiring.h"
#include "items/GraphMembership.h"
#include "items/ItemLabel.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeTransitionKMEG.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/ShellNode.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"
#include "scene/IconCache.h"

#include "ui_diagramItemComputationDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDialog>
#include <QGraphicsSceneContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

const char *const DiagramItemComputation::noSceneMessage =
    "Memory issue in void DiagramItemComputation::createNodeVaxlorSimu()";
const char *const DiagramItemComputation::noSceneAdvice =
    "You should first call setDiagramScene() before calling this method";
const char *const DiagramItemComputation::portStillJoinedMessage =
    "No such removal in DiagramItemComputation: a link still joins the port";

namespace {

// In item coordinates. The n-th port ends 25 + 15 * (n - 1) + 10 = 15n + 10 + 10 from the left
// edge, and fitBoxToPorts makes the box 15n + 60 wide, so the ports stay within its width.
constexpr qreal portSize = 10;
constexpr qreal portStep = 15;
constexpr qreal portOffset = 25;
constexpr qreal boxWidth = 60;
constexpr qreal boxHeight = 15;

const char *const unconnectedInputs = "One or more unconnected inputs\n";
const char *const unconnectedOutputs = "One or more unconnected outputs\n";

QPen outlinePen()
{
    return QPen(QBrush(Qt::black), 2, Qt::SolidLine);
}

// Decided at compile time from the base class: the visitors below are instantiated for each node
// class, and if constexpr keeps weight code away from classes that have no such member.
template <typename Node>
constexpr bool hasPortWeights = std::is_base_of_v<NodeSDF_base, Node>;
template <typename Node>
constexpr bool hasUniformWeight = std::is_base_of_v<NodeUniformSDF_base, Node>;

/// The connectivity lines of a node with these port and slot counts.
QString connectivityReport(int portsIn, int slotsIn, int portsOut, int slotsOut)
{
    // A side with a single port is never reported, as an unjoined one makes the node a pure input
    // or output. With 3 input ports and 2 joined the line appears; with 1 port and none joined it
    // does not.
    QString report;
    if (slotsIn < portsIn && portsIn >= 2)
        report += QLatin1String(unconnectedInputs);
    if (slotsOut < portsOut && portsOut >= 2)
        report += QLatin1String(unconnectedOutputs);
    return report;
}

/// Every occurrence of the node out of the graph's nodes; whether there was one.
template <typename Graph, typename Node>
bool eraseNode(Graph &graph, Node *node)
{
    auto &nodes = graph.nodes;
    const auto kept = std::remove(nodes.begin(), nodes.end(), node);
    // Must be settled before the erase, which invalidates the iterators. leaveGraphs relies on the
    // answer to remember which graphs had listed the node.
    const bool listed = kept != nodes.end();
    nodes.erase(kept, nodes.end());
    return listed;
}

// The eight kinds that have a node member. Loops over this table also reach nodes held for kinds
// other than the scene's current one.
constexpr int everyKind[] = {GraphKind::KMEG,        GraphKind::MG,         GraphKind::MGCapacity,
                             GraphKind::SDF,         GraphKind::SDFCapacity, GraphKind::UniformSDF,
                             GraphKind::UniformSDFCapacity, GraphKind::LID};

/// Erases slot index of a port vector or weight list, then trims it to count.
template <typename Vector>
void dropSlot(Vector &entries, int index, int count)
{
    // The vector may be shorter than the port list, and an index past its end erases nothing.
    // Otherwise the later entries move down together with their ports: removing index 1 of {2, 5,
    // 3} leaves {2, 3}.
    if (index >= 0 && static_cast<std::size_t>(index) < entries.size())
        entries.erase(entries.begin() + index);
    if (entries.size() > static_cast<std::size_t>(count))
        entries.resize(static_cast<std::size_t>(count));
}

/// Whether a link (a place, a relay station) still ends at the port.
bool isJoined(const DiagramItemRect &port)
{
    // An entry in the list is not enough: the link must still name this port as one of its ends.
    return std::any_of(port.links.begin(), port.links.end(), [&port](const DiagramLink *link) {
        return link && (link->from() == &port || link->to() == &port);
    });
}

QString decimal(unsigned int value)
{
    return QString::number(value);
}

} // namespace

DiagramItemComputation::DiagramItemComputation(const QRectF &rect, DiagramScene *scene, QGraphicsItem *parent)
    : DiagramItemRect(rect, parent)
{
    setUpComputation(true, scene);
}

DiagramItemComputation::DiagramItemComputation(qreal x, qreal y, qreal w, qreal h, DiagramScene *scene,
                                               QGraphicsItem *parent)
    : DiagramItemRect(x, y, w, h, parent)
{
    setUpComputation(true, scene);
}

DiagramItemComputation::DiagramItemComputation(DiagramScene *scene, QGraphicsItem *parent)
    : DiagramItemRect(parent)
{
    // Leaves both port lists empty. Ports can be added later with addInput and addOutput, or
    // handed over with setInputs and setOutputs.
    setUpComputation(false, scene);
}

void DiagramItemComputation::setUpComputation(bool withPorts, DiagramScene *scene)
{
    setToolTip(tooltipText(rect()));
    setIcon(IconCache::icon(QStringLiteral(":/Tools/icons/transition.png")));
    setPen(outlinePen());
    updatePorts(withPorts);
    // Without a scene there is no graph to enter, so the item stays without a library node. The
    // scene has to be set before the node is created, because the kind and the graph are both
    // found through it.
    if (!scene)
        return;
    setDiagramScene(scene);
    createNodeVaxlorSimu();
}

DiagramItemComputation::~DiagramItemComputation()
{
    DiagramScene *scene = diagramScene();
    // While the drawing closes, or without a mode object, graphs and registry are left as they
    // are. Otherwise the item leaves the graphs first: they list plain pointers to the nodes that
    // are deleted further down.
    if (!_closing && scene && scene->mode) {
        GraphMembership::leave(*scene, {this});
        QList<DiagramItem *> parts(_inputs.begin(), _inputs.end());
        parts.append(QList<DiagramItem *>(_outputs.begin(), _outputs.end()));
        if (_nameLabel)
            parts.append(_nameLabel);
        for (DiagramItem *part : parts) {
            // Repeated because a part may have several registry entries, and one left behind would
            // point to a destroyed item.
            while (part && scene->isRegistered(part))
                scene->removeDiagramItem(part);
        }
    }
    // The ports and the label are child items: the graphics item deletes them.
    _inputs.clear();
    _outputs.clear();
    _nameLabel = nullptr;
    // Left above, or the graphs are closed with the drawing.
    for (int kind : everyKind) {
        // The parameter is a reference to the member pointer, so the null is written into the item
        // itself. All kinds are visited because the item may still hold nodes for kinds that the
        // scene does not show now.
        visitNodeOfKind(*this, kind, [](auto *&node, auto *) {
            delete node;
            node = nullptr;
        });
    }
    setDiagramScene(nullptr);
}

void DiagramItemComputation::leaveGraphs()
{
    if (leftGraphs())
        return;
    for (int kind : everyKind) {
        // A kind is recorded only if its graph really listed the node, so joinGraphs puts the node
        // back just where it had been. The nodes are not deleted: the item goes on holding them.
        visitNodeOfKind(*this, kind, [this, kind](auto *node, auto *graph) {
            if (node && graph && eraseNode(*graph, node))
                _leftGraphKinds.set(static_cast<std::size_t>(kind));
        });
    }
}

void DiagramItemComputation::joinGraphs()
{
    // An item that is not drawn on its scene keeps its record, so a later call can still bring the
    // nodes back.
    if (!leftGraphs() || !ArcWiring::isDrawnOn(this, diagramScene()))
        return;
    // The record is emptied as it is read, so a second call in a row cannot list a node twice.
    const GraphKinds kinds = std::exchange(_leftGraphKinds, {});
    for (int kind : everyKind) {
        if (!kinds.test(static_cast<std::size_t>(kind)))
            continue;
        visitNodeOfKind(*this, kind, [](auto *node, auto *graph) {
            // The node comes back at the end of the list, so its position in the graph may differ
            // from the one it had before.
            if (node && graph)
                graph->nodes.push_back(node);
        });
    }
}

QString DiagramItemComputation::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Computation in (X:"), rect);
}

DiagramSceneMyMode *DiagramItemComputation::modeObject() const
{
    DiagramScene *scene = diagramScene();
    return scene ? scene->mode : nullptr;
}

int DiagramItemComputation::graphKind() const
{
    const DiagramSceneMyMode *mode = modeObject();
    // None stands for an item without a scene or a scene without a mode object.
    return mode ? mode->graphKind() : GraphKind::None;
}

// Self is a template parameter so that const and non-const callers share one body; with a
// non-const item the visitor can assign to the member.
template <typename Self, typename Visitor>
void DiagramItemComputation::visitNodeOfKind(Self &self, int kind, Visitor &&visit)
{
    const DiagramSceneMyMode *mode = self.modeObject();
    // The kind is known at run time, but std::get needs a constant index, and the tag type
    // supplies it. MG has index 0, and the other members must follow in the order of the kind
    // numbers. std::tie holds references, so no pointer is copied on the way.
    visitGraph(kind, [&self, mode, &visit](auto tag) {
        using G = typename decltype(tag)::Graph;
        // The members in kind order, so that the kind number picks the member.
        auto &node = std::get<GraphTraits<G>::kind - GraphKind::MG>(
            std::tie(self._nodeMG, self._nodeMGCapacity, self._nodeSDF, self._nodeSDFCapacity, self._nodeUniformSDF,
                     self._nodeUniformSDFCapacity, self._nodeShell, self._nodeKMEG));
        // The visitor runs even when the member is null, and gets a null graph when there is no
        // mode object, so it has to test what it uses.
        visit(node, mode ? mode->template graphOf<G>() : nullptr);
    });
}

template <typename Visitor>
void DiagramItemComputation::visitBoundNode(Visitor &&visit) const
{
    // Runs the visitor on the node of the scene's current kind, and not at all if the item holds
    // none. Nodes of other kinds stay in the item unvisited. The graph handed on may be null.
    visitNodeOfKind(*this, graphKind(), [&visit](auto *node, auto *graph) {
        if (node)
            visit(*node, graph);
    });
}

int DiagramItemComputation::boundKind() const
{
    // Differs from graphKind when the scene has a kind but the item has no node for it: a scene of
    // kind MG with a null _nodeMG gives None. The dialog methods branch on this value, so they
    // never treat such an item as bound.
    bool bound = false;
    visitBoundNode([&bound](auto &, auto *) { bound = true; });
    return bound ? graphKind() : GraphKind::None;
}

std::pair<int, int> DiagramItemComputation::placeCounts() const
{
    // Stays at zero for both sides when no node is bound; check then reports a side with two or
    // more ports.
    std::pair<int, int> counts{0, 0};
    visitBoundNode([&counts](auto &node, auto *) {
        counts = {joinedCount(node.inputs), joinedCount(node.outputs)};
    });
    return counts;
}

void DiagramItemComputation::createNodeVaxlorSimu()
{
    if (!diagramScene()) {
        qDebug() << noSceneMessage;
        qDebug() << noSceneAdvice;
        return;
    }
    // held refers to the item's own member, so the last assignment stores the new node there. The
    // graph merely lists the node, while the item's destructor deletes it.
    visitNodeOfKind(*this, graphKind(), [](auto *&held, auto *graph) {
        // A second node would stay in the graph with no item to own it.
        if (held || !graph)
            return;
        using Node = std::remove_pointer_t<std::remove_reference_t<decltype(held)>>;
        auto *node = new Node;
        // One weight per side, matching the single port per side that the constructors with a
        // rectangle make. addPort extends the lists from there.
        if constexpr (hasPortWeights<Node>) {
            node->inputWeights = {1};
            node->outputWeights = {1};
        }
        if constexpr (hasUniformWeight<Node>)
            node->weight = 1;
        graph->nodes.push_back(node);
        held = node;
    });
}

// Node setters and getters.

void DiagramItemComputation::setNodeKMEG(NodeTransitionKMEG *node)
{
    // Stores the pointer and nothing more, as the other node setters do: no graph is entered and a
    // node held before is not deleted. The destructor deletes whatever node is held at that time.
    _nodeKMEG = node;
}

NodeTransitionKMEG *DiagramItemComputation::nodeKMEG() const
{
    return _nodeKMEG;
}

void DiagramItemComputation::setNodeMG(NodeMG *node)
{
    _nodeMG = node;
}

NodeMG *DiagramItemComputation::nodeMG() const
{
    return _nodeMG;
}

void DiagramItemComputation::setNodeMGCapacity(NodeMGCapacity *node)
{
    _nodeMGCapacity = node;
}

NodeMGCapacity *DiagramItemComputation::nodeMGCapacity() const
{
    return _nodeMGCapacity;
}

void DiagramItemComputation::setNodeSDF(NodeSDF *node)
{
    _nodeSDF = node;
}

NodeSDF *DiagramItemComputation::nodeSDF() const
{
    return _nodeSDF;
}

void DiagramItemComputation::setNodeSDFCapacity(NodeSDFCapacity *node)
{
    _nodeSDFCapacity = node;
}

NodeSDFCapacity *DiagramItemComputation::nodeSDFCapacity() const
{
    return _nodeSDFCapacity;
}

void DiagramItemComputation::setNodeUniformSDF(NodeUniformSDF *node)
{
    _nodeUniformSDF = node;
}

NodeUniformSDF *DiagramItemComputation::nodeUniformSDF() const
{
    return _nodeUniformSDF;
}

void DiagramItemComputation::setNodeUniformSDFCapacity(NodeUniformSDFCapacity *node)
{
    _nodeUniformSDFCapacity = node;
}

NodeUniformSDFCapacity *DiagramItemComputation::nodeUniformSDFCapacity() const
{
    return _nodeUniformSDFCapacity;
}

void DiagramItemComputation::setNodeShell(ShellNode *node)
{
    _nodeShell = node;
}

ShellNode *DiagramItemComputation::nodeShell() const
{
    return _nodeShell;
}

void DiagramItemComputation::clearNodes()
{
    // Lets go of the nodes without deleting them or taking them out of a graph. The destructor
    // then finds nothing to delete, so the caller must have seen to the nodes elsewhere.
    _nodeKMEG = nullptr;
    _nodeMG = nullptr;
    _nodeMGCapacity = nullptr;
    _nodeSDF = nullptr;
    _nodeSDFCapacity = nullptr;
    _nodeUniformSDF = nullptr;
    _nodeUniformSDFCapacity = nullptr;
    _nodeShell = nullptr;
}

// Ports.

DiagramItemRect *DiagramItemComputation::makePort(qreal x, qreal y)
{
    // As a child of the box the port moves with it and is deleted with it. Entering the port in
    // _inputs or _outputs and in the scene registry is left to the callers.
    auto *port = new DiagramItemRect(QRectF(x, y, portSize, portSize), this);
    port->setPen(outlinePen());
    return port;
}

void DiagramItemComputation::updatePorts(bool create)
{
    if (!create)
        return;
    const QPointF corner = rect().topLeft();
    // For a box with its corner at (0, 0) the input port lies at (25, -10), resting on the top
    // edge, and the output port at (25, 15), touching the bottom edge of a box of the standard
    // height.
    _inputs.append(makePort(corner.x() + portOffset, corner.y() - portSize));
    _outputs.append(makePort(corner.x() + portOffset, corner.y() + boxHeight));
    for (DiagramItemRect *port : _inputs + _outputs)
        port->setPen(outlinePen());
}

QList<DiagramItemRect *> DiagramItemComputation::inputs() const
{
    return _inputs;
}

QList<DiagramItemRect *> DiagramItemComputation::outputs() const
{
    return _outputs;
}

void DiagramItemComputation::setInputs(const QList<DiagramItemRect *> &ports)
{
    // Replaces the list alone: unlike addPort, this neither refits the box nor touches the weights
    // of the bound node. The same holds for setOutputs.
    _inputs = ports;
}

void DiagramItemComputation::setOutputs(const QList<DiagramItemRect *> &ports)
{
    _outputs = ports;
}

int DiagramItemComputation::inputIndex(DiagramItemRect *port) const
{
    // Gives -1 for a port that is not among the inputs, which ArcWiring::isPort uses to tell ports
    // from other children.
    return static_cast<int>(_inputs.indexOf(port));
}

int DiagramItemComputation::outputIndex(DiagramItemRect *port) const
{
    return static_cast<int>(_outputs.indexOf(port));
}

DiagramItemRect *DiagramItemComputation::addInput()
{
    return addPort(Side::Input);
}

DiagramItemRect *DiagramItemComputation::addOutput()
{
    return addPort(Side::Output);
}

DiagramItemRect *DiagramItemComputation::removeInput(DiagramItemRect *port)
{
    return removePort(Side::Input, port);
}

DiagramItemRect *DiagramItemComputation::removeOutput(DiagramItemRect *port)
{
    return removePort(Side::Output, port);
}

void DiagramItemComputation::fitBoxToPorts()
{
    const QPointF corner = rect().topLeft();
    // The side with more ports sets the width: 3 inputs and 1 output give 15 * 3 + 60 = 105. The
    // top left corner stays, so the ports already there keep their places relative to the box. The
    // height goes back to the standard one.
    const auto most = std::max(_inputs.size(), _outputs.size());
    setRect(QRectF(corner.x(), corner.y(), portStep * static_cast<qreal>(most) + boxWidth, boxHeight));
}

DiagramItemRect *DiagramItemComputation::addPort(Side side)
{
    const bool input = side == Side::Input;
    QList<DiagramItemRect *> &ports = input ? _inputs : _outputs;
    const QPointF corner = rect().topLeft();
    // Uses the number of ports before the new one is appended: with two present, the third starts
    // 25 + 2 * 15 = 55 from the left edge.
    const qreal x = corner.x() + portOffset + portStep * static_cast<qreal>(ports.size());
    DiagramItemRect *port = makePort(x, input ? corner.y() - portSize : corner.y() + boxHeight);
    ports.append(port);
    fitBoxToPorts();
    // A new node starts with one weight per side even if the item has no ports yet. Hence the
    // comparison: the first port of such an item finds its weight already there, while a second
    // port turns {1} into {1, 1}.
    const auto count = static_cast<std::size_t>(ports.size());
    visitBoundNode([input, count](auto &node, auto *) {
        if constexpr (hasPortWeights<std::decay_t<decltype(node)>>) {
            auto &weights = input ? node.inputWeights : node.outputWeights;
            if (weights.size() < count)
                weights.push_back(1);
        }
    });
    // The port is not in the scene registry yet; callers pass it to registerPort.
    return port;
}

DiagramItemRect *DiagramItemComputation::removePort(Side side, DiagramItemRect *port)
{
    const bool input = side == Side::Input;
    QList<DiagramItemRect *> &ports = input ? _inputs : _outputs;
    // Each side keeps at least one port, so a request to remove the last one is answered with
    // null.
    if (ports.size() <= 1)
        return nullptr;
    // A null port stands for the last one on the side. A port that is not on this side gives -1
    // and is refused below.
    const int index = static_cast<int>(port ? ports.indexOf(port) : ports.size() - 1);
    if (index < 0) {
        fitBoxToPorts();
        return nullptr;
    }
    DiagramItemRect *taken = ports.at(index);
    // The place's slot would move to another port, or stay pointing at a
    // destroyed one.
    if (isJoined(*taken)) {
        qDebug() << portStillJoinedMessage;
        return nullptr;
    }
    ports.removeAt(index);
    // Counted after the removal, so that dropSlot trims slots and weights to the ports that
    // remain. Removing the port before the joined test above would leave the node's vectors out of
    // step whenever the test refuses.
    const int count = static_cast<int>(ports.size());
    visitBoundNode([input, index, count](auto &node, auto *) {
        dropSlot(input ? node.inputs : node.outputs, index, count);
        if constexpr (hasPortWeights<std::decay_t<decltype(node)>>)
            dropSlot(input ? node.inputWeights : node.outputWeights, index, count);
    });
    fitBoxToPorts();
    // The port is still a living child of the box, merely out of the list. The caller decides its
    // fate, as contextMenuEvent does with destroyPort.
    return taken;
}

void DiagramItemComputation::registerPort(DiagramItemRect *port)
{
    if (DiagramScene *scene = diagramScene())
        scene->addDiagramItem(port);
}

void DiagramItemComputation::destroyPort(DiagramItemRect *port)
{
    // Expects a port that removePort has already taken out of its list; otherwise the list would
    // keep a pointer to it. The caller must not use the port afterwards.
    if (DiagramScene *scene = diagramScene())
        scene->deleteItem(static_cast<DiagramItem *>(port));
    else
        delete port;
}

// Status, check and label.

bool DiagramItemComputation::check(QString &report)
{
    const auto [slotsIn, slotsOut] = placeCounts();
    const QString problems =
        connectivityReport(static_cast<int>(_inputs.size()), slotsIn, static_cast<int>(_outputs.size()), slotsOut);
    // Appends, so one report can gather the lines of several nodes. The result depends on this
    // node's lines alone, not on what the report held before.
    report += problems;
    return problems.isEmpty();
}

void DiagramItemComputation::setStatus(int code)
{
    DiagramItemVaxlorSimu::setStatus(code);
    // Overwrites the fill, including one picked earlier in the properties dialog.
    setBrush(nodeBrush(code));
}

void DiagramItemComputation::highlight(bool on)
{
    highlightInRed(*this, on);
}

void DiagramItemComputation::setNameLabel(const std::string &name)
{
    // An empty name takes the label away, and does nothing if there is none.
    if (name.empty()) {
        if (!_nameLabel)
            return;
        ItemLabel::remove(_nameLabel, diagramScene());
        update();
        return;
    }
    // The label is a child: its position is in the node's coordinates, where
    // the node's own corner stays however far the node has been moved.
    _nameLabel = ItemLabel::show(_nameLabel, QString::fromStdString(name), *this, rect().topLeft());
}

void DiagramItemComputation::updateNameLabel()
{
    // For MGCapacity, LID and an unbound item the label is left as it is. dialogToNode has the
    // same list of kinds, and the two should change together, or a name could be stored without
    // its label being refreshed here.
    switch (boundKind()) {
    case GraphKind::MG:
    case GraphKind::SDF:
    case GraphKind::SDFCapacity:
    case GraphKind::UniformSDF:
    case GraphKind::UniformSDFCapacity:
    case GraphKind::KMEG:
        visitBoundNode([this](auto &node, auto *) { setNameLabel(node.name); });
        return;
    default:
        return;
    }
}

// Interaction.

void DiagramItemComputation::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    QMenu menu;
    QAction *properties = menu.addAction(tr("Show Properties"));
    QAction *addIn = menu.addAction(tr("Add input"));
    QAction *addOut = menu.addAction(tr("Add output"));
    QAction *removeIn = menu.addAction(tr("Remove input"));
    QAction *removeOut = menu.addAction(tr("Remove output"));
    event->accept();
    // The menu is run through Prompts and gives null when it is dismissed without a choice.
    QAction *chosen = Prompts::current().execMenu(menu, event->screenPos());
    if (!chosen)
        return;
    if (chosen == properties) {
        showDialog();
    } else if (chosen == addIn) {
        // addInput leaves the new port unregistered, so it is entered in the scene here.
        registerPort(addInput());
    } else if (chosen == addOut) {
        registerPort(addOutput());
    } else if (chosen == removeIn || chosen == removeOut) {
        // Null comes back when the side has a single port or the port is still joined, and then
        // nothing is destroyed.
        if (DiagramItemRect *port = chosen == removeIn ? removeInput() : removeOutput())
            destroyPort(port);
    }
}

QVariant DiagramItemComputation::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = DiagramItemRect::itemChange(change, value);
    // Reacts to the completed move, not to the proposed position that Qt announces beforehand, so
    // links are laid out from where the box really is.
    if (change == ItemPositionHasChanged) {
        // The ports do not move in their parent's coordinates, so Qt tells
        // them nothing: the links joining them follow through this call.
        for (DiagramItemRect *port : _inputs + _outputs) {
            // The port is handed the node's own change and value, not a position of its own.
            if (port)
                port->itemChangeHook(change, value);
        }
    }
    return result;
}

DiagramItem *DiagramItemComputation::clone(DiagramItemGroup *group)
{
    // Built without a scene, so that no library node is created: the copy stands in no graph yet.
    // The scene is set afterwards, early enough for registerPort to find it.
    auto *copy = new DiagramItemComputation(rect(), nullptr, nullptr);
    DiagramScene *scene = diagramScene();
    if (scene)
        copy->setDiagramScene(scene);
    copy->setGroup(group);
    copy->setIcon(icon());
    // Starts at 1 because the constructor has already made the first port of each side: a node
    // with 3 inputs needs 2 more. Those first ports are registered separately below, since the
    // constructor does not do it.
    for (int i = 1; i < _inputs.size(); ++i)
        copy->registerPort(copy->addInput());
    for (int i = 1; i < _outputs.size(); ++i)
        copy->registerPort(copy->addOutput());
    if (!copy->_inputs.isEmpty())
        copy->registerPort(copy->_inputs.first());
    if (!copy->_outputs.isEmpty())
        copy->registerPort(copy->_outputs.first());
    copy->setPen(pen());
    copy->setBrush(brush());
    // The copy itself is not added to the scene here, and the links and name of the original are
    // not carried over.
    return copy;
}

// Properties dialog: the Graphic tab.

void DiagramItemComputation::connectDialog()
{
    // The buttons go with the dialog that showDialog destroys, and Qt drops their connections with
    // them. Connecting again on each run therefore leaves no doubles.
    Ui_diagramItemComputationDialog &ui = *_uiComputation;
    connect(ui.brushColorButton, &QPushButton::clicked, this, &DiagramItemComputation::showBrushColorDialog);
    connect(ui.penColorButton, &QPushButton::clicked, this, &DiagramItemComputation::showPenColorDialog);
    connect(ui.fillBrushColorButton, &QPushButton::clicked, this, &DiagramItemComputation::showFillColorDialog);
}

void DiagramItemComputation::penToDialog()
{
    ShapeDialogTransfer::penToDialog(pen(), PenWidgets::of(*_uiComputation));
    // Gives the colour picker the pen's present colour to start from; dialogToPen reads _penColor
    // back on OK.
    _penColor.load(pen().color());
}

void DiagramItemComputation::dialogToPen()
{
    setPen(ShapeDialogTransfer::dialogToPen(pen(), PenWidgets::of(*_uiComputation), _penColor));
}

void DiagramItemComputation::penBrushToDialog()
{
    const Ui_diagramItemComputationDialog &ui = *_uiComputation;
    ShapeDialogTransfer::brushToDialog(pen().brush(), ui.brushStyleComboBox, ui.brushColorButton);
    _brushColor.load(pen().brush().color());
}

void DiagramItemComputation::dialogToPenBrush()
{
    // Starts from the pen that dialogToPen has already set and replaces its brush. In Qt a pen's
    // colour is that of its brush, so the order of the two calls matters.
    QPen newPen = pen();
    newPen.setBrush(
        ShapeDialogTransfer::dialogToBrush(newPen.brush(), _uiComputation->brushStyleComboBox, _brushColor));
    setPen(newPen);
}

void DiagramItemComputation::fillToDialog()
{
    const Ui_diagramItemComputationDialog &ui = *_uiComputation;
    ShapeDialogTransfer::brushToDialog(brush(), ui.fillBrushStyleComboBox, ui.fillBrushColorButton);
    _fillColor.load(brush().color());
}

void DiagramItemComputation::dialogToFill()
{
    setBrush(ShapeDialogTransfer::dialogToBrush(brush(), _uiComputation->fillBrushStyleComboBox, _fillColor));
}

void DiagramItemComputation::geometryToDialog()
{
    const Ui_diagramItemComputationDialog &ui = *_uiComputation;
    const QRectF box = rect();
    // The corner is shown in scene coordinates, so a box that was moved shows where it now stands;
    // width and height are the box's own.
    const QPointF corner = mapToScene(box.topLeft());
    ui.rectX->setText(ShapeDialogTransfer::numberText(corner.x()));
    ui.rectY->setText(ShapeDialogTransfer::numberText(corner.y()));
    ui.rectW->setText(ShapeDialogTransfer::numberText(box.width()));
    ui.rectH->setText(ShapeDialogTransfer::numberText(box.height()));
}

void DiagramItemComputation::dialogToGeometry()
{
    const Ui_diagramItemComputationDialog &ui = *_uiComputation;
    const QRectF box = rect();
    const QPointF shown = mapToScene(box.topLeft());
    const QPointF edited(ShapeDialogTransfer::editedNumber(ui.rectX, shown.x()),
                         ShapeDialogTransfer::editedNumber(ui.rectY, shown.y()));
    // Through the item's own mapping, so a moved box lands where typed and an
    // untouched corner stays exactly where it was.
    const QPointF corner = edited == shown ? box.topLeft() : mapFromScene(edited);
    // The item's position stays and the rectangle moves within it. For an unrotated box with
    // corner (0, 0) at scene position (100, 50), typing 120 for X maps (120, 50) back to the
    // corner (20, 0).
    setRect(QRectF(corner, QSizeF(ShapeDialogTransfer::editedNumber(ui.rectW, box.width()),
                                  ShapeDialogTransfer::editedNumber(ui.rectH, box.height()))));
    setToolTip(tooltipText(sceneRect()));
    // setRect does not change the item's position, so itemChange is not told of it and the links
    // need this call of their own.
    updateLinks();
}

void DiagramItemComputation::showBrushColorDialog()
{
    // The choice goes to _brushColor alone. The pen takes it in dialogToPenBrush after OK, so
    // Cancel leaves the drawing unchanged. The pen and fill pickers work the same way.
    ShapeDialogTransfer::pickColor(pen().brush().color(), _brushColor,
                                   _uiComputation ? _uiComputation->brushColorButton : nullptr);
}

void DiagramItemComputation::showPenColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().color(), _penColor, _uiComputation ? _uiComputation->penColorButton : nullptr);
}

void DiagramItemComputation::showFillColorDialog()
{
    ShapeDialogTransfer::pickColor(brush().color(), _fillColor,
                                   _uiComputation ? _uiComputation->fillBrushColorButton : nullptr);
}

void DiagramItemComputation::showDialog()
{
    auto dialog = std::make_unique<QDialog>();
    auto form = std::make_unique<Ui_diagramItemComputationDialog>();
    // The item borrows both objects for the time of this call, while the unique pointers own them.
    // The form must be set up before anything connects to its widgets or fills them.
    setDialog(dialog.get());
    _uiComputation = form.get();
    _uiComputation->setupUi(dialog.get());
    connectDialog();
    // Has to come before nodeToDialog: filling an empty combo selects its first entry and emits
    // currentTextChanged, and through these slots that signal shows the first weight in the token
    // field.
    connectTokenSlots();
    geometryToDialog();
    penToDialog();
    penBrushToDialog();
    fillToDialog();
    nodeToDialog();
    DiagramDialogDefault::showDialog();
    if (Prompts::current().execDialog(*dialog) == QDialog::Accepted) {
        // Only OK writes the fields back. The pen is read before its brush because
        // dialogToPenBrush builds on the pen set just before.
        dialogToGeometry();
        dialogToPen();
        dialogToPenBrush();
        dialogToFill();
        dialogToNode();
        update();
    }
    // Cleared before the owners destroy form and dialog at the end of the scope, so no pointer to
    // them is left in the item. The token methods test for this null.
    _uiComputation = nullptr;
    setDialog(nullptr);
}

// Properties dialog: the Computation and MoCC tabs.

void DiagramItemComputation::connectTokenSlots()
{
    Ui_diagramItemComputationDialog &ui = *_uiComputation;
    connect(ui.setInputToken, &QPushButton::clicked, this, &DiagramItemComputation::onSetInputToken);
    connect(ui.setOutputToken, &QPushButton::clicked, this, &DiagramItemComputation::onSetOutputToken);
    connect(ui.inputTokens, &QComboBox::currentTextChanged, this, &DiagramItemComputation::onInputTokens);
    connect(ui.outputTokens, &QComboBox::currentTextChanged, this, &DiagramItemComputation::onOutputTokens);
}

namespace {

/// The entries of a token combo: one per weight (its index), the one weight,
/// "1" for the kinds that move one token per arc, or none.
template <typename Node>
QStringList tokenEntries(int kind, const Node &node, bool input)
{
    QStringList entries;
    // Weights {2, 5} give the entries "0" and "1", which are indexes, not weights; showTokenWeight
    // looks the weight up. MGCapacity and LID nodes get no entries.
    if constexpr (hasPortWeights<Node>) {
        const auto &weights = input ? node.inputWeights : node.outputWeights;
        for (std::size_t i = 0; i < weights.size(); ++i)
            entries << QString::number(i);
    } else if constexpr (hasUniformWeight<Node>) {
        entries << decimal(node.weight);
    } else if (kind == GraphKind::MG || kind == GraphKind::KMEG) {
        entries << QStringLiteral("1");
    }
    return entries;
}

/// The MoCC figures that the graph has computed, "NA" until then.
template <typename Node, typename Graph>
void moccToDialog(const Node &node, const Graph *graph, Ui_diagramItemComputationDialog &ui)
{
    const QString notAvailable = QStringLiteral("NA");
    // Until lpSolved is set the repetition count is not shown as a result. A graph class with
    // neither of these bases leaves both fields untouched.
    if constexpr (std::is_base_of_v<GraphSDF_safety, Graph>) {
        ui.safeMinFiring->setText(graph && graph->lpSolved ? decimal(node.repetitionCount) : notAvailable);
    } else if constexpr (std::is_base_of_v<Equalizable, Graph>) {
        const Equalization *equalization = graph ? graph->lastEqualization : nullptr;
        if (!equalization) {
            ui.throughput->setText(notAvailable);
            return;
        }
        const Equalization::CountPair figure = equalization->throughput(equalization->circuits);
        // Shown as a fraction, the first count over the second.
        ui.throughput->setText(decimal(figure.first) + QLatin1Char('/') + decimal(figure.second));
    }
}

} // namespace

void DiagramItemComputation::nodeToDialog()
{
    Ui_diagramItemComputationDialog &ui = *_uiComputation;
    const int portsIn = static_cast<int>(_inputs.size());
    const int portsOut = static_cast<int>(_outputs.size());
    // Clearing empties the token fields too if the combos held entries, since the change of text
    // reaches showTokenWeight with an empty string.
    ui.inputTokens->clear();
    ui.outputTokens->clear();
    const int kind = boundKind();
    visitBoundNode([&ui, kind](auto &node, auto *graph) {
        ui.inputTokens->addItems(tokenEntries(kind, node, true));
        ui.outputTokens->addItems(tokenEntries(kind, node, false));
        moccToDialog(node, graph, ui);
        ui.name->setText(QString::fromStdString(node.name));
        ui.schedule->setPlainText(QString::fromStdString(node._schedule.toString()));
    });
    const auto [slotsIn, slotsOut] = placeCounts();
    ui.graphInputPlaces->setText(QString::number(portsIn));
    ui.graphOutputPlaces->setText(QString::number(portsOut));
    ui.inputPlaces->setText(QString::number(slotsIn));
    ui.outputPlaces->setText(QString::number(slotsOut));
    ui.inputPlacesReady->setText(QStringLiteral("0"));
    ui.outputPlacesReady->setText(QStringLiteral("0"));
    // Without a bound node the figures filled in above mean nothing, so they are overwritten with
    // "none". This has to follow the general filling, or the counts would replace it.
    if (kind == GraphKind::None) {
        const QString none = QStringLiteral("none");
        for (QLineEdit *field : {ui.graphInputPlaces, ui.graphOutputPlaces, ui.inputPlaces, ui.outputPlaces,
                                 ui.inputPlacesReady, ui.outputPlacesReady, ui.inputToken, ui.outputToken, ui.name})
            field->setText(none);
        ui.schedule->setPlainText(none);
    }
    // Pure means exactly one port with nothing joined to it. Two ports with nothing joined count
    // as partial instead, by the rule in connectivityReport.
    const bool pureInput = portsIn == 1 && slotsIn == 0;
    const bool pureOutput = portsOut == 1 && slotsOut == 0;
    if (pureInput)
        ui.inputPlacesReady->setText(QStringLiteral("1"));
    const QString report = connectivityReport(portsIn, slotsIn, portsOut, slotsOut);
    ui.executable->setChecked(pureInput);
    ui.pureInput->setChecked(pureInput);
    ui.pureOutput->setChecked(pureOutput);
    // Read from the report text rather than worked out again, so the boxes agree with what check
    // reports for the same node.
    ui.partialInput->setChecked(report.contains(QLatin1String(unconnectedInputs)));
    ui.partialOutput->setChecked(report.contains(QLatin1String(unconnectedOutputs)));
    ui.connectivity->setText(report);
}

void DiagramItemComputation::dialogToNode()
{
    // The kinds left out, MGCapacity and LID, keep their stored name even if the field was edited;
    // an unbound item has no node to name.
    switch (boundKind()) {
    case GraphKind::MG:
    case GraphKind::SDF:
    case GraphKind::SDFCapacity:
    case GraphKind::UniformSDF:
    case GraphKind::UniformSDFCapacity:
    case GraphKind::KMEG:
        break;
    default:
        return;
    }
    const std::string name = _uiComputation->name->text().toStdString();
    // The node and the label get the same text, so an emptied field clears the name and removes
    // the label.
    visitBoundNode([&name](auto &node, auto *) { node.name = name; });
    setNameLabel(name);
}

void DiagramItemComputation::onInputTokens(const QString &text)
{
    qDebug() << "void DiagramItemComputation::onsetInputTokens(QString)";
    showTokenWeight(Side::Input, text);
}

void DiagramItemComputation::onOutputTokens(const QString &text)
{
    qDebug() << "void DiagramItemComputation::onsetOutputTokens(QString)";
    showTokenWeight(Side::Output, text);
}

void DiagramItemComputation::showTokenWeight(Side side, const QString &text)
{
    qDebug() << text;
    // The form exists only while showDialog runs.
    if (!_uiComputation)
        return;
    const bool input = side == Side::Input;
    QLineEdit *field = input ? _uiComputation->inputToken : _uiComputation->outputToken;
    if (text.isEmpty()) {
        field->clear();
        return;
    }
    const int kind = boundKind();
    // For MG and KMEG the entry is itself the weight "1", so it is shown as it stands.
    if (kind == GraphKind::MG || kind == GraphKind::KMEG || kind == GraphKind::None) {
        field->setText(text);
        return;
    }
    visitBoundNode([field, input, &text](auto &node, auto *) {
        using Node = std::decay_t<decltype(node)>;
        // Here the entry is an index: with weights {2, 5}, choosing "1" shows 5. Text that is no
        // number or lies past the end empties the field.
        if constexpr (hasPortWeights<Node>) {
            const auto &weights = input ? node.inputWeights : node.outputWeights;
            bool ok = false;
            const uint index = text.toUInt(&ok);
            field->setText(ok && index < weights.size() ? decimal(weights[index]) : QString());
        } else if constexpr (hasUniformWeight<Node>) {
            field->setText(decimal(node.weight));
        }
    });
}

void DiagramItemComputation::onSetInputToken()
{
    qDebug() << "void DiagramItemComputation::onSetInputToken()";
    setTokenWeight(Side::Input);
}

void DiagramItemComputation::onSetOutputToken()
{
    qDebug() << "void DiagramItemComputation::onSetOutputToken()";
    setTokenWeight(Side::Output);
}

QWidget *DiagramItemComputation::warningParent() const
{
    DiagramScene *scene = diagramScene();
    // The cast gives null when the scene's parent is no widget, and the warning then has no parent
    // window.
    return scene ? qobject_cast<QWidget *>(scene->parent()) : nullptr;
}

void DiagramItemComputation::setTokenWeight(Side side)
{
    if (!_uiComputation)
        return;
    const bool input = side == Side::Input;
    bool ok = false;
    // Parsed as a signed 64-bit number so that the two warnings can be told apart: 4294967295 is
    // accepted, 4294967296 gets the first warning, and -3 parses and gets the second.
    const qlonglong typed = (input ? _uiComputation->inputToken : _uiComputation->outputToken)->text().toLongLong(&ok);
    // A weight is a 32-bit count: a larger number is no weight at all.
    if (!ok || typed > static_cast<qlonglong>(std::numeric_limits<unsigned int>::max())) {
        qDebug() << " Conversion issue waiting a number ";
        Prompts::current().warning(warningParent(), tr("DiagramItemComputation"), tr("Type a number please.\n"));
        return;
    }
    if (typed <= 0) {
        qDebug() << " Conversion issue waiting a number > 0  ";
        Prompts::current().warning(warningParent(), tr("DiagramItemComputation"),
                                   tr("Type a number greater than 0 please.\n"));
        return;
    }
    const auto weight = static_cast<unsigned int>(typed);
    // The index is -1 while the combo is empty, which the range test below turns into no change.
    const int chosen = (input ? _uiComputation->inputTokens : _uiComputation->outputTokens)->currentIndex();
    // The weight goes into the node at once, not on OK, so cancelling the dialog does not take it
    // back.
    visitBoundNode([input, weight, chosen](auto &node, auto *) {
        using Node = std::decay_t<decltype(node)>;
        if constexpr (hasPortWeights<Node>) {
            auto &weights = input ? node.inputWeights : node.outputWeights;
            if (chosen >= 0 && static_cast<std::size_t>(chosen) < weights.size())
                weights[static_cast<std::size_t>(chosen)] = weight;
        } else if constexpr (hasUniformWeight<Node>) {
            // A uniform node has one weight for both sides, so setting it for outputs changes it
            // for inputs as well.
            node.weight = weight;
        }
    });
}
