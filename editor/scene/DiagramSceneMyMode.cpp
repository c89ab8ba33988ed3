/*
 * Stores the mouse or key event being handled, then runs a fixed table of member-function pointers
 * over it, so that the tools of the scene can act on it one after another. The event must be
 * stored before its dispatcher is called, because handlers take no arguments and read it from this
 * object. The pick, the button and the temporary items carry a gesture from one event to the next,
 * the last of these being kept in the scene. The same object owns the model graphs, and replacing
 * one goes through a single path that unwires, deletes and nulls the old ones before the new one
 * is stored.
 */
#include "scene/DiagramSceneMyMode.h"

#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphTraits.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "scene/DeletedItems.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramLinkArrow.h"
#include "scene/DiagramScene.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

#include <algorithm>
#include <type_traits>
#include <typeinfo>

namespace {

// The dispatch order of every kind of event: the drawing tools first, the
// selection and transformation modes last.
const DiagramSceneMyMode::Handler pressHandlers[DiagramSceneMyMode::modeCount] = {
    &DiagramSceneMyMode::pressRectangle,
    &DiagramSceneMyMode::pressCircle,
    &DiagramSceneMyMode::pressLine,
    &DiagramSceneMyMode::pressMultiLine,
    &DiagramSceneMyMode::pressPolygon,
    &DiagramSceneMyMode::pressText,
    &DiagramSceneMyMode::pressTriangle,
    &DiagramSceneMyMode::pressBezierCurve,
    &DiagramSceneMyMode::pressRoundRect,
    &DiagramSceneMyMode::pressSvg,
    &DiagramSceneMyMode::pressPixmap,
    &DiagramSceneMyMode::pressLink,
    &DiagramSceneMyMode::pressLinkArrow,
    &DiagramSceneMyMode::pressTransition,
    &DiagramSceneMyMode::pressPlace,
    &DiagramSceneMyMode::pressSelect,
    &DiagramSceneMyMode::pressMerge,
    &DiagramSceneMyMode::pressTransportationNode,
    &DiagramSceneMyMode::pressRelayStation,
    &DiagramSceneMyMode::pressSelection,
    &DiagramSceneMyMode::pressDelete,
    &DiagramSceneMyMode::pressMove,
    &DiagramSceneMyMode::pressScale,
    &DiagramSceneMyMode::pressRotate,
    &DiagramSceneMyMode::pressResetAllTransformations};

// A position in these tables is not a mode number: dispatch() never compares the index with the
// mode, so only the relative order matters. Each table needs all modeCount entries. One too many
// does not compile, but one too few leaves a null member pointer at the end, which dispatch()
// would call.
const DiagramSceneMyMode::Handler moveHandlers[DiagramSceneMyMode::modeCount] = {
    &DiagramSceneMyMode::moveRectangle,
    &DiagramSceneMyMode::moveCircle,
    &DiagramSceneMyMode::moveLine,
    &DiagramSceneMyMode::moveMultiLine,
    &DiagramSceneMyMode::movePolygon,
    &DiagramSceneMyMode::moveText,
    &DiagramSceneMyMode::moveTriangle,
    &DiagramSceneMyMode::moveBezierCurve,
    &DiagramSceneMyMode::moveRoundRect,
    &DiagramSceneMyMode::moveSvg,
    &DiagramSceneMyMode::movePixmap,
    &DiagramSceneMyMode::moveLink,
    &DiagramSceneMyMode::moveLinkArrow,
    &DiagramSceneMyMode::moveTransition,
    &DiagramSceneMyMode::movePlace,
    &DiagramSceneMyMode::moveSelect,
    &DiagramSceneMyMode::moveMerge,
    &DiagramSceneMyMode::moveTransportationNode,
    &DiagramSceneMyMode::moveRelayStation,
    &DiagramSceneMyMode::moveSelection,
    &DiagramSceneMyMode::moveDelete,
    &DiagramSceneMyMode::moveMove,
    &DiagramSceneMyMode::moveScale,
    &DiagramSceneMyMode::moveRotate,
    &DiagramSceneMyMode::moveResetAllTransformations};

const DiagramSceneMyMode::Handler releaseHandlers[DiagramSceneMyMode::modeCount] = {
    &DiagramSceneMyMode::releaseRectangle,
    &DiagramSceneMyMode::releaseCircle,
    &DiagramSceneMyMode::releaseLine,
    &DiagramSceneMyMode::releaseMultiLine,
    &DiagramSceneMyMode::releasePolygon,
    &DiagramSceneMyMode::releaseText,
    &DiagramSceneMyMode::releaseTriangle,
    &DiagramSceneMyMode::releaseBezierCurve,
    &DiagramSceneMyMode::releaseRoundRect,
    &DiagramSceneMyMode::releaseSvg,
    &DiagramSceneMyMode::releasePixmap,
    &DiagramSceneMyMode::releaseLink,
    &DiagramSceneMyMode::releaseLinkArrow,
    &DiagramSceneMyMode::releaseTransition,
    &DiagramSceneMyMode::releasePlace,
    &DiagramSceneMyMode::releaseSelect,
    &DiagramSceneMyMode::releaseMerge,
    &DiagramSceneMyMode::releaseTransportationNode,
    &DiagramSceneMyMode::releaseRelayStation,
    &DiagramSceneMyMode::releaseSelection,
    &DiagramSceneMyMode::releaseDelete,
    &DiagramSceneMyMode::releaseMove,
    &DiagramSceneMyMode::releaseScale,
    &DiagramSceneMyMode::releaseRotate,
    &DiagramSceneMyMode::releaseResetAllTransformations};

const DiagramSceneMyMode::Handler doubleClickHandlers[DiagramSceneMyMode::modeCount] = {
    &DiagramSceneMyMode::doubleClickRectangle,
    &DiagramSceneMyMode::doubleClickCircle,
    &DiagramSceneMyMode::doubleClickLine,
    &DiagramSceneMyMode::doubleClickMultiLine,
    &DiagramSceneMyMode::doubleClickPolygon,
    &DiagramSceneMyMode::doubleClickText,
    &DiagramSceneMyMode::doubleClickTriangle,
    &DiagramSceneMyMode::doubleClickBezierCurve,
    &DiagramSceneMyMode::doubleClickRoundRect,
    &DiagramSceneMyMode::doubleClickSvg,
    &DiagramSceneMyMode::doubleClickPixmap,
    &DiagramSceneMyMode::doubleClickLink,
    &DiagramSceneMyMode::doubleClickLinkArrow,
    &DiagramSceneMyMode::doubleClickTransition,
    &DiagramSceneMyMode::doubleClickPlace,
    &DiagramSceneMyMode::doubleClickSelect,
    &DiagramSceneMyMode::doubleClickMerge,
    &DiagramSceneMyMode::doubleClickTransportationNode,
    &DiagramSceneMyMode::doubleClickRelayStation,
    &DiagramSceneMyMode::doubleClickSelection,
    &DiagramSceneMyMode::doubleClickDelete,
    &DiagramSceneMyMode::doubleClickMove,
    &DiagramSceneMyMode::doubleClickScale,
    &DiagramSceneMyMode::doubleClickRotate,
    &DiagramSceneMyMode::doubleClickResetAllTransformations};

const DiagramSceneMyMode::Handler keyPressHandlers[DiagramSceneMyMode::modeCount] = {
    &DiagramSceneMyMode::keyPressRectangle,
    &DiagramSceneMyMode::keyPressCircle,
    &DiagramSceneMyMode::keyPressLine,
    &DiagramSceneMyMode::keyPressMultiLine,
    &DiagramSceneMyMode::keyPressPolygon,
    &DiagramSceneMyMode::keyPressText,
    &DiagramSceneMyMode::keyPressTriangle,
    &DiagramSceneMyMode::keyPressBezierCurve,
    &DiagramSceneMyMode::keyPressRoundRect,
    &DiagramSceneMyMode::keyPressSvg,
    &DiagramSceneMyMode::keyPressPixmap,
    &DiagramSceneMyMode::keyPressLink,
    &DiagramSceneMyMode::keyPressLinkArrow,
    &DiagramSceneMyMode::keyPressTransition,
    &DiagramSceneMyMode::keyPressPlace,
    &DiagramSceneMyMode::keyPressSelect,
    &DiagramSceneMyMode::keyPressMerge,
    &DiagramSceneMyMode::keyPressTransportationNode,
    &DiagramSceneMyMode::keyPressRelayStation,
    &DiagramSceneMyMode::keyPressSelection,
    &DiagramSceneMyMode::keyPressDelete,
    &DiagramSceneMyMode::keyPressMove,
    &DiagramSceneMyMode::keyPressScale,
    &DiagramSceneMyMode::keyPressRotate,
    &DiagramSceneMyMode::keyPressResetAllTransformations};

const DiagramSceneMyMode::Handler keyReleaseHandlers[DiagramSceneMyMode::modeCount] = {
    &DiagramSceneMyMode::keyReleaseRectangle,
    &DiagramSceneMyMode::keyReleaseCircle,
    &DiagramSceneMyMode::keyReleaseLine,
    &DiagramSceneMyMode::keyReleaseMultiLine,
    &DiagramSceneMyMode::keyReleasePolygon,
    &DiagramSceneMyMode::keyReleaseText,
    &DiagramSceneMyMode::keyReleaseTriangle,
    &DiagramSceneMyMode::keyReleaseBezierCurve,
    &DiagramSceneMyMode::keyReleaseRoundRect,
    &DiagramSceneMyMode::keyReleaseSvg,
    &DiagramSceneMyMode::keyReleasePixmap,
    &DiagramSceneMyMode::keyReleaseLink,
    &DiagramSceneMyMode::keyReleaseLinkArrow,
    &DiagramSceneMyMode::keyReleaseTransition,
    &DiagramSceneMyMode::keyReleasePlace,
    &DiagramSceneMyMode::keyReleaseSelect,
    &DiagramSceneMyMode::keyReleaseMerge,
    &DiagramSceneMyMode::keyReleaseTransportationNode,
    &DiagramSceneMyMode::keyReleaseRelayStation,
    &DiagramSceneMyMode::keyReleaseSelection,
    &DiagramSceneMyMode::keyReleaseDelete,
    &DiagramSceneMyMode::keyReleaseMove,
    &DiagramSceneMyMode::keyReleaseScale,
    &DiagramSceneMyMode::keyReleaseRotate,
    &DiagramSceneMyMode::keyReleaseResetAllTransformations};

// Takes the pointer by reference so that the scene's own member becomes null, not a copy of it. A
// null item is accepted, since deleting null does nothing.
template <typename Item>
void deleteAndClear(Item *&item)
{
    // The destructor of a QGraphicsItem takes the item off its scene, so no removeItem() is needed
    // first.
    delete item;
    item = nullptr;
}

} // namespace

DiagramSceneMyMode::DiagramSceneMyMode(DiagramScene *scene)
{
    // init() nulls _scene, so the given scene has to be stored after it.
    init();
    _scene = scene;
}

DiagramSceneMyMode::DiagramSceneMyMode()
{
    init();
}

// Virtual calls made here reach this class's own versions, even when a subclass overrides them.
// The members are destroyed after this body, so _unboundModelObjects outlives the graphs deleted
// here. The scene is only forgotten, not deleted.
DiagramSceneMyMode::~DiagramSceneMyMode()
{
    deleteGraphs();
    clearGraphs();
    _scene = nullptr;
}

// Nulls the graph members without deleting the graphs, so on an object that already holds some,
// deleteGraphs() must come first or they are lost. The button and the pointer reference are left
// as they are.
void DiagramSceneMyMode::init()
{
    _scene = nullptr;
    _mouseEvent = nullptr;
    resetPick();
    _keyEvent = nullptr;
    initDrawPen();
    initItemPen();
    clearGraphs();
    _cycleIndex = 0;
}

void DiagramSceneMyMode::setMode(int mode)
{
    DiagramSceneMode::setMode(mode);
    // Without this, the first step after a return to a transform tool would span the whole detour:
    // with a last position of (100, 100) and a new one of (400, 20), the items would jump by (300,
    // -80). The reset also happens when the mode is set to the one already current.
    _pointerReference.reset();
}

void DiagramSceneMyMode::setDiagramScene(DiagramScene *scene)
{
    _scene = scene;
}

DiagramScene *DiagramSceneMyMode::diagramScene() const
{
    return _scene;
}

void DiagramSceneMyMode::setMouseEvent(QGraphicsSceneMouseEvent *event)
{
    // The event is borrowed and valid only while it is being handled. A null event clears the
    // pointer but keeps the last button.
    _mouseEvent = event;
    if (event)
        _button = event->button();
}

QGraphicsSceneMouseEvent *DiagramSceneMyMode::mouseEvent() const
{
    return _mouseEvent;
}

void DiagramSceneMyMode::setKeyEvent(QKeyEvent *event)
{
    _keyEvent = event;
}

QKeyEvent *DiagramSceneMyMode::keyEvent() const
{
    return _keyEvent;
}

void DiagramSceneMyMode::forgetMouseEvent()
{
    _mouseEvent = nullptr;
}

void DiagramSceneMyMode::dispatch(const Handler (&handlers)[modeCount])
{
    // The array is passed by reference with its length in the type, so a table of another size is
    // rejected at compile time. The calls are virtual, so an override in a subclass runs in the
    // same place. The loop does not stop when the mode changes: if the handler at index 0 switches
    // to Selection, the selection handler at index 19 still sees this event, whereas a switch made
    // by the rotate handler at index 23 comes too late for it.
    for (Handler handler : handlers)
        (this->*handler)();
}

void DiagramSceneMyMode::mousePressEvent()
{
    dispatch(pressHandlers);
}

void DiagramSceneMyMode::mouseMoveEvent()
{
    dispatch(moveHandlers);
}

void DiagramSceneMyMode::mouseReleaseEvent()
{
    dispatch(releaseHandlers);
}

void DiagramSceneMyMode::mouseDoubleClickEvent()
{
    dispatch(doubleClickHandlers);
}

void DiagramSceneMyMode::keyPressEvent()
{
    dispatch(keyPressHandlers);
}

void DiagramSceneMyMode::keyReleaseEvent()
{
    dispatch(keyReleaseHandlers);
}

// The result tells the calling handler whether the key was used up. With no stored key event, or
// with another key, the mode stays unchanged.
bool DiagramSceneMyMode::escapeToSelection()
{
    if (!_keyEvent || _keyEvent->key() != Qt::Key_Escape)
        return false;
    // Going through setMode() rather than changing the mode directly also drops the pointer
    // reference.
    setMode(EditingMode::Selection);
    return true;
}

void DiagramSceneMyMode::clearGraphs()
{
    _graphMG = nullptr;
    _graphMGCapacity = nullptr;
    _graphSDF = nullptr;
    _graphSDFCapacity = nullptr;
    _graphUniformSDF = nullptr;
    _graphUniformSDFCapacity = nullptr;
    _graphLID = nullptr;
    _graphKMEG = nullptr;
}

// The members still hold the old addresses afterwards, so clearGraphs() must follow before
// anything reads them or deletes again. Null members are harmless to delete. The graph headers
// included above are needed here, as deleting through a merely declared class would not run its
// destructor properly.
void DiagramSceneMyMode::deleteGraphs()
{
    // The graphs own neither their nodes nor their arcs: those belong to the
    // dataflow items.
    delete _graphMG;
    delete _graphMGCapacity;
    delete _graphSDF;
    delete _graphSDFCapacity;
    delete _graphUniformSDF;
    delete _graphUniformSDFCapacity;
    delete _graphLID;
    delete _graphKMEG;
}

namespace {

/// The items keep the nodes of a graph that is replaced, and init() wired
/// into those nodes the back arcs that the graph owns and deletes with
/// itself: they leave the nodes first, or the nodes would hold arcs that are
/// gone (a step, a save, a deletion would reach them).
void unwireBackArcs(const DiagramSceneMyMode &mode)
{
    // The visitor is called with a tag for each graph class, and the lambda is compiled separately
    // for each one.
    forEachGraphClass([&mode](auto tag) {
        using G = typename decltype(tag)::Graph;
        // Decided at compile time: the body exists only for graph classes derived from
        // GraphCapacity of their own arc type, so the other classes need no clean().
        if constexpr (std::is_base_of_v<GraphCapacity<typename decltype(tag)::Traits::Arc>, G>) {
            // The getter gives null for each kind that is not held, so those are skipped.
            if (G *graph = mode.graphOf<G>())
                graph->clean();
        }
    });
}

} // namespace

// Shared by all the setters. It is defined here and not in the header because its only callers are
// the setters below. The given graph must not be the one already held: the old graphs are deleted
// before the new pointer is stored.
template <typename Graph>
void DiagramSceneMyMode::replaceGraphs(Graph *&member, Graph *graph, int kind)
{
    // This has to run while the old graphs still exist, since it calls clean() on them.
    unwireBackArcs(*this);
    deleteGraphs();
    clearGraphs();
    // A null graph gives kind None whatever the setter: setGraphSDF(nullptr) drops a held GraphMG
    // too and leaves no graph of any kind.
    setGraphKind(graph ? kind : GraphKind::None);
    // Stored last, because clearGraphs() has just nulled this very member.
    member = graph;
}

void DiagramSceneMyMode::setGraphMG(GraphMG *graph)
{
    replaceGraphs(_graphMG, graph, GraphKind::MG);
}

void DiagramSceneMyMode::setGraphMGCapacity(GraphMGCapacity *graph)
{
    replaceGraphs(_graphMGCapacity, graph, GraphKind::MGCapacity);
}

void DiagramSceneMyMode::setGraphSDF(GraphSDF *graph)
{
    replaceGraphs(_graphSDF, graph, GraphKind::SDF);
}

void DiagramSceneMyMode::setGraphSDFCapacity(GraphSDFCapacity *graph)
{
    replaceGraphs(_graphSDFCapacity, graph, GraphKind::SDFCapacity);
}

void DiagramSceneMyMode::setGraphUniformSDF(GraphUniformSDF *graph)
{
    replaceGraphs(_graphUniformSDF, graph, GraphKind::UniformSDF);
}

void DiagramSceneMyMode::setGraphUniformSDFCapacity(GraphUniformSDFCapacity *graph)
{
    replaceGraphs(_graphUniformSDFCapacity, graph, GraphKind::UniformSDFCapacity);
}

void DiagramSceneMyMode::setGraphLID(GraphLID *graph)
{
    replaceGraphs(_graphLID, graph, GraphKind::LID);
}

void DiagramSceneMyMode::setGraphKMEG(GraphKMEG *graph)
{
    replaceGraphs(_graphKMEG, graph, GraphKind::KMEG);
}

// After a setter has run, at most one of these getters answers non-null. graphOf() reads the
// graphs through them, so overriding one also changes what the template returns.
GraphMG *DiagramSceneMyMode::graphMG() const
{
    return _graphMG;
}

GraphMGCapacity *DiagramSceneMyMode::graphMGCapacity() const
{
    return _graphMGCapacity;
}

GraphSDF *DiagramSceneMyMode::graphSDF() const
{
    return _graphSDF;
}

GraphSDFCapacity *DiagramSceneMyMode::graphSDFCapacity() const
{
    return _graphSDFCapacity;
}

GraphUniformSDF *DiagramSceneMyMode::graphUniformSDF() const
{
    return _graphUniformSDF;
}

GraphUniformSDFCapacity *DiagramSceneMyMode::graphUniformSDFCapacity() const
{
    return _graphUniformSDFCapacity;
}

GraphLID *DiagramSceneMyMode::graphLID() const
{
    return _graphLID;
}

GraphKMEG *DiagramSceneMyMode::graphKMEG() const
{
    return _graphKMEG;
}

QPen DiagramSceneMyMode::drawPen() const
{
    return _drawPen;
}

void DiagramSceneMyMode::setDrawPen(const QPen &pen)
{
    _drawPen = pen;
}

void DiagramSceneMyMode::initDrawPen()
{
    _drawPen = QPen(QBrush(Qt::red), 2, Qt::SolidLine);
}

QPen DiagramSceneMyMode::itemPen() const
{
    return _itemPen;
}

void DiagramSceneMyMode::setItemPen(const QPen &pen)
{
    _itemPen = pen;
}

void DiagramSceneMyMode::initItemPen()
{
    _itemPen = QPen(QBrush(Qt::black), 10, Qt::SolidLine);
}

// Without a scene or a stored event the previous press position stays.
void DiagramSceneMyMode::storePressPos()
{
    if (_scene && _mouseEvent)
        _scene->pressPos = _mouseEvent->scenePos();
}

void DiagramSceneMyMode::pickItem()
{
    // The button comes from the last non-null event, so it can outlive the event itself, and both
    // are checked.
    if (_button != Qt::LeftButton || !_scene || !_mouseEvent)
        return;
    const QPointF point = _mouseEvent->scenePos();
    // Both picks are overwritten together, so a left click on empty canvas clears _pickedItem
    // instead of keeping the earlier one. The identity transform means that the view's zoom is not
    // taken into account, which matters only for items that ignore transformations.
    _pickedItem = _scene->itemAt(point, QTransform());
    _pickedDiagramItem = _scene->findDiagramItemAt(point);
}

bool DiagramSceneMyMode::isLink(QGraphicsItem *item) const
{
    // The check must come first: typeid on a dereferenced null pointer to a polymorphic class
    // throws std::bad_typeid.
    if (!item)
        return false;
    // Exact classes only.
    const std::type_info &type = typeid(*item);
    // typeid gives the dynamic class, and equality ignores inheritance, so each accepted class has
    // to be listed by itself. A new link class counts as a link only once it is added here.
    return type == typeid(DiagramLink) || type == typeid(DiagramLinkArrow) || type == typeid(DiagramItemPlace)
           || type == typeid(DiagramItemRelayStation);
}

void DiagramSceneMyMode::deleteTempLine()
{
    // Done before the early return, so the search grid is dropped even when there is no temporary
    // line.
    _hoverGrid.clear();
    if (!_scene || !_scene->tempLine)
        return;
    std::vector<QGraphicsLineItem *> &segments = _scene->tempSegments;
    // The line may also be listed among the segments. It leaves the list before it is freed, or
    // deleteTempSegments() would later free it a second time.
    segments.erase(std::remove(segments.begin(), segments.end(), _scene->tempLine), segments.end());
    deleteAndClear(_scene->tempLine);
}

void DiagramSceneMyMode::deleteTempEllipse()
{
    if (_scene)
        deleteAndClear(_scene->tempEllipse);
}

void DiagramSceneMyMode::deleteTempRect()
{
    if (_scene)
        deleteAndClear(_scene->tempRect);
}

// With segments a, b and c, where c is also the temporary line, all three are freed, tempLine
// becomes null and the list ends empty, so a following deleteTempLine() finds no line to free. A
// temporary line that is not in the list is left alone.
void DiagramSceneMyMode::deleteTempSegments()
{
    if (!_scene)
        return;
    for (QGraphicsLineItem *segment : _scene->tempSegments) {
        if (!segment)
            continue;
        // The segment in progress is also the temporary line: never leave
        // that pointing at a freed segment.
        if (segment == _scene->tempLine)
            _scene->tempLine = nullptr;
        // removeItem() hands ownership back to the caller, which is why the delete follows.
        _scene->removeItem(segment);
        delete segment;
    }
    _scene->tempSegments.clear();
}

// Only forgets the pointers; the items themselves are neither changed nor deleted.
void DiagramSceneMyMode::resetPick()
{
    _pickedItem = nullptr;
    _pickedDiagramItem = nullptr;
    _hoveredItem = nullptr;
}

// Each pointer is tested by itself, because the three may refer to different items and only some
// of them may be going away. A pick that is not in the set survives, so a gesture on another item
// can continue.
void DiagramSceneMyMode::forgetItems(const DeletedItems &items)
{
    if (items.contains(_pickedItem))
        _pickedItem = nullptr;
    if (items.contains(_pickedDiagramItem))
        _pickedDiagramItem = nullptr;
    if (items.contains(_hoveredItem))
        _hoveredItem = nullptr;
}
