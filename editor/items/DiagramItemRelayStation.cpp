/*
 * Draws a link between two ports as a line with a boxed pair of marks and an arrow head, and in an
 * LID scene keeps a library relay station wired to match it. Construction lays out the line,
 * builds the parts and only then binds the station, because binding needs both ends and a scene.
 * Drawing, port checks and wiring all resolve an end through the same slot lookup, so the check
 * and the later store agree on node and index. Leaving the graphs records the kinds left, and
 * joining uses that record to restore the arc. The menu and the dialog change token counts through
 * one accessor that yields null outside an LID scene, and repaint the marks to match.
 */
#include "items/DiagramItemRelayStation.h"

#include "analysis/Equalization.h"
#include "common/Prompts.h"
#include "items/ArcShape.h"
#include "items/ArcWiring.h"
#include "items/GraphMembership.h"
#include "model/GraphLID.h"
#include "model/RelayStation.h"
#include "model/ShellNode.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"
#include "scene/ExactGeometry.h"
#include "scene/IconCache.h"
#include "scene/ShapeFormTransfer.h"

#include <QDebug>
#include <QLineEdit>

#include <algorithm>
#include <utility>

namespace {

const char *const helperMissingEndsText =
    "Memory issue in DiagramItemRelayStation::helperUpdate() _from == _to == 0 ";
const char *const missingEndsText =
    "void DiagramItemRelayStation::findAndUpdateVaxlorSimu() memory issue, _from or _to is null";
const char *const graphMissingText =
    "void DiagramItemRelayStation::findAndUpdateVaxlorSimu() memory issue, GraphLID is null";
const char *const missingShellText = "Memory issue in void  DiagramItemRelayStation::helperFromToVaxlorSimu() LID";
const char *const noSuchOutputText =
    "No such LID output issue in void  DiagramItemRelayStation::helperFromToVaxlorSimu() LID ";
const char *const noSuchInputText =
    "No such LID input issue in void  DiagramItemRelayStation::helperFromToVaxlorSimu() LID";
// Indexed by [source side][transportation item].
const char *const addedTexts[2][2] = {
    {"Added an input place of a LID SHELL @ index", "Added an input place of a LID Transportation @ index"},
    {"Added an output RS of a LID SHELL @ index", "Added an output RS of a LID Transportation @ index"}};

QPen outlinePen()
{
    return QPen(QBrush(Qt::black), 2, Qt::SolidLine);
}

// Left mark, 20 x 20. For a middle of (100, 50) it covers x 75 to 95 and y 40 to 60, which leaves
// 5 units to the box's left side and 10 to the other mark.
QRectF halfMarkRect(const QPointF &middle)
{
    return QRectF(middle.x() - 25, middle.y() - 10, 20, 20);
}

// Right mark, the mirror of the left one: for a middle of (100, 50) it covers x 105 to 125 and y
// 40 to 60.
QRectF fullMarkRect(const QPointF &middle)
{
    return QRectF(middle.x() + 5, middle.y() - 10, 20, 20);
}

// The box must stay wide enough for both marks: for a middle of (100, 50) it covers x 70 to 130
// and y 30 to 70. Change these offsets together with those of the two marks.
QRectF boxRect(const QPointF &middle)
{
    return QRectF(middle.x() - 30, middle.y() - 20, 60, 40);
}

/// The shell node and port index that a relay station takes on one side:
/// a port of a computation or transportation node. Null node when the end
/// is no such port.
struct ShellSlot {
    const DiagramItemComputation *item = nullptr;
    // Only selects the wording of the debug message; the wiring is the same for both node classes.
    bool transportation = false;
    // Stays negative when no port was found; callers test for that before converting the index to
    // an unsigned type.
    int index = -1;
};

// The same port item is looked up among the outputs for the source side and among the inputs for
// the target side, so the flag must match the end that is passed.
ShellSlot shellSlotOf(DiagramItem *end, bool source)
{
    const QGraphicsItem *nodeItem = ArcWiring::nodeItemOf(end);
    const ArcWiring::NodeClass nodeClass = ArcWiring::classOf(nodeItem);
    if (nodeClass != ArcWiring::NodeClass::Computation && nodeClass != ArcWiring::NodeClass::Transportation)
        return {};
    // The reference cast throws std::bad_cast on a mismatch, so it has to follow the class test
    // above. Transportation nodes are read through the computation type too.
    const auto &item = dynamic_cast<const DiagramItemComputation &>(*nodeItem);
    auto *port = dynamic_cast<DiagramItemRect *>(end);
    return {&item, nodeClass == ArcWiring::NodeClass::Transportation,
            source ? item.outputIndex(port) : item.inputIndex(port)};
}

/// Reads a token field of the dialog: 0, 1 or 2.
bool readTokens(const QLineEdit *field, unsigned int &tokens)
{
    bool ok = false;
    const int value = field->text().toInt(&ok, 10);
    // A number outside 0 to 2 leaves the caller's value untouched while the function still returns
    // true. The caller can thus tell "not a number" (false) from "out of range" (true, with its
    // preset value unchanged).
    if (ok && value >= 0 && value <= 2)
        tokens = static_cast<unsigned int>(value);
    return ok;
}

} // namespace

DiagramItemRelayStation::DiagramItemRelayStation()
    : ArcItemParts(static_cast<DiagramLink &>(*this))
{
}

DiagramItemRelayStation::DiagramItemRelayStation(DiagramItem *from, DiagramItem *to, DiagramScene *scene,
                                                 QGraphicsItem *parent)
    : DiagramLink(from, to, scene, parent)
    , ArcItemParts(static_cast<DiagramLink &>(*this))
{
    // The parts are still null when updateNodes runs, so that call lays only what exists, which is
    // why helperUpdate tests each part. Virtual calls made here reach this class's own versions,
    // not those of a derived class.
    joinEndsAgain();
    updateNodes();
    createShape();
    findAndUpdateVaxlorSimu();
}

DiagramItemRelayStation::~DiagramItemRelayStation()
{
    // The order matters: the parts are unregistered while their pointers are still set, and the
    // station is taken out of the nodes and graphs before it is deleted, or they would keep
    // dangling pointers. When closing, the scene and graph steps are skipped, but the end nodes
    // are still unwired.
    DiagramScene *scene = diagramScene();
    if (!_closing && scene && scene->mode)
        GraphMembership::leave(*scene, {this});
    if (!_closing && scene)
        unregisterParts(*scene, {_toArrowUP, _toArrowDOWN, _rectangle, _halfCircle, _fullCircle});
    // The parts are child items: the graphics item deletes them.
    _halfCircle = nullptr;
    _fullCircle = nullptr;
    _rectangle = nullptr;
    forgetStrokes();
    detachVaxlorSimu();
    if (!_closing && modeObject())
        ArcWiring::eraseFromEveryGraph(*modeObject(), _relayStation);
    delete _relayStation;
    _relayStation = nullptr;
}

DiagramSceneMyMode *DiagramItemRelayStation::modeObject() const
{
    DiagramScene *scene = diagramScene();
    return scene ? scene->mode : nullptr;
}

// Null both outside an LID scene and for a station that was never bound, so callers need just one
// test. A non-null result also proves that modeObject() is not null.
RelayStation *DiagramItemRelayStation::lidRelayStation() const
{
    const DiagramSceneMyMode *mode = modeObject();
    return mode && mode->graphKind() == GraphKind::LID ? _relayStation : nullptr;
}

QString DiagramItemRelayStation::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("RelayStation in (X:"), rect);
}

// Shape.

void DiagramItemRelayStation::createShape()
{
    // A bare item, as an import makes it, is drawn from here on: it is its
    // own graphics item, which the registry and the project file go by.
    _item = this;
    setToolTip(tooltipText(drawnRect()));
    setIcon(IconCache::icon(QStringLiteral(":/Tools/icons/place.png")));
    // Without both ends there is nothing to lay out: the item keeps its tooltip and icon but gets
    // no marks, box or strokes.
    if (!_from || !_to)
        return;
    const QPointF source = ArcShape::centre(*_from);
    const QPointF target = ArcShape::centre(*_to);
    setLine(QLineF(source, target));
    const QPointF middle = line().center();
    // Each part gets this item as its parent, so Qt draws it with the link and deletes it with the
    // link.
    _halfCircle = new DiagramItemEllipse(halfMarkRect(middle), this);
    _fullCircle = new DiagramItemEllipse(fullMarkRect(middle), this);
    _rectangle = new DiagramItemRect(boxRect(middle), this);
    setPen(outlinePen());
    for (DiagramItemEllipse *mark : {_halfCircle, _fullCircle}) {
        mark->setPen(outlinePen());
        mark->setBrush(QBrush(Qt::white));
    }
    _rectangle->setPen(outlinePen());
    _rectangle->setBrush(Qt::NoBrush);
    // The strokes have to exist before helperUpdate, which gives them their position at the target
    // end.
    createStrokes();
    helperUpdate();
}

// Recomputes everything from the centres of the two ends, so it can be repeated after any move. It
// also resets the pens to the black outline, which replaces a pen set before.
void DiagramItemRelayStation::helperUpdate()
{
    if (!_from || !_to) {
        qDebug() << helperMissingEndsText;
        return;
    }
    const QPointF source = ArcShape::centre(*_from);
    const QPointF target = ArcShape::centre(*_to);
    ExactGeometry::setLine(*this, QLineF(source, target));
    setPen(outlinePen());
    const QPointF middle = line().center();
    if (_halfCircle) {
        ExactGeometry::setRect(*_halfCircle, halfMarkRect(middle));
        _halfCircle->setPen(outlinePen());
    }
    if (_fullCircle) {
        ExactGeometry::setRect(*_fullCircle, fullMarkRect(middle));
        _fullCircle->setPen(outlinePen());
    }
    if (_rectangle) {
        ExactGeometry::setRect(*_rectangle, boxRect(middle));
        _rectangle->setPen(outlinePen());
    }
    layStrokes(target, source, outlinePen());
    setToolTip(tooltipText(sceneRect()));
}

void DiagramItemRelayStation::updateNodes()
{
    helperUpdate();
    updateLinks();
}

QVariant DiagramItemRelayStation::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // Qt reports this change only for items that have the ItemSendsGeometryChanges flag set.
    if (change == ItemPositionHasChanged)
        helperUpdate();
    return QGraphicsLineItem::itemChange(change, value);
}

void DiagramItemRelayStation::highlight(bool on)
{
    highlightLine(on);
}

// Passes the code to the base class and then recolours the marks; paintMarks alone changes the
// colours only.
void DiagramItemRelayStation::setStatus(int code)
{
    DiagramItemVaxlorSimu::setStatus(code);
    paintMarks(code);
}

void DiagramItemRelayStation::paintMarks(int code)
{
    const auto [half, full] = relayStationMarkBrushes(code);
    if (_halfCircle)
        _halfCircle->setBrush(half);
    if (_fullCircle)
        _fullCircle->setBrush(full);
}

void DiagramItemRelayStation::paintMarksForTokens(unsigned int tokens)
{
    static const int codes[] = {ItemStatus::Empty, ItemStatus::OneToken, ItemStatus::Full};
    // The clamp keeps the index inside the table: 0 gives Empty, 1 gives OneToken, and 2 or more
    // gives Full.
    paintMarks(codes[std::min(tokens, 2u)]);
}

// Accessors.

void DiagramItemRelayStation::setFrom(DiagramItem *item)
{
    _from = item;
}

void DiagramItemRelayStation::setTo(DiagramItem *item)
{
    _to = item;
}

void DiagramItemRelayStation::setHalfCircle(DiagramItemEllipse *mark)
{
    _halfCircle = mark;
}

DiagramItemEllipse *DiagramItemRelayStation::halfCircle() const
{
    return _halfCircle;
}

void DiagramItemRelayStation::setFullCircle(DiagramItemEllipse *mark)
{
    _fullCircle = mark;
}

DiagramItemEllipse *DiagramItemRelayStation::fullCircle() const
{
    return _fullCircle;
}

void DiagramItemRelayStation::setRectangle(DiagramItemRect *box)
{
    _rectangle = box;
}

DiagramItemRect *DiagramItemRelayStation::rectangle() const
{
    return _rectangle;
}

void DiagramItemRelayStation::setRelayStation(RelayStation *station)
{
    _relayStation = station;
}

RelayStation *DiagramItemRelayStation::relayStation() const
{
    return _relayStation;
}

void DiagramItemRelayStation::clearRelayStation()
{
    _relayStation = nullptr;
}

// The library relay station and its wiring.

void DiagramItemRelayStation::findAndUpdateVaxlorSimu()
{
    DiagramSceneMyMode *mode = modeObject();
    if (!diagramScene())
        return;
    if (!_from || !_to) {
        qDebug() << missingEndsText;
        return;
    }
    // A station that is already held ends the call here, so calling this again neither creates a
    // second one nor lists it twice.
    if (!mode || mode->graphKind() != GraphKind::LID || _relayStation)
        return;
    // A relay station between items that are no ports stands for no arc.
    if (!ArcWiring::nodeItemOf(_from) || !ArcWiring::nodeItemOf(_to))
        return;
    // Checked before anything is created, so a refused link leaves no object to undo and remains a
    // drawing.
    if (portTaken()) {
        warn(tr("Port already joined."));
        return;
    }
    _relayStation = new RelayStation;
    helperFromToVaxlorSimu();
    GraphLID *graph = mode->graphLID();
    if (!graph) {
        qDebug() << graphMissingText;
        return;
    }
    graph->arcs.push_back(_relayStation);
}

// One occupied slot on either side is enough. An end without a shell node or a port index counts
// as free. Both callers run while this station is in no slot, before its creation or after leaving
// the graphs, so there is no entry of its own to exempt.
bool DiagramItemRelayStation::portTaken() const
{
    for (const bool source : {true, false}) {
        const ShellSlot slot = shellSlotOf(source ? _from : _to, source);
        const ShellNode *shell = slot.item ? slot.item->nodeShell() : nullptr;
        if (shell && slot.index >= 0
            && ArcWiring::heldByAnother(source ? shell->outputs : shell->inputs, static_cast<std::size_t>(slot.index),
                                        nullptr))
            return true;
    }
    return false;
}

void DiagramItemRelayStation::helperFromToVaxlorSimu()
{
    if (!ArcWiring::nodeItemOf(_from) || !ArcWiring::nodeItemOf(_to))
        return;
    const DiagramSceneMyMode *mode = modeObject();
    if (!mode || mode->graphKind() != GraphKind::LID)
        return;
    wireSide(true);
    wireSide(false);
}

// Wires one side and leaves the other alone, so a side that fails is only logged. For the second
// of three output ports, the station goes to index 1 of the shell's outputs, with 3 passed as the
// port count.
void DiagramItemRelayStation::wireSide(bool source)
{
    const ShellSlot slot = shellSlotOf(source ? _from : _to, source);
    if (!slot.item)
        return;
    ShellNode *shell = slot.item->nodeShell();
    if (!shell) {
        qDebug() << missingShellText;
        return;
    }
    if (slot.index < 0) {
        qDebug() << (source ? noSuchOutputText : noSuchInputText);
        return;
    }
    const auto ports = source ? slot.item->outputs().size() : slot.item->inputs().size();
    ArcWiring::store(source ? shell->outputs : shell->inputs, static_cast<std::size_t>(ports),
                     static_cast<std::size_t>(slot.index), _relayStation);
    qDebug() << addedTexts[source ? 1 : 0][slot.transportation ? 1 : 0] << slot.index;
}

// Goes through every library node of each end item rather than just the LID shell. The generic
// lambda is needed because those nodes can differ in type.
void DiagramItemRelayStation::detachVaxlorSimu()
{
    for (const bool source : {true, false}) {
        const QGraphicsItem *nodeItem = ArcWiring::nodeItemOf(source ? _from : _to);
        const ArcWiring::NodeClass nodeClass = ArcWiring::classOf(nodeItem);
        if (nodeClass != ArcWiring::NodeClass::Computation && nodeClass != ArcWiring::NodeClass::Transportation)
            continue;
        ArcWiring::visitEveryNode(dynamic_cast<const DiagramItemComputation &>(*nodeItem), [this, source](auto &node) {
            ArcWiring::release(source ? node.outputs : node.inputs, _relayStation);
        });
    }
}

void DiagramItemRelayStation::leaveGraphs()
{
    DiagramSceneMyMode *mode = modeObject();
    // A repeated call must stop here: the arc would already be gone, and the record of the kinds
    // left would be overwritten.
    if (leftGraphs() || !mode)
        return;
    _leftGraphKinds = ArcWiring::eraseFromEveryGraph(*mode, _relayStation);
    detachVaxlorSimu();
}

void DiagramItemRelayStation::joinGraphs()
{
    DiagramSceneMyMode *mode = modeObject();
    // Returning before the record is cleared lets a later call succeed, for instance once the
    // missing end node is drawn again.
    if (!leftGraphs() || !mode || !drawnWithEnds())
        return;
    GraphLID *graph = mode->graphLID();
    // Taken meanwhile by a relay station drawn there: this one stays out,
    // and stands for no arc, until it is taken off and put back again.
    if (_leftGraphKinds.test(GraphKind::LID) && graph && _relayStation && portTaken()) {
        warn(tr("Port already joined."));
        return;
    }
    // Reads and empties the record in one step, so a second call cannot list the station twice.
    const bool wasListed = std::exchange(_leftGraphKinds, {}).test(GraphKind::LID);
    if (!wasListed || !graph || !_relayStation)
        return;
    wireSide(true);
    wireSide(false);
    graph->arcs.push_back(_relayStation);
}

// Clone.

DiagramItem *DiagramItemRelayStation::clone(DiagramItemGroup *group)
{
    // The null scene makes the constructor skip the binding, and with it the warning about joined
    // ports. The scene is set afterwards, and since the constructor had none, the parts are
    // registered here by hand.
    auto *copy = new DiagramItemRelayStation(_from, _to, nullptr, nullptr);
    if (DiagramScene *scene = diagramScene()) {
        copy->setDiagramScene(scene);
        registerParts(*scene,
                      {copy->_toArrowUP, copy->_toArrowDOWN, copy->_halfCircle, copy->_fullCircle, copy->_rectangle});
    }
    copy->setGroup(group);
    copy->setIcon(icon());
    // Has to follow construction, which gives the copy the default outline pen.
    copy->setPen(pen());
    return copy;
}

// Context menu and properties dialog.

void DiagramItemRelayStation::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    const int chosen = ShapeDialogTransfer::menuChoice(
        {tr("Show Properties"), tr("Set initially empty"), tr("Set initially half"), tr("Set initially full")}, event);
    if (chosen == 0) {
        showDialog();
        return;
    }
    if (chosen < 0)
        return;
    static const int codes[] = {ItemStatus::Empty, ItemStatus::OneToken, ItemStatus::Full};
    // Entry 0 opens the dialog, so the token entries start at 1: "Set initially half" is entry 2,
    // which gives 1 token and the OneToken code. The marks are recoloured in any scene; the count
    // is stored only when there is an LID station.
    const auto tokens = static_cast<unsigned int>(chosen - 1);
    setStatus(codes[tokens]);
    if (RelayStation *station = lidRelayStation())
        station->tokens = tokens;
}

void DiagramItemRelayStation::showDialog()
{
    runDialog(*this, _uiRelayStation);
}

void DiagramItemRelayStation::connectDialog()
{
    ShapeFormTransfer::connectColorButtons(*this, _uiRelayStation);
}

void DiagramItemRelayStation::penToDialog()
{
    ShapeFormTransfer::penToDialog(*this, _uiRelayStation);
}

void DiagramItemRelayStation::dialogToPen()
{
    ShapeFormTransfer::dialogToPen(*this, _uiRelayStation);
}

void DiagramItemRelayStation::penBrushToDialog()
{
    ShapeFormTransfer::penBrushToDialog(*this, _uiRelayStation);
}

void DiagramItemRelayStation::dialogToPenBrush()
{
    ShapeFormTransfer::dialogToPenBrush(*this, _uiRelayStation);
}

void DiagramItemRelayStation::showBrushColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().brush().color(), _brushColor, _uiRelayStation.brushColorButton);
}

void DiagramItemRelayStation::showPenColorDialog()
{
    ShapeDialogTransfer::pickColor(pen().color(), _penColor, _uiRelayStation.penColorButton);
}

void DiagramItemRelayStation::dialogFromVaxlorSimu()
{
    const RelayStation *station = lidRelayStation();
    // The form's widgets exist only while the dialog runs, so a null field means there is nothing
    // to fill.
    if (!station || !_uiRelayStation.initialTokens)
        return;
    Ui_diagramItemRelayStationDialog &ui = _uiRelayStation;
    ui.initialTokens->setText(QString::number(station->initialTokens));
    ui.currentTokens->setText(QString::number(station->tokens));
    ui.maxTokens->setText(QStringLiteral("Not appliable"));
    ui.capacityTokens->setText(QStringLiteral("2"));
    ui.optimalCapacity->setText(QString::number(station->capacity));
    const GraphLID *graph = modeObject()->graphLID();
    if (!graph || !graph->lastEqualization)
        return;
    const Equalization &equalization = *graph->lastEqualization;
    // The two lists run in parallel: the station's position in the first selects its latency in
    // the second. The index is checked against both lengths, and a station that is not listed
    // shows 0.
    QString shown = QStringLiteral("0");
    for (std::size_t i = 0; i < equalization.arcsRelayStation.size(); ++i) {
        if (equalization.arcsRelayStation[i] == station && i < equalization.addLatencies.size())
            shown = QString::number(equalization.addLatencies[i], 'g', 6);
    }
    ui.equalizationAdd->setText(shown);
}

void DiagramItemRelayStation::dialogToVaxlorSimu()
{
    RelayStation *station = lidRelayStation();
    if (!station || !_uiRelayStation.initialTokens)
        return;
    // Each row ties a field to the count it sets and to its two messages, so both are checked by
    // the same loop. The current tokens come last, so when both entries are valid the marks end up
    // showing the current count.
    const struct {
        const QLineEdit *field;
        unsigned int RelayStation::*count;
        const char *notANumber;
        const char *outOfRange;
    } fields[] = {{_uiRelayStation.initialTokens, &RelayStation::initialTokens,
                   QT_TR_NOOP("Type a number please for initial tokens.\n"),
                   QT_TR_NOOP("Type a number greater than -1 please for initial tokens and less than 3.\n")},
                  {_uiRelayStation.currentTokens, &RelayStation::tokens,
                   QT_TR_NOOP("Type a number please for tokens.\n"),
                   QT_TR_NOOP("Type a number greater than -1 please for tokens and less than 3..\n")}};
    for (const auto &f : fields) {
        // 3 is one above the highest valid count and marks "not set". Typing "abc" gives the first
        // message, "7" leaves the 3 and gives the second, and "1" is stored. A rejected field
        // leaves its count as it was and does not stop the other field.
        unsigned int tokens = 3;
        if (!readTokens(f.field, tokens)) {
            warn(tr(f.notANumber));
        } else if (tokens > 2) {
            warn(tr(f.outOfRange));
        } else {
            station->*f.count = tokens;
            paintMarksForTokens(tokens);
        }
    }
}

void DiagramItemRelayStation::warn(const QString &text) const
{
    DiagramScene *scene = diagramScene();
    // The cast gives null when the scene's parent is not a widget, and the prompt then gets no
    // parent window.
    Prompts::current().warning(scene ? qobject_cast<QWidget *>(scene->parent()) : nullptr,
                               tr("DiagramItemRelayStation"), text);
}
