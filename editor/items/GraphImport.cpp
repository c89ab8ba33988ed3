/*
 * Draws a graph that is already in memory as scene items, in phases that must run in the order
 * install() gives them: hand the graph to the mode object, place the nodes, index the arc
 * pointers, make the arc items, join them to ports, and shape and register them. The phases
 * communicate through two vectors whose positions match graph.nodes and graph.arcs, so an index
 * into one is valid in the other. Overloads and templates chosen by the static graph, node and arc
 * types replace a switch on the graph kind. A graph that is not going to be drawn goes to
 * discard() instead, which frees it with its nodes and arcs.
 */
#include "items/GraphImport.h"

#include "common/Prompts.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "items/DiagramItemSelect.h"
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
#include "model/NodeMerge.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"
#include "model/ShellNode.h"
#include "model/TransportationNode.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemLine.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QCoreApplication>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <set>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace {

// The context string must equal the one given to QT_TRANSLATE_NOOP for the titles at the end,
// since Qt looks a translation up by context and source text together.
QString translated(const char *text)
{
    return QCoreApplication::translate("GraphImport", text);
}

// The scene's mode object takes a graph through the setter of its kind.
void setGraph(DiagramSceneMyMode &mode, GraphMG *graph) { mode.setGraphMG(graph); }
void setGraph(DiagramSceneMyMode &mode, GraphMGCapacity *graph) { mode.setGraphMGCapacity(graph); }
void setGraph(DiagramSceneMyMode &mode, GraphSDF *graph) { mode.setGraphSDF(graph); }
void setGraph(DiagramSceneMyMode &mode, GraphSDFCapacity *graph) { mode.setGraphSDFCapacity(graph); }
void setGraph(DiagramSceneMyMode &mode, GraphUniformSDF *graph) { mode.setGraphUniformSDF(graph); }
void setGraph(DiagramSceneMyMode &mode, GraphUniformSDFCapacity *graph) { mode.setGraphUniformSDFCapacity(graph); }
void setGraph(DiagramSceneMyMode &mode, GraphLID *graph) { mode.setGraphLID(graph); }
void setGraph(DiagramSceneMyMode &mode, GraphKMEG *graph) { mode.setGraphKMEG(graph); }

// A computation item holds one node per kind, each in its own slot.
void bindNode(DiagramItemComputation &item, NodeMG *node) { item.setNodeMG(node); }
void bindNode(DiagramItemComputation &item, NodeMGCapacity *node) { item.setNodeMGCapacity(node); }
void bindNode(DiagramItemComputation &item, NodeSDF *node) { item.setNodeSDF(node); }
void bindNode(DiagramItemComputation &item, NodeSDFCapacity *node) { item.setNodeSDFCapacity(node); }
void bindNode(DiagramItemComputation &item, NodeUniformSDF *node) { item.setNodeUniformSDF(node); }
void bindNode(DiagramItemComputation &item, NodeUniformSDFCapacity *node) { item.setNodeUniformSDFCapacity(node); }
void bindNode(DiagramItemComputation &item, NodeTransitionKMEG *node) { item.setNodeKMEG(node); }
// The cast gives null for a node that is not a ShellNode, and the item would then be bound to
// nothing. undrawable() turns away LID graphs with transportation nodes before it comes to that.
void bindNode(DiagramItemComputation &item, NodeLI *node) { item.setNodeShell(dynamic_cast<ShellNode *>(node)); }

// The pointer type picks the setter, so makeArcItems() can bind an arc without asking for the
// graph kind.
void bindArc(DiagramItemPlace &item, Place *place) { item.setPlace(place); }
void bindArc(DiagramItemPlace &item, PlaceCapacity *place) { item.setPlaceCapacity(place); }
void bindArc(DiagramItemRelayStation &item, RelayStation *station) { item.setRelayStation(station); }

// Maps an arc class to the item class that draws it: a place item unless a specialization says
// otherwise. The choice must agree with the bindArc() overloads, or makeArcItems() does not
// compile for that arc class.
template <typename Arc>
struct ArcItem {
    using type = DiagramItemPlace;
};
template <>
struct ArcItem<RelayStation> {
    using type = DiagramItemRelayStation;
};

// Accepts null so that registerParts() can pass each part without checking whether the item has
// it.
void registerIfPresent(DiagramScene &scene, DiagramItem *part)
{
    if (part)
        scene.addDiagramItem(part);
}

// Called once createShape() has run on the item. The parts are registered with the scene's diagram
// items here but not passed to addItem().
void registerParts(DiagramScene &scene, const DiagramItemPlace &item)
{
    registerIfPresent(scene, item.toArrowUP());
    registerIfPresent(scene, item.toArrowDOWN());
    registerIfPresent(scene, item.circle());
}

void registerParts(DiagramScene &scene, const DiagramItemRelayStation &item)
{
    registerIfPresent(scene, item.toArrowUP());
    registerIfPresent(scene, item.toArrowDOWN());
    registerIfPresent(scene, item.rectangle());
    registerIfPresent(scene, item.halfCircle());
    registerIfPresent(scene, item.fullCircle());
}

/// Gives the item the scene, adds it and registers it.
void addToScene(DiagramScene &scene, DiagramItem &item)
{
    item.setDiagramScene(&scene);
    scene.addItem(item.graphicsItem());
    scene.addDiagramItem(&item);
}

/// A node box at the corner with as many ports per side as the node has
/// slots (at least one), bound to the node.
template <typename N>
DiagramItem *placeComputation(DiagramScene &scene, N *node, const QPointF &corner)
{
    // The position goes into the rectangle itself, unlike the routing nodes, which are moved with
    // setPos().
    auto *item = new DiagramItemComputation(QRectF(corner, QSizeF(60, 15)), nullptr);
    addToScene(scene, *item);
    bindNode(*item, node);
    // Counting starts at 1 because a new item already has one port on each side. With three input
    // slots, k takes 1 and 2 and two ports are added; with no slots or one, the loop adds nothing
    // and the single port stays.
    for (std::size_t k = 1; k < node->inputs.size(); ++k)
        item->addInput();
    // Registering waits until the loop above is done, so that the list covers the first port as
    // well as the added ones.
    for (DiagramItemRect *port : item->inputs())
        scene.addDiagramItem(port);
    for (std::size_t k = 1; k < node->outputs.size(); ++k)
        item->addOutput();
    for (DiagramItemRect *port : item->outputs())
        scene.addDiagramItem(port);
    // Once the ports have sized the box, whose corner the label takes; a
    // project shows the same labels when it is read back.
    item->updateNameLabel();
    return item;
}

/// A select or merge triangle at the point, with its three ports
/// registered in the order given.
template <typename Item, typename N>
DiagramItem *placeRoutingNode(DiagramScene &scene, N *node, const QPointF &at, void (Item::*bind)(N *),
                              std::initializer_list<DiagramItemRect *(Item::*)() const> ports)
{
    auto *item = new Item(nullptr, true, nullptr);
    addToScene(scene, *item);
    // The ports must exist before the loop below fetches them through the accessors and registers
    // them.
    item->createPorts();
    for (auto port : ports)
        scene.addDiagramItem((item->*port)());
    (item->*bind)(node);
    // Moves the triangle with the ports already made; both labels are updated after the move and
    // after the node is bound.
    item->setPos(at);
    item->updateNameLabel();
    item->updateRoutingLabel();
    return item;
}

// The general case, a box with ports. A KMEG node goes to the plain function below instead,
// because overload resolution prefers a non-template function when both match equally well.
template <typename N>
DiagramItem *placeNode(DiagramScene &scene, N *node, const QPointF &corner)
{
    return placeComputation(scene, node, corner);
}

// The static type NodeKMEG does not tell how a node is drawn, so its dynamic type is tested here:
// select, then merge, then transition.
DiagramItem *placeNode(DiagramScene &scene, NodeKMEG *node, const QPointF &corner)
{
    if (auto *select = dynamic_cast<NodeSelect *>(node))
        return placeRoutingNode(scene, select, corner, &DiagramItemSelect::setNodeSelect,
                                {&DiagramItemSelect::input, &DiagramItemSelect::output0, &DiagramItemSelect::output1});
    if (auto *merge = dynamic_cast<NodeMerge *>(node))
        return placeRoutingNode(scene, merge, corner, &DiagramItemMerge::setNodeMerge,
                                {&DiagramItemMerge::input0, &DiagramItemMerge::input1, &DiagramItemMerge::output});
    // Whatever is left is taken to be a transition. placeComputation() reads the node's slots
    // through the cast pointer, so a further KMEG node class needs its own branch above this line.
    return placeComputation(scene, dynamic_cast<NodeTransitionKMEG *>(node), corner);
}

/// The port of a node item that slot k of the side joins; null when the
/// item has no such port.
DiagramItem *portFor(DiagramItem &nodeItem, bool output, std::size_t k)
{
    QGraphicsItem *item = nodeItem.graphicsItem();
    // The exact type is compared first, which is what makes the static_cast below valid.
    if (typeid(*item) == typeid(DiagramItemSelect)) {
        const auto &select = static_cast<const DiagramItemSelect &>(*item);
        // A select has one input, returned whatever k is, and two outputs: slot 0 maps to output0
        // and any other slot to output1. The merge below mirrors this with two inputs and one
        // output.
        return output ? (k == 0 ? select.output0() : select.output1()) : select.input();
    }
    if (typeid(*item) == typeid(DiagramItemMerge)) {
        const auto &merge = static_cast<const DiagramItemMerge &>(*item);
        return output ? merge.output() : (k == 0 ? merge.input0() : merge.input1());
    }
    const auto &computation = static_cast<const DiagramItemComputation &>(*item);
    const QList<DiagramItemRect *> ports = output ? computation.outputs() : computation.inputs();
    // The bound check keeps a slot beyond the ports from reading past the list: with two ports, k
    // = 2 gives null, which join() ignores.
    return k < static_cast<std::size_t>(ports.size()) ? ports[static_cast<qsizetype>(k)] : nullptr;
}

/// Joins an arc item to a port, unless that end of the arc is joined
/// already: an end lives in exactly one port's links.
template <typename ArcItemType>
void join(ArcItemType &arcItem, DiagramItem *port, bool start)
{
    // The first slot to claim an end keeps it. Start and end are checked separately, so an arc
    // that leaves and enters the same node is still joined at both ends.
    if (!port || (start ? arcItem.from() : arcItem.to()))
        return;
    if (start)
        arcItem.setFrom(port);
    else
        arcItem.setTo(port);
    // The link is recorded on both sides: the arc item knows its port, and the port lists the arc
    // item.
    port->links.push_back(&arcItem);
}

/// The index of the arc in the graph's arcs, found in its sortedArcs; -1
/// for a slot without an arc or one with a back arc.
template <typename G, typename Arc>
long arcIndex(const G &graph, const Arc *arc)
{
    if (!arc)
        return -1;
    // A binary search by pointer value, which needs sortedArcs to be filled and ordered by
    // initSortedArcs() beforehand. Each entry pairs an arc with its index.
    const auto found = std::lower_bound(graph.sortedArcs.begin(), graph.sortedArcs.end(), arc,
                                        [](const auto &entry, const Arc *key) { return entry.first < key; });
    // lower_bound returns the first entry not below the key, which for an unlisted arc is a
    // neighbour or the end, so equality has to be checked as well.
    if (found == graph.sortedArcs.end() || found->first != arc)
        return -1;
    return static_cast<long>(found->second);
}

template <typename G>
std::vector<DiagramItem *> placeNodes(DiagramScene &scene, G &graph, Progress &progress)
{
    progress.setMaximum(static_cast<int>(graph.nodes.size()));
    progress.setLabelText(translated("Creating nodes in the scene"));
    std::vector<DiagramItem *> items;
    items.reserve(graph.nodes.size());
    for (std::size_t i = 0; i < graph.nodes.size(); ++i) {
        progress.setValue(static_cast<int>(i));
        // One item is pushed per node in graph order, so items[i] draws graph.nodes[i]; linkArcs()
        // relies on that.
        items.push_back(placeNode(scene, graph.nodes[i], GraphImport::gridPoint(i)));
    }
    return items;
}

// Makes one bound item per arc, with items[i] standing for graph.arcs[i]. The item class follows
// from the element type of graph.arcs. The items are not in the scene yet, as showArcs() adds them
// after their ends are joined.
template <typename G>
auto makeArcItems(DiagramScene &scene, G &graph, Progress &progress)
{
    using Arc = std::remove_pointer_t<typename decltype(graph.arcs)::value_type>;
    using Item = typename ArcItem<Arc>::type;
    progress.setMaximum(static_cast<int>(graph.arcs.size()));
    progress.setLabelText(translated("Creating arcs"));
    std::vector<Item *> items;
    items.reserve(graph.arcs.size());
    for (std::size_t i = 0; i < graph.arcs.size(); ++i) {
        auto *item = new Item;
        item->setDiagramScene(&scene);
        bindArc(*item, graph.arcs[i]);
        items.push_back(item);
        progress.setValue(static_cast<int>(i));
    }
    return items;
}

// Finds the ends of the arcs from the nodes' slots. If inputs[1] of node 2 holds the arc at index
// 5, then input port 1 of nodeItems[2] becomes the end of arcItems[5]. An output slot sets the
// start in the same way.
template <typename G, typename ArcItemType>
void linkArcs(const G &graph, const std::vector<DiagramItem *> &nodeItems,
              const std::vector<ArcItemType *> &arcItems, Progress &progress)
{
    progress.setMaximum(static_cast<int>(graph.nodes.size()));
    progress.setLabelText(translated("Linking nodes with its arcs"));
    for (std::size_t j = 0; j < graph.nodes.size(); ++j) {
        const auto *node = graph.nodes[j];
        for (const bool output : {true, false}) {
            const auto &entries = output ? node->outputs : node->inputs;
            for (std::size_t k = 0; k < entries.size(); ++k) {
                // Empty slots and back arcs give -1 and are skipped, so back arcs get no item on
                // the canvas.
                const long a = arcIndex(graph, entries[k]);
                if (a >= 0)
                    join(*arcItems[static_cast<std::size_t>(a)], portFor(*nodeItems[j], output, k), output);
            }
        }
        progress.setValue(static_cast<int>(j));
    }
}

// Must follow linkArcs(), so that createShape() runs on items whose ends are already joined.
template <typename ArcItemType>
void showArcs(DiagramScene &scene, const std::vector<ArcItemType *> &arcItems, Progress &progress)
{
    progress.setMaximum(static_cast<int>(arcItems.size()));
    progress.setLabelText(translated("Creating arcs in the scene"));
    for (std::size_t i = 0; i < arcItems.size(); ++i) {
        ArcItemType &item = *arcItems[i];
        item.createShape();
        scene.addItem(&item);
        scene.addDiagramItem(&item);
        registerParts(scene, item);
        progress.setValue(static_cast<int>(i));
    }
}

} // namespace

QPointF GraphImport::gridPoint(std::size_t index)
{
    constexpr std::size_t perRow = 8;
    // The integer division and remainder happen before the conversion to double. Index 10 gives
    // column 2 and row 1, which is the point (300, 100).
    return {150.0 * static_cast<double>(index % perRow), 100.0 * static_cast<double>(index / perRow)};
}

template <typename G>
std::string GraphImport::undrawable(const G &graph)
{
    // For the other kinds this branch is compiled out and the result is the empty string, meaning
    // the graph can be drawn.
    if constexpr (std::is_same_v<G, GraphLID>) {
        for (const NodeLI *node : graph.nodes)
            if (node && typeid(*node) == typeid(TransportationNode))
                return "the LID graph holds a transportation node, which the editor cannot draw";
    }
    return {};
}

// Needs a scene with a mode object and a graph without null nodes, as both are dereferenced
// unchecked.
template <typename G>
void GraphImport::install(DiagramScene &scene, G *graph, Progress &progress)
{
    setGraph(*scene.mode, graph);
    const std::vector<DiagramItem *> nodeItems = placeNodes(scene, *graph, progress);
    // Must come before linkArcs(), whose lookups search this index.
    graph->initSortedArcs();
    progress.setLabelText(translated("Creating sortedArcs"));
    const auto arcItems = makeArcItems(scene, *graph, progress);
    linkArcs(*graph, nodeItems, arcItems, progress);
    showArcs(scene, arcItems, progress);
    // The index serves only the linking above. clear() alone would keep the memory, so
    // shrink_to_fit() asks for it to be released too.
    graph->sortedArcs.clear();
    graph->sortedArcs.shrink_to_fit();
}

template <typename G>
void GraphImport::discard(G *graph)
{
    if (!graph)
        return;
    // The graph itself is deleted when the function returns, after both loops, which still read
    // its lists.
    const std::unique_ptr<G> owned(graph);
    // Remembers what was deleted, so a pointer listed twice is freed once: a list A, B, A deletes
    // A and B and skips the last entry. Null entries are skipped too, since this graph need not
    // have passed the checks that install() asks for.
    std::set<const void *> freed;
    for (auto *node : graph->nodes)
        if (node && freed.insert(node).second)
            delete node;
    for (auto *arc : graph->arcs)
        if (arc && freed.insert(arc).second)
            delete arc;
}

// The template bodies are visible only in this source file, so each kind is instantiated here to
// match the extern declarations in the header. A new graph kind needs an entry in both lists, and
// setGraph(), bindNode() and bindArc() overloads that fit its types.
#define VAXLOR_GRAPH_IMPORT_KIND(G, title)                                                             \
    template std::string GraphImport::undrawable<G>(const G &);                                      \
    template void GraphImport::install<G>(DiagramScene &, G *, Progress &);                          \
    template void GraphImport::discard<G>(G *);                                                      \
    template <>                                                                                        \
    QString GraphImport::progressTitle<G>()                                                          \
    {                                                                                                  \
        return translated(title);                                                                      \
    }

// QT_TRANSLATE_NOOP only marks the literal for extraction and leaves it unchanged; the translation
// is looked up each time progressTitle() is called.
VAXLOR_GRAPH_IMPORT_KIND(GraphMG, QT_TRANSLATE_NOOP("GraphImport", "Importing MEG XML graph from vaxlorSimu"))
VAXLOR_GRAPH_IMPORT_KIND(GraphMGCapacity,
                         QT_TRANSLATE_NOOP("GraphImport", "Importing MEG Capacity XML graph from vaxlorSimu"))
VAXLOR_GRAPH_IMPORT_KIND(GraphSDF, QT_TRANSLATE_NOOP("GraphImport", "Importing SDF XML graph from vaxlorSimu"))
VAXLOR_GRAPH_IMPORT_KIND(GraphSDFCapacity,
                         QT_TRANSLATE_NOOP("GraphImport", "Importing SDF Capacity XML graph from vaxlorSimu"))
VAXLOR_GRAPH_IMPORT_KIND(GraphUniformSDF,
                         QT_TRANSLATE_NOOP("GraphImport", "Importing UniformSDF XML graph from vaxlorSimu"))
// The uniform SDF kinds share one title.
VAXLOR_GRAPH_IMPORT_KIND(GraphUniformSDFCapacity,
                         QT_TRANSLATE_NOOP("GraphImport", "Importing UniformSDF XML graph from vaxlorSimu"))
VAXLOR_GRAPH_IMPORT_KIND(GraphLID, QT_TRANSLATE_NOOP("GraphImport", "Importing LID XML graph from vaxlorSimu"))
VAXLOR_GRAPH_IMPORT_KIND(GraphKMEG, QT_TRANSLATE_NOOP("GraphImport", "Importing KMEG XML graph from vaxlorSimu"))
#undef VAXLOR_GRAPH_IMPORT_KIND
