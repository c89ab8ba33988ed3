/*
 * Carries a triangular routing item through its life: drawing, ports, the model node it owns, two
 * labels, a context menu and a properties dialog. Subclasses supply the geometry, node class and
 * form through virtual functions, which setUpRoutingNode calls in a fixed order with the scene set
 * before the node is made. Labels, counts and dialog reach the node through kmegNode(), so outside
 * a KMEG scene they see null and show zeros or do nothing. The destructor and the
 * leaveGraphs/joinGraphs pair all edit the graph's node list, but only the destructor deletes the
 * node.
 */
#include "items/DiagramItemRoutingNode.h"

#include "common/Prompts.h"
#include "items/ArcWiring.h"
#include "items/GraphMembership.h"
#include "items/ItemLabel.h"
#include "model/GraphKMEG.h"
#include "model/NodeKMEGSchedule.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDebug>
#include <QDialog>
#include <QLineEdit>
#include <QPainterPath>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>
#include <memory>

namespace {

const QPointF nameLabelPos(0, 0);
const QPointF routingLabelPos(-50, 0);

/// The places that a node's inputs and outputs hold.
std::pair<int, int> placeCounts(const NodeKMEGSchedule *node)
{
    if (!node)
        return {0, 0};
    // Null slots are not counted: a node whose outputs hold one place and one null slot has one
    // output here.
    return {DiagramItemVaxlorSimu::joinedCount(node->inputs), DiagramItemVaxlorSimu::joinedCount(node->outputs)};
}

} // namespace

DiagramItemRoutingNode::DiagramItemRoutingNode(QGraphicsItem *parent)
    : DiagramItemPath(parent)
{
}

QPen DiagramItemRoutingNode::outlinePen()
{
    return QPen(QBrush(Qt::black), 2, Qt::SolidLine);
}

void DiagramItemRoutingNode::setUpRoutingNode(DiagramScene *scene, bool withoutPorts)
{
    // The path is still empty here, so the first tooltip shows zeros; moves
    // and the dialog renew it.
    setToolTip(tooltipText(drawnRect()));
    QPainterPath shape;
    shape.addPolygon(triangle());
    setPath(shape);
    setPen(outlinePen());
    if (!withoutPorts)
        createPorts();
    // The scene must be set before the node is made, because createNodeVaxlorSimu finds the graph
    // through it. With a null scene, as blankCopy passes, the item ends up without a node.
    setDiagramScene(scene);
    createNodeVaxlorSimu();
}

DiagramItemRoutingNode::~DiagramItemRoutingNode()
{
    // Runs first, while ports, labels and node are all still in place. The subclass part is
    // already gone, so virtual calls made from here on resolve to this class, and the pure virtual
    // geometry functions must not be reached.
    if (DiagramScene *scene = diagramScene(); scene && scene->mode && !_closing)
        GraphMembership::leave(*scene, {this});
    if (DiagramScene *scene = diagramScene()) {
        for (DiagramItem *part : {static_cast<DiagramItem *>(_ports[0]), static_cast<DiagramItem *>(_ports[1]),
                                  static_cast<DiagramItem *>(_ports[2]), static_cast<DiagramItem *>(_nameLabel),
                                  static_cast<DiagramItem *>(_routingLabel)}) {
            // Repeats until the registry no longer knows the part, so a part registered twice
            // leaves no pointer behind to an object about to be deleted.
            while (part && scene->isRegistered(part))
                scene->removeDiagramItem(part);
        }
    }
    // Ports and labels are child items: the graphics item deletes them.
    _ports.fill(nullptr);
    _nameLabel = nullptr;
    _routingLabel = nullptr;
    if (_node) {
        // When closing skipped the leave above, the node is still listed and has to go before the
        // delete, or the graph would keep a dangling pointer. When it has left already, remove
        // finds nothing and erase(end, end) changes nothing.
        const DiagramSceneMyMode *mode = diagramScene() ? diagramScene()->mode : nullptr;
        if (GraphKMEG *graph = mode ? mode->graphKMEG() : nullptr) {
            auto &nodes = graph->nodes;
            nodes.erase(std::remove(nodes.begin(), nodes.end(), _node), nodes.end());
        }
        delete _node;
        _node = nullptr;
    }
}

QString DiagramItemRoutingNode::translated(const char *text) const
{
    // metaObject() is virtual, so a select looks its texts up under DiagramItemSelect; tr() in
    // this class would look under DiagramItemRoutingNode instead.
    return QCoreApplication::translate(metaObject()->className(), text);
}

int DiagramItemRoutingNode::graphKind() const
{
    const DiagramScene *scene = diagramScene();
    return scene && scene->mode ? scene->mode->graphKind() : GraphKind::None;
}

NodeKMEGSchedule *DiagramItemRoutingNode::kmegNode() const
{
    return graphKind() == GraphKind::KMEG ? _node : nullptr;
}

void DiagramItemRoutingNode::setPortField(int field, DiagramItemRect *port)
{
    // The field must be 0 to 2, as it indexes a three-element array. A port held before is neither
    // deleted nor detached from the item, and null just empties the slot.
    _ports[static_cast<std::size_t>(field)] = port;
    if (port)
        port->setParentItem(this);
}

void DiagramItemRoutingNode::createPorts()
{
    for (const PortPlace &place : portPlaces()) {
        auto *port = new DiagramItemRect(place.rect, this);
        port->setPen(outlinePen());
        // The slot comes from place.field and not from the position in the list, so the order of
        // making ports can change without changing which port is which.
        _ports[static_cast<std::size_t>(place.field)] = port;
    }
}

void DiagramItemRoutingNode::createNodeVaxlorSimu()
{
    const DiagramScene *scene = diagramScene();
    if (!scene) {
        qDebug().noquote() << QStringLiteral("void %1::createNodeVaxlorSimu() issue").arg(metaObject()->className());
        qDebug() << " first call setDiagramScene() ! before calling me !";
        return;
    }
    GraphKMEG *graph = scene->mode && graphKind() == GraphKind::KMEG ? scene->mode->graphKMEG() : nullptr;
    // A second node would stay in the graph with no item to own it.
    if (!graph || _node)
        return;
    _node = newNode();
    // The graph only lists the pointer; the item stays the owner and takes the node off the list
    // before deleting it.
    graph->nodes.push_back(_node);
}

namespace {

GraphKMEG *kmegGraphOf(const DiagramScene *scene)
{
    return scene && scene->mode ? scene->mode->graphKMEG() : nullptr;
}

} // namespace

void DiagramItemRoutingNode::leaveGraphs()
{
    GraphKMEG *graph = kmegGraphOf(diagramScene());
    if (leftGraphs() || !graph || !_node)
        return;
    auto &nodes = graph->nodes;
    // With nodes {A, N, B} and N leaving, remove shifts B down and returns the position after it,
    // and the erase leaves {A, B}. If the node was not listed, the end comes back and no kind is
    // marked, so joinGraphs will not add a node that never left.
    const auto kept = std::remove(nodes.begin(), nodes.end(), _node);
    if (kept == nodes.end())
        return;
    nodes.erase(kept, nodes.end());
    _leftGraphKinds.set(GraphKind::KMEG);
}

void DiagramItemRoutingNode::joinGraphs()
{
    // Does nothing unless leaveGraphs took the node out, and resetting the mark makes a second
    // call harmless to the list: the node is not added twice. It goes back at the end, so {A, N,
    // B} becomes {A, B, N} after leaving and joining.
    if (!leftGraphs() || !ArcWiring::isDrawnOn(this, diagramScene()))
        return;
    _leftGraphKinds.reset();
    if (GraphKMEG *graph = kmegGraphOf(diagramScene()); graph && _node)
        graph->nodes.push_back(_node);
}

void DiagramItemRoutingNode::highlight(bool on)
{
    highlightInRed(*this, on);
}

void DiagramItemRoutingNode::setStatus(int code)
{
    DiagramItemVaxlorSimu::setStatus(code);
    setBrush(nodeBrush(code));
}

bool DiagramItemRoutingNode::check(QString &report)
{
    const auto [inputCount, outputCount] = placeCounts(kmegNode());
    const QString problems = connectivityText(inputCount, outputCount);
    // Appends, so the reports of several items can gather in one string. Without a KMEG node the
    // counts are 0 and 0, for which a select reports unconnected outputs and returns false.
    report += problems;
    return problems.isEmpty();
}

void DiagramItemRoutingNode::setNameLabel(const std::string &text)
{
    if (text.empty()) {
        ItemLabel::remove(_nameLabel, diagramScene());
        return;
    }
    _nameLabel = ItemLabel::show(_nameLabel, QString::fromStdString(text), *this, nameLabelPos);
}

void DiagramItemRoutingNode::updateNameLabel()
{
    // Without a KMEG node the present label stays as it is; it is not removed.
    if (const NodeKMEGSchedule *node = kmegNode())
        setNameLabel(node->name);
}

void DiagramItemRoutingNode::setRoutingLabel(const std::string &text)
{
    if (!_optRoutingShown || text.empty()) {
        ItemLabel::remove(_routingLabel, diagramScene());
        return;
    }
    _routingLabel = ItemLabel::show(_routingLabel, QString::fromStdString(text), *this, routingLabelPos);
}

void DiagramItemRoutingNode::updateRoutingLabel()
{
    if (const NodeKMEGSchedule *node = kmegNode())
        setRoutingLabel(node->scheduler.toString());
}

// "01(10)" gives "01" and "10", and so does "01(10" without its closing bracket. "(10)" gives an
// empty initial part, "01()" an empty period, and "0110" gives "0110" twice. Text after the
// closing bracket is dropped.
std::pair<std::string, std::string> DiagramItemRoutingNode::splitRoutingText(const std::string &text)
{
    const std::size_t open = text.find('(');
    if (open == std::string::npos)
        return {text, text};
    // The search starts after the opening bracket, so a ")" that comes earlier stays in the
    // initial part and cannot make the length below negative.
    const std::size_t close = text.find(')', open + 1);
    const std::size_t periodEnd = close == std::string::npos ? text.size() : close;
    return {text.substr(0, open), text.substr(open + 1, periodEnd - open - 1)};
}

// Interaction.

QVariant DiagramItemRoutingNode::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = DiagramItemPath::itemChange(change, value);
    if (change == ItemPositionHasChanged) {
        // The ports do not move in their parent's coordinates, so Qt tells
        // them nothing: the places joining them follow through this call.
        for (DiagramItemRect *port : _ports) {
            if (port)
                port->itemChangeHook(change, value);
        }
    }
    return result;
}

void DiagramItemRoutingNode::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    // The result is the index of the entry in this list, so the order of the texts must match the
    // cases below; a result outside 0 to 2 changes nothing.
    const int chosen = ShapeDialogTransfer::menuChoice(
        {translated("Show Properties"), translated("Show Routing"), translated("Hide Routing")}, event);
    switch (chosen) {
    case 0:
        showDialog();
        return;
    case 1:
    case 2:
        // The flag has to be set before the update, since setRoutingLabel reads it to decide
        // between showing and removing.
        _optRoutingShown = chosen == 1;
        updateRoutingLabel();
        return;
    default:
        return;
    }
}

DiagramItem *DiagramItemRoutingNode::clone(DiagramItemGroup *group)
{
    // The copy starts without scene, ports, node or labels, and only group, icon, brush and pen
    // are carried over; the routing word is hidden in it until asked for.
    DiagramItemRoutingNode *copy = blankCopy();
    copy->setGroup(group);
    copy->setIcon(icon());
    copy->setBrush(brush());
    copy->setPen(pen());
    return copy;
}

// Properties dialog.

void DiagramItemRoutingNode::showDialog()
{
    auto dialog = std::make_unique<QDialog>();
    setDialog(dialog.get());
    _form = setUpForm(*dialog);
    connectDialog();
    geometryToDialog();
    penToDialog();
    penBrushToDialog();
    dialogFromVaxlorSimu();
    DiagramDialogDefault::showDialog();
    if (Prompts::current().execDialog(*dialog) == QDialog::Accepted) {
        // The order of the two pen steps matters: a QPen takes its colour from its brush, so
        // dialogToPenBrush must work on the pen that dialogToPen has just stored. On any result
        // but Accepted, nothing is written back.
        dialogToGeometry();
        dialogToPen();
        dialogToPenBrush();
        dialogToVaxlorSimu();
        update();
    }
    // The dialog dies with its unique_ptr at the end of this function and takes its widgets along,
    // so both sets of widget pointers and the dialog pointer are cleared first. The null name
    // field then tells the two KMEG transfer methods that no form is open.
    _form = Form{};
    resetForm();
    setDialog(nullptr);
}

void DiagramItemRoutingNode::connectDialog()
{
    // The buttons are new at each showing and Qt drops a connection when its sender dies, so the
    // connections do not pile up.
    connect(_form.brushColor, &QPushButton::clicked, this, &DiagramItemRoutingNode::showBrushColorDialog);
    connect(_form.pen.color, &QPushButton::clicked, this, &DiagramItemRoutingNode::showPenColorDialog);
}

void DiagramItemRoutingNode::penToDialog()
{
    ShapeDialogTransfer::penToDialog(pen(), _form.pen);
    // The chosen colour travels beside the form in _penColor: loaded here, handed to the picker by
    // showPenColorDialog and passed to the transfer in dialogToPen.
    _penColor.load(pen().color());
}

void DiagramItemRoutingNode::dialogToPen()
{
    setPen(ShapeDialogTransfer::dialogToPen(pen(), _form.pen, _penColor));
}

void DiagramItemRoutingNode::penBrushToDialog()
{
    // The form's brush fields edit the brush of the outline pen, not the fill, which setStatus
    // repaints from the status code.
    ShapeDialogTransfer::brushToDialog(pen().brush(), _form.brushStyle, _form.brushColor);
    _brushColor.load(pen().brush().color());
}

void DiagramItemRoutingNode::dialogToPenBrush()
{
    QPen newPen = pen();
    newPen.setBrush(ShapeDialogTransfer::dialogToBrush(newPen.brush(), _form.brushStyle, _brushColor));
    setPen(newPen);
}

void DiagramItemRoutingNode::showBrushColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().brush().color(), _brushColor, _form.brushColor);
}

void DiagramItemRoutingNode::showPenColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().color(), _penColor, _form.pen.color);
}

void DiagramItemRoutingNode::dialogFromVaxlorSimu()
{
    if (!_form.name)
        return;
    const NodeKMEGSchedule *node = kmegNode();
    const auto [inputCount, outputCount] = placeCounts(node);
    if (node) {
        _form.routingSchedule->setPlainText(QString::fromStdString(node->scheduler.toString()));
        _form.name->setText(QString::fromStdString(node->name));
        _form.schedule->setPlainText(QString::fromStdString(node->_schedule.toString()));
        // A non-null node from kmegNode() implies a scene with a mode object, so neither is tested
        // again; the graph itself may still be null.
        const GraphKMEG *graph = diagramScene()->mode->graphKMEG();
        _form.safeMinFiring->setText(graph && graph->lpSolved ? QString::number(node->repetitionCount)
                                                               : QStringLiteral("NA"));
    }
    _form.inputPlaces->setText(QString::number(inputCount));
    _form.outputPlaces->setText(QString::number(outputCount));
    // Comes after the counts were written, so that "none" replaces their "0".
    if (graphKind() == GraphKind::None) {
        for (QLineEdit *field : {_form.graphInputPlaces, _form.graphOutputPlaces, _form.inputPlaces, _form.outputPlaces,
                                 _form.inputPlacesReady, _form.outputPlacesReady, _form.name})
            field->setText(QStringLiteral("none"));
    }
    const bool noInput = inputCount == 0;
    if (noInput)
        _form.inputPlacesReady->setText(QStringLiteral("1"));
    // The check boxes follow from place counts alone, not from tokens. A select with 0 inputs and
    // 2 outputs gets executable and pure input ticked, pure output clear, and partial clear
    // because its report is empty.
    const QString report = connectivityText(inputCount, outputCount);
    _form.executable->setChecked(noInput);
    _form.pureInput->setChecked(noInput);
    _form.pureOutput->setChecked(outputCount == 0);
    _form.partial->setChecked(!report.isEmpty());
    _form.connectivity->setText(report);
}

void DiagramItemRoutingNode::dialogToVaxlorSimu()
{
    NodeKMEGSchedule *node = kmegNode();
    if (!node || !_form.name)
        return;
    node->name = _form.name->text().toStdString();
    // One character, one letter: the text is read byte by byte.
    const auto [prefix, period] = splitRoutingText(_form.routingSchedule->toPlainText().toLatin1().toStdString());
    node->scheduler.word.init.fromString(prefix);
    node->scheduler.word.periodic.fromString(period);
    // Both labels are rebuilt from the node, so they must be renewed after it has been written.
    updateNameLabel();
    updateRoutingLabel();
}
