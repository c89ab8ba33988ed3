/*
 * Draws a place as a line between two port items, with a round mark and arrow strokes, and keeps a
 * library Place or PlaceCapacity wired into the model. The constructor builds the shape first;
 * findAndUpdateVaxlorSimu then checks the ports, creates the library object, stores it in the
 * nodes at both ends and appends it to the graph's arcs. leaveGraphs undoes that wiring but keeps
 * the object, and joinGraphs repeats it. The graph kind, read from the scene's mode, decides which
 * of the two library pointers counts. The properties dialog copies that object's values out and
 * back.
 */
#include "items/DiagramItemPlace.h"

#include "analysis/Equalization.h"
#include "common/Prompts.h"
#include "items/ArcShape.h"
#include "items/ArcWiring.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemSelect.h"
#include "items/GraphMembership.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphTraits.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/PlaceCapacity.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"
#include "scene/ExactGeometry.h"
#include "scene/IconCache.h"
#include "scene/ShapeFormTransfer.h"

#include "ui_diagramItemPlaceDialog.h"

#include <QDebug>
#include <QLineEdit>

#include <functional>
#include <memory>
#include <type_traits>

namespace {

/// The debug texts of the wiring to a computation or transportation node,
/// per graph kind. The "Added" lines are followed by the port index, but
/// for the two consumer lines flagged below.
struct KindTexts {
    int kind;
    const char *missingNode;
    const char *graphMissing;
    const char *outputAdded[2];   // computation, transportation
    const char *outputNoSuch[2];
    const char *inputAdded[2];
    const char *inputNoSuch[2];
    // False for the two uniform kinds, whose transportation input text does not end in "@ index";
    // wireComputation then prints it without a number.
    bool transportationInputIndexed;
};

// Rows are found by their kind field, so their order does not matter. A kind whose graph takes
// places needs a row, because appendToGraph uses the result of textsOf without testing it.
const KindTexts kindTexts[] = {
    {GraphKind::MG,
     "Memory issue in void  DiagramItemPlace::helperFromToVaxlorSimu() MG",
     "void DiagramItemPlace::findAndUpdateVaxlorSimu() memory issue, GraphMG is null",
     {"Added an output place of a MG computation @ index ", "Added an output place of a MG transportation @ index "},
     {"No such MG output issue in void  DiagramItemPlace::helperFromToVaxlorSimu() MG",
      "No such MG output issue in void  DiagramItemPlace::helperFromToVaxlorSimu() MG"},
     {"Added an input place of a MG computation @ index ", "Added an input place of a MG transportation @ index "},
     {"No such MG input issue in void  DiagramItemPlace::helperFromToVaxlorSimu() MG ",
      "No such MG  input issue in void  DiagramItemPlace::helperFromToVaxlorSimu() MG"},
     true},
    {GraphKind::MGCapacity,
     "Memory issue in void  DiagramItemPlace::helperFromToVaxlorSimu() MGCapacity",
     "void DiagramItemPlace::findAndUpdateVaxlorSimu() memory issue, GraphMGCapacity is null",
     {"Added an output place of a MG Capacity computation @ index ",
      "Added an output place of a MG Capacity transportation @ index "},
     {"No such MGCapacity output issue in void  DiagramItemPlace::helperFromToVaxlorSimu() MGCapacity",
      "No such MGCapacity output issue in void  DiagramItemPlace::helperFromToVaxlorSimu() MGCapacity"},
     {"Added an input place of a MG Capacity computation @ index ",
      "Added an input place of a MG Capacity transportation @ index "},
     {"No such MG Capacity input issue in void  DiagramItemPlace::helperFromToVaxlorSimu() MG Capacity",
      "No such MG Capacity input issue in void  DiagramItemPlace::helperFromToVaxlorSimu() MG Capacity"},
     true},
    {GraphKind::SDF,
     "Memory issue in void  DiagramItemPlace::helperFromToVaxlorSimu() SDF",
     "void DiagramItemPlace::findAndUpdateVaxlorSimu() memory issue, GraphSDF is null",
     {"Added an output place of a SDF computation @ index ", "Added an output place of a SDF transportation @ index "},
     {"No such SDF output issue in void  DiagramItemPlace::helperFromToVaxlorSimu() SDF",
      "No such SDF output issue in void  DiagramItemPlace::helperFromToVaxlorSimu() SDF"},
     {"Added an input place of a SDF computation @ index ", "Added an input place of a SDF transportation @ index "},
     {"No such SDF input issue in void  DiagramItemPlace::helperFromToVaxlorSimu() SDF ",
      "No such SDF input issue in void  DiagramItemPlace::helperFromToVaxlorSimu() SDF "},
     true},
    {GraphKind::SDFCapacity,
     "Memory issue in void  DiagramItemPlace::helperFromToVaxlorSimu() SDFCapacity",
     "void DiagramItemPlace::findAndUpdateVaxlorSimu() memory issue, GraphSDFCapacity is null",
     {"Added an output place of a SDF Capacity computation @ index ",
      "Added an output place of a SDF Capacity transportation @ index "},
     {"No such SDFCapacity output issue in void  DiagramItemPlace::helperFromToVaxlorSimu() SDFCapacity",
      "No such SDF Capacity output issue in void  DiagramItemPlace::helperFromToVaxlorSimu() SDF Capacity"},
     {"Added an input place of a SDF Capacity computation @ index ",
      "Added an input place of a SDF Capacity transportation @ index "},
     {"No such SDF Capacity input issue in void  DiagramItemPlace::helperFromToVaxlorSimu() SDF Capacity ",
      "No such SDF Capacity input issue in void  DiagramItemPlace::helperFromToVaxlorSimu() SDF Capacity"},
     true},
    {GraphKind::UniformSDF,
     "Memory issue in void  DiagramItemPlace::helperFromToVaxlorSimu() Uniform SDF",
     "void DiagramItemPlace::findAndUpdateVaxlorSimu() memory issue, GraphUniformSDF is null",
     {"Added an output place of a Uniform SDF computation @ index ",
      "Added an output place of a Uniform SDF transportation @ index "},
     {"No such Uniform SDF output issue in void  DiagramItemPlace::helperFromToVaxlorSimu() Uniform SDF",
      "No such Uniform SDF  output issue in void  DiagramItemPlace::helperFromToVaxlorSimu() Uniform SDF"},
     {"Added an input place of a Uniform SDF computation @ index ",
      "Added an input place of a Uniform SDF transportation"},
     {"No such Uniform SDF input issue in void  DiagramItemPlace::helperFromToVaxlorSimu() Uniform SDF ",
      "No such Uniform SDF  input issue in void  DiagramItemPlace::helperFromToVaxlorSimu() Uniform SDF"},
     false},
    {GraphKind::UniformSDFCapacity,
     "Memory issue in void  DiagramItemPlace::helperFromToVaxlorSimu() Uniform SDF Capacity ",
     "void DiagramItemPlace::findAndUpdateVaxlorSimu() memory issue, GraphUniformSDFCapacity is null",
     {"Added an output place of a Uniform SDF Capacity computation @ index ",
      "Added an output place of a Uniform SDF Capacity transportation @ index "},
     {"No such Uniform SDF Capacity output issue in void  DiagramItemPlace::helperFromToVaxlorSimu() Uniform SDF "
      "Capacity",
      "No such Uniform SDF Capacity output issue in void  DiagramItemPlace::helperFromToVaxlorSimu() Uniform SDF "
      "Capacity"},
     {"Added an input place of a Uniform SDF Capacity computation @ index ",
      "Added an input place of a Uniform SDF Capacity transportation"},
     {"No such Uniform SDF Capacity  input issue in void  DiagramItemPlace::helperFromToVaxlorSimu() Uniform SDF "
      "Capacity",
      "No such Uniform SDF Capacity  input issue in void  DiagramItemPlace::helperFromToVaxlorSimu() Uniform SDF "
      "Capacity"},
     false},
    {GraphKind::KMEG,
     "Memory issue in void  DiagramItemPlace::helperFromToVaxlorSimu() KMEG",
     "void DiagramItemPlace::findAndUpdateVaxlorSimu() memory issue, GraphKMEG is null",
     {"Added an output place of a KMEG computation @ index ",
      "Added an output place of a KMEG Transportation @ index "},
     {"No such KMEG output issue in void  DiagramItemPlace::helperFromToVaxlorSimu() KMEG",
      "No such KMEG output issue in void  DiagramItemPlace::helperFromToVaxlorSimu() KMEG"},
     {"Added an input place of a KMEG computation @ index ", "Added an input place of a KMEG Transportation @ index "},
     {"No such KMEG input issue in void  DiagramItemPlace::helperFromToVaxlorSimu() KMEG ",
      "No such KMEG  input issue in void  DiagramItemPlace::helperFromToVaxlorSimu() KMEG"},
     true},
};

// Gives null for a kind without a row; wireComputationEnd then leaves the end unwired.
const KindTexts *textsOf(int kind)
{
    for (const KindTexts &texts : kindTexts) {
        if (texts.kind == kind)
            return &texts;
    }
    return nullptr;
}

const char *const missingEndsText =
    "void DiagramItemPlace::findAndUpdateVaxlorSimu() memory issue, _from or _to is null";
const char *const helperMissingEndsText = "Memory issue in DiagramItemPlace::helperUpdate() _from == _to == 0 ";
const char *const mergeOutputAdded = "Added an output place to a KMEG merge";
const char *const mergeProducerMissing = "Memory issue in void  DiagramItemPlace::helperFromToVaxlorSimu() KMEG Merge";
const char *const selectOutputAdded = "Added an output place of a KMEG select";
const char *const selectProducerMissing =
    "Memory issue in void  DiagramItemPlace::helperFromToVaxlorSimu() KMEG Select";
const char *const mergeInputAdded = "Added an input place of a KMEG merge @ index ";
const char *const mergeConsumerMissing = "Memory issue in void  DiagramItemPlace::helperFromToVaxlorSimu() merge";
const char *const selectInputAdded = "Added an input place of a KMEG select";
const char *const selectConsumerMissing = "Memory issue in void  DiagramItemPlace::helperFromToVaxlorSimu() select";

// The answer selects the live pointer of an item: _placeCapacity when true, _place otherwise.
// libraryPlace, findAndUpdateVaxlorSimu and the dialog methods all rely on this same test.
bool isCapacityKind(int kind)
{
    return kindUsesArc<PlaceCapacity>(kind);
}

/// The kinds whose arcs a place item holds: all but LID's relay stations.
bool isPlaceKind(int kind)
{
    return kindUsesArc<Place>(kind) || isCapacityKind(kind);
}

QPen markPen()
{
    return QPen(QBrush(Qt::red), 2, Qt::SolidLine);
}

QPen linePen()
{
    return QPen(QBrush(Qt::black), 2, Qt::SolidLine);
}

// A 20 by 20 square around the point: a middle of (50, 30) gives x from 40 to 60 and y from 20 to
// 40.
QRectF markRect(const QPointF &middle)
{
    return QRectF(middle.x() - 10, middle.y() - 10, 20, 20);
}

/// The slot that a place takes on one side of a select or merge node: the
/// input of a select, either output of a select (0 or 1), either input of a
/// merge, the one output of a merge. -1: the end is no port of that side.
int routingSlot(ArcWiring::NodeClass nodeClass, const QGraphicsItem &nodeItem, const DiagramItem *port, bool producer)
{
    // Both casts are to references, so an item whose class does not fit nodeClass throws
    // std::bad_cast instead of giving null. Anything but Select is taken for a merge.
    if (nodeClass == ArcWiring::NodeClass::Select) {
        const auto &select = dynamic_cast<const DiagramItemSelect &>(nodeItem);
        if (!producer)
            return 0;
        // A place that starts at output1 gets slot 1; one that starts at a port that is neither
        // output gets -1, which callers must test before using it as an index.
        return port == select.output0() ? 0 : port == select.output1() ? 1 : -1;
    }
    const auto &merge = dynamic_cast<const DiagramItemMerge &>(nodeItem);
    if (producer)
        return 0;
    return port == merge.input0() ? 0 : port == merge.input1() ? 1 : -1;
}

// Returns the node as the type that select and merge share, so callers can use its inputs and
// outputs without knowing which it is. The result can be null, and each caller tests for that.
NodeKMEGSchedule *routingNode(ArcWiring::NodeClass nodeClass, const QGraphicsItem &nodeItem)
{
    if (nodeClass == ArcWiring::NodeClass::Select)
        return dynamic_cast<const DiagramItemSelect &>(nodeItem).nodeSelect();
    return dynamic_cast<const DiagramItemMerge &>(nodeItem).nodeMerge();
}

/// Parses a token field: a count, or a warning when the text is no number
/// (first text) or negative (second text).
bool readCount(const QLineEdit *field, unsigned int &count, const std::function<void(const QString &)> &warn,
               const QString &notANumber, const QString &negative)
{
    // toInt clears ok for an empty field, for words and for a number outside the range of int, so
    // 3000000000 gets the first warning, not the second.
    bool ok = false;
    const int value = field->text().toInt(&ok, 10);
    if (!ok) {
        warn(notANumber);
        return false;
    }
    // Parsing as signed is what lets -1 arrive here and get its own text; the cast below then sees
    // only values from 0 up.
    if (value < 0) {
        warn(negative);
        return false;
    }
    // count is written only on success. After a false result it still holds what an earlier field
    // left there, so callers may use it only when true comes back.
    count = static_cast<unsigned int>(value);
    return true;
}

} // namespace

// Does none of the steps of the other constructor: no line, mark or library place. Those have to
// be supplied later, through createShape and either setPlace, setPlaceCapacity or
// findAndUpdateVaxlorSimu.
DiagramItemPlace::DiagramItemPlace()
    : ArcItemParts(static_cast<DiagramLink &>(*this))
{
}

DiagramItemPlace::DiagramItemPlace(DiagramItem *from, DiagramItem *to, DiagramScene *scene, QGraphicsItem *parent)
    : DiagramLink(from, to, scene, parent)
    , ArcItemParts(static_cast<DiagramLink &>(*this))
{
    joinEndsAgain();
    // Runs before the mark is made, which is why helperUpdate tests _circle; createShape adds the
    // mark next.
    updateNodes();
    createShape();
    // Comes last, since it may stop with a warning about a taken port; the item is then already
    // drawn, only without a library object.
    findAndUpdateVaxlorSimu();
}

DiagramItemPlace::~DiagramItemPlace()
{
    DiagramScene *scene = diagramScene();
    // With _closing set, the steps that use the scene and its mode are skipped, while the
    // detaching from the end nodes and the deletes still run.
    if (!_closing && scene && scene->mode)
        GraphMembership::leave(*scene, {this});
    if (!_closing && scene)
        unregisterParts(*scene, {_toArrowUP, _toArrowDOWN, _circle});
    // The marks are child items: the graphics item deletes them.
    _circle = nullptr;
    forgetStrokes();
    // Nodes and graphs hold plain pointers to the library object, so they have to let go of it
    // before the deletes below.
    detachVaxlorSimu();
    if (!_closing && modeObject()) {
        ArcWiring::eraseFromEveryGraph(*modeObject(), _place);
        ArcWiring::eraseFromEveryGraph(*modeObject(), _placeCapacity);
    }
    // The item owns its library objects. Deleting a null pointer does nothing, so both can be
    // deleted whichever of them the graph kind used.
    delete _place;
    delete _placeCapacity;
    _place = nullptr;
    _placeCapacity = nullptr;
}

// Null both without a scene and with a scene that has no mode; graphKind turns either case into
// GraphKind::None.
DiagramSceneMyMode *DiagramItemPlace::modeObject() const
{
    DiagramScene *scene = diagramScene();
    return scene ? scene->mode : nullptr;
}

int DiagramItemPlace::graphKind() const
{
    const DiagramSceneMyMode *mode = modeObject();
    return mode ? mode->graphKind() : GraphKind::None;
}

QString DiagramItemPlace::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Place in (X:"), rect);
}

// Shape.

void DiagramItemPlace::createShape()
{
    // A bare item, as an import makes it, is drawn from here on: it is its
    // own graphics item, which the registry and the project file go by.
    _item = this;
    // Tooltip and icon are set before the ends are tested, so an item without ends gets these two
    // but no line, mark or strokes.
    setToolTip(tooltipText(drawnRect()));
    setIcon(IconCache::icon(QStringLiteral(":/Tools/icons/place.png")));
    if (!_from || !_to)
        return;
    const QPointF producer = ArcShape::centre(*_from);
    const QPointF consumer = ArcShape::centre(*_to);
    setLine(QLineF(producer, consumer));
    setPen(linePen());
    // Every call with both ends set makes a new mark, so this runs once per item and later changes
    // go through helperUpdate. The mark sits at the middle of the line: ends at (0, 0) and (100,
    // 40) put it at (50, 20). As a child item it is deleted with the line.
    _circle = new DiagramItemEllipse(markRect(line().center()), this);
    _circle->setPen(markPen());
    _circle->setBrush(QBrush(Qt::white));
    createStrokes();
    // The consumer's centre goes first here, the reverse of the line's own order from producer to
    // consumer.
    layStrokes(consumer, producer, markPen());
}

void DiagramItemPlace::helperUpdate()
{
    // Without both ends there is nothing to measure, so line, mark and strokes stay as they were.
    if (!_from || !_to) {
        qDebug() << helperMissingEndsText;
        return;
    }
    // Both centres are read anew from the port items on each call, so this is the method to run
    // after a port has moved. It moves the existing mark and strokes and creates no items.
    const QPointF producer = ArcShape::centre(*_from);
    const QPointF consumer = ArcShape::centre(*_to);
    ExactGeometry::setLine(*this, QLineF(producer, consumer));
    setPen(linePen());
    if (_circle) {
        ExactGeometry::setRect(*_circle, markRect(line().center()));
        _circle->setPen(markPen());
    }
    layStrokes(consumer, producer);
    setToolTip(tooltipText(sceneRect()));
}

void DiagramItemPlace::updateNodes()
{
    helperUpdate();
    updateLinks();
}

QVariant DiagramItemPlace::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Qt sends this change after the move, and only to items with the ItemSendsGeometryChanges
    // flag. The new position in value is not used: the line is computed from the ports again.
    if (change == ItemPositionHasChanged)
        helperUpdate();
    return QGraphicsLineItem::itemChange(change, value);
}

void DiagramItemPlace::highlight(bool on)
{
    highlightLine(on);
}

void DiagramItemPlace::setStatus(int code)
{
    // The base handles the code first, then the mark's fill shows it. paintMarkForTokens sets the
    // same brush, so the later of the two calls decides the colour.
    DiagramItemVaxlorSimu::setStatus(code);
    if (_circle)
        _circle->setBrush(placeMarkBrush(code));
}

// Accessors.

void DiagramItemPlace::setFrom(DiagramItem *item)
{
    // Stores the pointer and nothing more. The line, the node wiring and the graph's arcs still
    // follow the old end until the update and wiring methods run; setTo works the same way.
    _from = item;
}

void DiagramItemPlace::setTo(DiagramItem *item)
{
    _to = item;
}

void DiagramItemPlace::setCircle(DiagramItemEllipse *)
{
}

DiagramItemEllipse *DiagramItemPlace::circle() const
{
    return _circle;
}

// The destructor deletes what is stored here, so the item becomes its owner. A place held before
// is dropped without being deleted, and no node or graph is changed. setPlaceCapacity follows the
// same rule.
void DiagramItemPlace::setPlace(Place *place)
{
    _place = place;
}

Place *DiagramItemPlace::place() const
{
    return _place;
}

void DiagramItemPlace::setPlaceCapacity(PlaceCapacity *place)
{
    _placeCapacity = place;
}

PlaceCapacity *DiagramItemPlace::placeCapacity() const
{
    return _placeCapacity;
}

// Gives up both objects without deleting them, so after this call their deletion is up to someone
// else. Nodes and arcs that point to them are left as they are.
void DiagramItemPlace::clearPlaces()
{
    _place = nullptr;
    _placeCapacity = nullptr;
}

// Returns either object as a Place, so token code need not care about the kind. The result is null
// until a library object exists, and a kind that has no capacity yields _place even if it takes no
// places at all.
Place *DiagramItemPlace::libraryPlace(int kind) const
{
    return isCapacityKind(kind) ? _placeCapacity : _place;
}

// The library place and its wiring.

void DiagramItemPlace::findAndUpdateVaxlorSimu()
{
    if (!diagramScene())
        return;
    if (!_from || !_to) {
        qDebug() << missingEndsText;
        return;
    }
    const int kind = graphKind();
    // An item that already has its object for this kind stops here, so repeated calls add neither
    // a second object nor a second entry in the arcs.
    if (!isPlaceKind(kind) || libraryPlace(kind))
        return;
    // A place between items that are no ports stands for no arc.
    if (!ArcWiring::nodeItemOf(_from) || !ArcWiring::nodeItemOf(_to))
        return;
    // Checked before anything is allocated, so a refused place leaves nodes and graph unchanged
    // and remains a drawn item without a library object.
    if (portTaken(kind)) {
        warn(tr("Port already joined."));
        return;
    }
    if (isCapacityKind(kind)) {
        _placeCapacity = new PlaceCapacity;
        _placeCapacity->setCapacity(1);
    } else {
        _place = new Place;
    }
    // The object must be assigned by now, because both the wiring and appendToGraph fetch it from
    // the item's fields.
    helperFromToVaxlorSimu();
    appendToGraph(kind);
}

// True when the slot of either end already holds an arc. Both callers ask before they wire the
// item for this kind, so that two places do not share one port.
bool DiagramItemPlace::portTaken(int kind) const
{
    bool taken = false;
    for (const bool producer : {true, false}) {
        const DiagramItem *end = producer ? _from : _to;
        const QGraphicsItem *nodeItem = ArcWiring::nodeItemOf(end);
        const ArcWiring::NodeClass nodeClass = ArcWiring::classOf(nodeItem);
        switch (nodeClass) {
        case ArcWiring::NodeClass::Select:
        case ArcWiring::NodeClass::Merge: {
            const NodeKMEGSchedule *node = routingNode(nodeClass, *nodeItem);
            const int slot = routingSlot(nodeClass, *nodeItem, end, producer);
            // Without a library node, or with a port that is not on this side, there is no slot to
            // look at, and the end counts as free.
            if (!node || slot < 0)
                break;
            const auto &entries = producer ? node->outputs : node->inputs;
            // The |= keeps a true found at the producer when the consumer's slot turns out to be
            // free.
            taken |= ArcWiring::heldByAnother(entries, static_cast<std::size_t>(slot), nullptr);
            break;
        }
        case ArcWiring::NodeClass::Computation:
        case ArcWiring::NodeClass::Transportation: {
            const auto &item = dynamic_cast<const DiagramItemComputation &>(*nodeItem);
            auto *port = dynamic_cast<DiagramItemRect *>(const_cast<DiagramItem *>(end));
            // A port's index among the item's ports is also its slot in the node's vector: a place
            // ending at the third input, index 2, is checked against slot 2 of inputs.
            const int index = producer ? item.outputIndex(port) : item.inputIndex(port);
            if (index < 0)
                break;
            // The node's type differs with the graph kind, so the lambda is generic; a null node
            // holds nothing and leaves taken unchanged.
            ArcWiring::visitNodeOfKind(item, kind, [&](const auto *node) {
                if (node)
                    taken |= ArcWiring::heldByAnother(producer ? node->outputs : node->inputs,
                                                      static_cast<std::size_t>(index), nullptr);
            });
            break;
        }
        case ArcWiring::NodeClass::Other:
            break;
        }
    }
    return taken;
}

void DiagramItemPlace::helperFromToVaxlorSimu()
{
    // Wires both ends or neither: if one end belongs to no node item, the other is not touched.
    if (!ArcWiring::nodeItemOf(_from) || !ArcWiring::nodeItemOf(_to))
        return;
    const int kind = graphKind();
    wireProducer(kind);
    wireConsumer(kind);
}

namespace {

/// Wires a place into a computation or transportation node's vector of one
/// side at the port's index, with the side's debug lines.
template <typename Node>
void wireComputation(Node *node, const DiagramItemComputation &item, DiagramItemRect *port, bool producer,
                     bool transportation, Place *place, const KindTexts &texts)
{
    // Second index into the text arrays: 0 for a computation, 1 for a transportation.
    const int side = transportation ? 1 : 0;
    if (!node) {
        qDebug() << texts.missingNode;
        return;
    }
    const int index = producer ? item.outputIndex(port) : item.inputIndex(port);
    // Returning here also keeps -1 away from the cast to std::size_t below, which would turn it
    // into a huge index.
    if (index < 0) {
        qDebug() << (producer ? texts.outputNoSuch[side] : texts.inputNoSuch[side]);
        return;
    }
    using Entry = std::remove_pointer_t<typename std::decay_t<decltype(node->inputs)>::value_type>;
    // This template is compiled for each node type the visitor can pass. For one whose entries do
    // not derive from Place the cast below would not compile, so the branch is dropped there.
    if constexpr (std::is_base_of_v<Place, Entry>) {
        auto &entries = producer ? node->outputs : node->inputs;
        const auto ports = producer ? item.outputs().size() : item.inputs().size();
        // The downcast holds because the same kind chose both node and pointer: for a capacity
        // kind, place came from _placeCapacity and Entry is the matching type.
        ArcWiring::store(entries, static_cast<std::size_t>(ports), static_cast<std::size_t>(index),
                         static_cast<Entry *>(place));
    }
    // Producer lines print the index for both node classes; a consumer line leaves it out only for
    // a transportation whose kind has the flag unset.
    if (producer)
        qDebug() << texts.outputAdded[side] << index;
    else if (!transportation || texts.transportationInputIndexed)
        qDebug() << texts.inputAdded[side] << index;
    else
        qDebug() << texts.inputAdded[side];
}

/// Wires a place at one end that is a port of a computation or transportation
/// node: into the node of the kind, at the port's index.
void wireComputationEnd(int kind, DiagramItem *end, bool producer, ArcWiring::NodeClass nodeClass,
                        const QGraphicsItem &nodeItem, Place *place)
{
    const KindTexts *texts = textsOf(kind);
    if (!texts)
        return;
    const auto &item = dynamic_cast<const DiagramItemComputation &>(nodeItem);
    auto *port = dynamic_cast<DiagramItemRect *>(end);
    const bool transportation = nodeClass == ArcWiring::NodeClass::Transportation;
    ArcWiring::visitNodeOfKind(item, kind, [&](auto *node) {
        wireComputation(node, item, port, producer, transportation, place, *texts);
    });
}

} // namespace

// A place is an output of the node it starts at, so this method fills outputs and wireConsumer
// fills inputs. The merge and select branches store _place and do not look at kind; the
// computation branch passes kind on to find the node and the library object.
void DiagramItemPlace::wireProducer(int kind)
{
    QGraphicsItem *nodeItem = ArcWiring::nodeItemOf(_from);
    const ArcWiring::NodeClass nodeClass = ArcWiring::classOf(nodeItem);
    switch (nodeClass) {
    case ArcWiring::NodeClass::Merge: {
        NodeKMEGSchedule *node = routingNode(nodeClass, *nodeItem);
        if (!node) {
            qDebug() << mergeProducerMissing;
            return;
        }
        // A merge has a single output, whichever of its ports the place starts at.
        node->outputs.assign(1, _place);
        qDebug() << mergeOutputAdded;
        return;
    }
    case ArcWiring::NodeClass::Select: {
        NodeKMEGSchedule *node = routingNode(nodeClass, *nodeItem);
        if (!node) {
            qDebug() << selectProducerMissing;
            return;
        }
        // The slot is -1 when _from is neither output of the select; the test then skips the
        // store.
        const int slot = routingSlot(nodeClass, *nodeItem, _from, true);
        if (slot >= 0)
            ArcWiring::store(node->outputs, node->outputs.size(), static_cast<std::size_t>(slot), _place);
        qDebug() << selectOutputAdded;
        return;
    }
    case ArcWiring::NodeClass::Computation:
    case ArcWiring::NodeClass::Transportation:
        wireComputationEnd(kind, _from, true, nodeClass, *nodeItem, libraryPlace(kind));
        return;
    case ArcWiring::NodeClass::Other:
        return;
    }
}

void DiagramItemPlace::wireConsumer(int kind)
{
    QGraphicsItem *nodeItem = ArcWiring::nodeItemOf(_to);
    const ArcWiring::NodeClass nodeClass = ArcWiring::classOf(nodeItem);
    switch (nodeClass) {
    case ArcWiring::NodeClass::Merge: {
        NodeKMEGSchedule *node = routingNode(nodeClass, *nodeItem);
        if (!node) {
            qDebug() << mergeConsumerMissing;
            return;
        }
        // The slot keeps the two inputs apart: a place ending at input0 is stored with slot 0, one
        // ending at input1 with slot 1.
        const int slot = routingSlot(nodeClass, *nodeItem, _to, false);
        if (slot >= 0)
            ArcWiring::store(node->inputs, node->inputs.size(), static_cast<std::size_t>(slot), _place);
        qDebug() << mergeInputAdded << slot;
        return;
    }
    case ArcWiring::NodeClass::Select: {
        NodeKMEGSchedule *node = routingNode(nodeClass, *nodeItem);
        if (!node) {
            qDebug() << selectConsumerMissing;
            return;
        }
        // A select has a single input, whichever of its ports the place ends at.
        node->inputs.assign(1, _place);
        qDebug() << selectInputAdded;
        return;
    }
    case ArcWiring::NodeClass::Computation:
    case ArcWiring::NodeClass::Transportation:
        wireComputationEnd(kind, _to, false, nodeClass, *nodeItem, libraryPlace(kind));
        return;
    case ArcWiring::NodeClass::Other:
        return;
    }
}

void DiagramItemPlace::appendToGraph(int kind)
{
    // A mode must exist here. joinGraphs tests for one, and findAndUpdateVaxlorSimu gets this far
    // only with a place kind, which it reads from the mode.
    DiagramSceneMyMode &mode = *modeObject();
    // LID graphs join relay stations, which relay-station items hold.
    visitGraph(kind, [this, kind, &mode](auto tag) {
        using G = typename decltype(tag)::Graph;
        if constexpr (!std::is_same_v<G, GraphLID>) {
            G *graph = mode.graphOf<G>();
            if (!graph) {
                qDebug() << textsOf(kind)->graphMissing;
                return;
            }
            // The cast restores the arc type of this graph, which libraryPlace had widened to
            // Place. Since the place is appended, one that leaves its graph and joins again moves
            // to the end of arcs.
            graph->arcs.push_back(static_cast<typename GraphTraits<G>::Arc *>(libraryPlace(kind)));
        }
    });
}

// Takes the place out of the nodes at both ends but neither deletes it nor removes it from any
// graph's arcs; leaveGraphs and the destructor do the latter themselves.
void DiagramItemPlace::detachVaxlorSimu()
{
    for (const bool producer : {true, false}) {
        const QGraphicsItem *nodeItem = ArcWiring::nodeItemOf(producer ? _from : _to);
        const ArcWiring::NodeClass nodeClass = ArcWiring::classOf(nodeItem);
        auto release = [this, producer](auto &node) {
            auto &entries = producer ? node.outputs : node.inputs;
            // Both pointers are tried because this method does not ask for the graph kind.
            ArcWiring::release(entries, _place);
            ArcWiring::release(entries, _placeCapacity);
        };
        switch (nodeClass) {
        case ArcWiring::NodeClass::Select:
        case ArcWiring::NodeClass::Merge:
            if (NodeKMEGSchedule *node = routingNode(nodeClass, *nodeItem))
                release(*node);
            break;
        case ArcWiring::NodeClass::Computation:
        case ArcWiring::NodeClass::Transportation:
            // Goes through every node of the item and not just that of the scene's present kind,
            // so no node of another kind keeps the pointer.
            ArcWiring::visitEveryNode(dynamic_cast<const DiagramItemComputation &>(*nodeItem), release);
            break;
        case ArcWiring::NodeClass::Other:
            break;
        }
    }
}

void DiagramItemPlace::leaveGraphs()
{
    DiagramSceneMyMode *mode = modeObject();
    // A second call would find the place in no graph and overwrite the remembered kinds with an
    // empty set, and joinGraphs could not put it back.
    if (leftGraphs() || !mode)
        return;
    // Each call returns the kinds whose graphs held that object, as bits numbered by kind. If only
    // the graph of kind 3 held one, bit 3 is set and joinGraphs wires the place for kind 3 alone.
    _leftGraphKinds =
        ArcWiring::eraseFromEveryGraph(*mode, _place) | ArcWiring::eraseFromEveryGraph(*mode, _placeCapacity);
    detachVaxlorSimu();
}

void DiagramItemPlace::joinGraphs()
{
    if (!leftGraphs() || !modeObject() || !drawnWithEnds())
        return;
    for (std::size_t kind = 0; kind < _leftGraphKinds.size(); ++kind) {
        const int graphKind = static_cast<int>(kind);
        if (!_leftGraphKinds.test(kind))
            continue;
        // Taken meanwhile by an arc drawn there: this one stays out, and
        // stands for no arc, until it is taken off and put back again.
        if (libraryPlace(graphKind) && portTaken(graphKind)) {
            warn(tr("Port already joined."));
            continue;
        }
        // Cleared before the library object is tested, so a kind for which the item holds none is
        // not tried again.
        _leftGraphKinds.reset(kind);
        if (!libraryPlace(graphKind))
            continue;
        // Uses the remembered kind. helperFromToVaxlorSimu would take the kind the scene has now,
        // which can differ.
        wireProducer(graphKind);
        wireConsumer(graphKind);
        appendToGraph(graphKind);
    }
}

// Clone.

DiagramItem *DiagramItemPlace::clone(DiagramItemGroup *group)
{
    // Built with a null scene so that the constructor stops before the model: the original already
    // holds both ports, and the copy must not claim them. The copy therefore has no library
    // object.
    auto *copy = new DiagramItemPlace(_from, _to, nullptr, nullptr);
    if (DiagramScene *scene = diagramScene()) {
        copy->setDiagramScene(scene);
        // The copy's parts were made before it had a scene, so they are registered here; the
        // destructor unregisters the same three.
        registerParts(*scene, {copy->_toArrowUP, copy->_toArrowDOWN, copy->_circle});
    }
    copy->setGroup(group);
    copy->setIcon(icon());
    copy->setPen(pen());
    return copy;
}

// Properties dialog.

void DiagramItemPlace::showDialog()
{
    auto form = std::make_unique<Ui_diagramItemPlaceDialog>();
    // _uiPlace points into the form only while runDialog runs and is nulled before the form is
    // destroyed, so methods that test it do not reach dead widgets.
    _uiPlace = form.get();
    runDialog(*this, *form);
    _uiPlace = nullptr;
}

// Uses _uiPlace without a test, as the four transfer methods below do, so all five may run only
// while showDialog has it set.
void DiagramItemPlace::connectDialog()
{
    ShapeFormTransfer::connectColorButtons(*this, *_uiPlace);
}

void DiagramItemPlace::penToDialog()
{
    ShapeFormTransfer::penToDialog(*this, *_uiPlace);
}

void DiagramItemPlace::dialogToPen()
{
    ShapeFormTransfer::dialogToPen(*this, *_uiPlace);
}

void DiagramItemPlace::penBrushToDialog()
{
    ShapeFormTransfer::penBrushToDialog(*this, *_uiPlace);
}

void DiagramItemPlace::dialogToPenBrush()
{
    ShapeFormTransfer::dialogToPenBrush(*this, *_uiPlace);
}

void DiagramItemPlace::showBrushColorDialog()
{
    // A line item has no brush of its own, so the brush of its pen gives the starting colour. The
    // button is null when no dialog is open.
    ShapeDialogTransfer::pickColor(pen().brush().color(), _brushColor, _uiPlace ? _uiPlace->brushColorButton : nullptr);
}

void DiagramItemPlace::showPenColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().color(), _penColor, _uiPlace ? _uiPlace->penColorButton : nullptr);
}

namespace {

/// The additional latency that the equalization gives the place: at the last
/// index where its arc table lists it; "0" when it does not.
template <typename Arc>
QString addedLatency(const Equalization &equalization, const std::vector<Arc *> &arcs, const Place *place)
{
    QString shown = QStringLiteral("0");
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        // The two vectors can differ in length: with five arcs and three latencies, a match at
        // index 4 is passed over and the text stays as it was. Without a break, matches at 0 and 2
        // show the latency of index 2.
        if (ArcWiring::isArc(arcs[i], place) && i < equalization.addLatencies.size())
            shown = QString::number(equalization.addLatencies[i], 'g', 6);
    }
    return shown;
}

} // namespace

void DiagramItemPlace::dialogFromVaxlorSimu()
{
    const int kind = graphKind();
    const Place *place = libraryPlace(kind);
    // A place that was refused for a taken port has no library object, so its token fields are
    // left as the form set them up.
    if (!_uiPlace || !isPlaceKind(kind) || !place)
        return;
    Ui_diagramItemPlaceDialog &ui = *_uiPlace;
    ui.initialTokens->setText(QString::number(place->initialTokens()));
    ui.currentTokens->setText(QString::number(place->tokens()));
    ui.maxTokens->setText(QString::number(place->maxTokens()));
    // Remembered so that dialogToVaxlorSimu can tell an edited current-token field from an
    // untouched one.
    _shownCurrentTokens = ui.currentTokens->text();
    if (isCapacityKind(kind))
        ui.capacityTokens->setText(QString::number(_placeCapacity->capacity()));
    else
        ui.capacityTokens->setText(tr("Not appliable"));
    const DiagramSceneMyMode &mode = *modeObject();
    // Without a stored equalization the field keeps the text it already has.
    if (kind == GraphKind::MG && mode.graphMG() && mode.graphMG()->lastEqualization) {
        const Equalization &equalization = *mode.graphMG()->lastEqualization;
        ui.equalizationAdd->setText(addedLatency(equalization, equalization.arcsPlace, place));
    }
    // The optimal capacity stands outside the inner test, so it is shown even when no equalization
    // is stored.
    if (kind == GraphKind::MGCapacity) {
        if (mode.graphMGCapacity() && mode.graphMGCapacity()->lastEqualization) {
            const Equalization &equalization = *mode.graphMGCapacity()->lastEqualization;
            ui.equalizationAdd->setText(addedLatency(equalization, equalization.arcsPlaceCapacity, place));
        }
        ui.optimalCapacity->setText(QString::number(_placeCapacity->optimalCapacity()));
    }
}

void DiagramItemPlace::dialogToVaxlorSimu()
{
    const int kind = graphKind();
    Place *place = libraryPlace(kind);
    if (!_uiPlace || !isPlaceKind(kind) || !place)
        return;
    const Ui_diagramItemPlaceDialog &ui = *_uiPlace;
    const auto warning = [this](const QString &text) { warn(text); };
    // One variable serves all fields in turn. Each is checked by itself: a bad entry warns and
    // leaves its own value as it was, while the other fields are still stored.
    unsigned int count = 0;
    if (readCount(ui.initialTokens, count, warning, tr("Type a number please for initial tokens.\n"),
                  tr("Type a number greater than -1 please for initial tokens.\n"))) {
        place->setInitialTokens(count);
        // The mark follows the initial tokens just stored, not the current-token field handled
        // next.
        paintMarkForTokens(count);
    }
    // Setting the initial tokens also resets the current ones: an untouched
    // current field must not undo that.
    if (ui.currentTokens->text() != _shownCurrentTokens
        && readCount(ui.currentTokens, count, warning, tr("Type a number please for tokens.\n"),
                     tr("Type a number greater than -1 please for tokens.\n")))
        place->setTokens(count);
    if (readCount(ui.maxTokens, count, warning, tr("Type a number please for max tokens.\n"),
                  tr("Type a number greater than -1 please for max tokens.\n")))
        place->setMaxTokens(count);
    // For the other kinds the field holds words, which readCount would refuse with a warning;
    // testing the kind first avoids that and keeps _placeCapacity from being used while null.
    if (isCapacityKind(kind)
        && readCount(ui.capacityTokens, count, warning, tr("Type a number please for capacity.\n"),
                     tr("Type a number greater than -1 please for capacity tokens.\n")))
        _placeCapacity->setCapacity(count);
}

void DiagramItemPlace::paintMarkForTokens(unsigned int tokens)
{
    // An item made without ends has no mark. Otherwise 0 tokens paint it white and any other count
    // red.
    if (_circle)
        _circle->setBrush(QBrush(tokens == 0 ? Qt::white : Qt::red));
}

QWidget *DiagramItemPlace::warningParent() const
{
    DiagramScene *scene = diagramScene();
    // The result is null without a scene or when the scene's parent is no widget; the warning is
    // then given a null parent.
    return scene ? qobject_cast<QWidget *>(scene->parent()) : nullptr;
}

void DiagramItemPlace::warn(const QString &text) const
{
    Prompts::current().warning(warningParent(), tr("DiagramItemPlace"), text);
}
