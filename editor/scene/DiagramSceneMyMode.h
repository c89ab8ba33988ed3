#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMSCENEMYMODE_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMSCENEMYMODE_H

#include "model/GraphClasses.h"
#include "scene/DiagramSceneGraphKind.h"
#include "scene/DiagramSceneMode.h"
#include "scene/SceneItemGrid.h"
#include "scene/UnboundModelObjects.h"

#include <QPen>
#include <QPointF>

#include <functional>
#include <optional>
#include <tuple>
#include <vector>

class DiagramItem;
class DiagramScene;
class QGraphicsItem;
class QGraphicsSceneMouseEvent;
class QKeyEvent;
class QPainterPath;
struct DeletedItems;

/// The editing-mode object of a scene: the current tool, the graph kind with
/// the eight model graphs (one per kind, owned), the event being handled, the
/// pick state shared by the tools and the two drawing pens.
///
/// The scene hands it every mouse and key event. Each dispatcher calls the 25
/// handlers of its kind of event, one per mode, in a fixed order; every
/// handler checks the mode itself when it runs, so a handler that changes the
/// mode changes what the later ones of the same dispatch see. Escape returns
/// to the selection mode from every mode.
///
/// The handlers live by tool family: DiagramSceneMyModeSelection.cpp (modes
/// 0 to 5), DiagramSceneMyModeShapes.cpp (7 to 17) and
/// DiagramSceneMyModeLinks.cpp (18 to 25).
class DiagramSceneMyMode : public DiagramSceneMode, public DiagramSceneGraphKind {
    // Project files fill the graphs directly: the graph setters delete the
    // other graphs, which a read must not do.
    friend struct ArchiveAccess;

public:
    using Handler = void (DiagramSceneMyMode::*)();
    static constexpr int modeCount = 25;

    explicit DiagramSceneMyMode(DiagramScene *scene);
    /// For project loading: no scene until it is restored.
    DiagramSceneMyMode();
    ~DiagramSceneMyMode() override;
    DiagramSceneMyMode(const DiagramSceneMyMode &) = delete;
    DiagramSceneMyMode &operator=(const DiagramSceneMyMode &) = delete;

    /// Entering a mode also forgets where the pointer was: the move, scale
    /// and rotate tools take their first reference point afresh.
    void setMode(int mode) override;
    /// Whether the current mode uses the key as pressed, so that no shortcut
    /// of the window may take it: the scaling keys of the Scale mode.
    bool holdsKey(const QKeyEvent &event) const;

    virtual void setDiagramScene(DiagramScene *scene);
    virtual DiagramScene *diagramScene() const;
    /// Stores the event and its button.
    virtual void setMouseEvent(QGraphicsSceneMouseEvent *event);
    virtual QGraphicsSceneMouseEvent *mouseEvent() const;
    virtual void setKeyEvent(QKeyEvent *event);
    virtual QKeyEvent *keyEvent() const;
    /// Drops the stored mouse event (the button stays): the scene calls it
    /// when the event's handling is over.
    void forgetMouseEvent();

    virtual void mousePressEvent();
    virtual void mouseMoveEvent();
    virtual void mouseReleaseEvent();
    virtual void mouseDoubleClickEvent();
    virtual void keyPressEvent();
    virtual void keyReleaseEvent();

    // press handlers, in dispatch order
    virtual void pressRectangle();
    virtual void pressCircle();
    virtual void pressLine();
    virtual void pressMultiLine();
    virtual void pressPolygon();
    virtual void pressText();
    virtual void pressTriangle();
    virtual void pressBezierCurve();
    virtual void pressRoundRect();
    virtual void pressSvg();
    virtual void pressPixmap();
    virtual void pressLink();
    virtual void pressLinkArrow();
    virtual void pressTransition();
    virtual void pressPlace();
    virtual void pressSelect();
    virtual void pressMerge();
    virtual void pressTransportationNode();
    virtual void pressRelayStation();
    virtual void pressSelection();
    virtual void pressDelete();
    virtual void pressMove();
    virtual void pressScale();
    virtual void pressRotate();
    virtual void pressResetAllTransformations();
    // move handlers, in dispatch order
    virtual void moveRectangle();
    virtual void moveCircle();
    virtual void moveLine();
    virtual void moveMultiLine();
    virtual void movePolygon();
    virtual void moveText();
    virtual void moveTriangle();
    virtual void moveBezierCurve();
    virtual void moveRoundRect();
    virtual void moveSvg();
    virtual void movePixmap();
    virtual void moveLink();
    virtual void moveLinkArrow();
    virtual void moveTransition();
    virtual void movePlace();
    virtual void moveSelect();
    virtual void moveMerge();
    virtual void moveTransportationNode();
    virtual void moveRelayStation();
    virtual void moveSelection();
    virtual void moveDelete();
    virtual void moveMove();
    virtual void moveScale();
    virtual void moveRotate();
    virtual void moveResetAllTransformations();
    // release handlers, in dispatch order
    virtual void releaseRectangle();
    virtual void releaseCircle();
    virtual void releaseLine();
    virtual void releaseMultiLine();
    virtual void releasePolygon();
    virtual void releaseText();
    virtual void releaseTriangle();
    virtual void releaseBezierCurve();
    virtual void releaseRoundRect();
    virtual void releaseSvg();
    virtual void releasePixmap();
    virtual void releaseLink();
    virtual void releaseLinkArrow();
    virtual void releaseTransition();
    virtual void releasePlace();
    virtual void releaseSelect();
    virtual void releaseMerge();
    virtual void releaseTransportationNode();
    virtual void releaseRelayStation();
    virtual void releaseSelection();
    virtual void releaseDelete();
    virtual void releaseMove();
    virtual void releaseScale();
    virtual void releaseRotate();
    virtual void releaseResetAllTransformations();
    // doubleClick handlers, in dispatch order
    virtual void doubleClickRectangle();
    virtual void doubleClickCircle();
    virtual void doubleClickLine();
    virtual void doubleClickMultiLine();
    virtual void doubleClickPolygon();
    virtual void doubleClickText();
    virtual void doubleClickTriangle();
    virtual void doubleClickBezierCurve();
    virtual void doubleClickRoundRect();
    virtual void doubleClickSvg();
    virtual void doubleClickPixmap();
    virtual void doubleClickLink();
    virtual void doubleClickLinkArrow();
    virtual void doubleClickTransition();
    virtual void doubleClickPlace();
    virtual void doubleClickSelect();
    virtual void doubleClickMerge();
    virtual void doubleClickTransportationNode();
    virtual void doubleClickRelayStation();
    virtual void doubleClickSelection();
    virtual void doubleClickDelete();
    virtual void doubleClickMove();
    virtual void doubleClickScale();
    virtual void doubleClickRotate();
    virtual void doubleClickResetAllTransformations();
    // keyPress handlers, in dispatch order
    virtual void keyPressRectangle();
    virtual void keyPressCircle();
    virtual void keyPressLine();
    virtual void keyPressMultiLine();
    virtual void keyPressPolygon();
    virtual void keyPressText();
    virtual void keyPressTriangle();
    virtual void keyPressBezierCurve();
    virtual void keyPressRoundRect();
    virtual void keyPressSvg();
    virtual void keyPressPixmap();
    virtual void keyPressLink();
    virtual void keyPressLinkArrow();
    virtual void keyPressTransition();
    virtual void keyPressPlace();
    virtual void keyPressSelect();
    virtual void keyPressMerge();
    virtual void keyPressTransportationNode();
    virtual void keyPressRelayStation();
    virtual void keyPressSelection();
    virtual void keyPressDelete();
    virtual void keyPressMove();
    virtual void keyPressScale();
    virtual void keyPressRotate();
    virtual void keyPressResetAllTransformations();
    // keyRelease handlers, in dispatch order
    virtual void keyReleaseRectangle();
    virtual void keyReleaseCircle();
    virtual void keyReleaseLine();
    virtual void keyReleaseMultiLine();
    virtual void keyReleasePolygon();
    virtual void keyReleaseText();
    virtual void keyReleaseTriangle();
    virtual void keyReleaseBezierCurve();
    virtual void keyReleaseRoundRect();
    virtual void keyReleaseSvg();
    virtual void keyReleasePixmap();
    virtual void keyReleaseLink();
    virtual void keyReleaseLinkArrow();
    virtual void keyReleaseTransition();
    virtual void keyReleasePlace();
    virtual void keyReleaseSelect();
    virtual void keyReleaseMerge();
    virtual void keyReleaseTransportationNode();
    virtual void keyReleaseRelayStation();
    virtual void keyReleaseSelection();
    virtual void keyReleaseDelete();
    virtual void keyReleaseMove();
    virtual void keyReleaseScale();
    virtual void keyReleaseRotate();
    virtual void keyReleaseResetAllTransformations();

    /// Nulls the eight graphs without deleting them.
    virtual void clearGraphs();
    /// Deletes every held graph without nulling the members.
    virtual void deleteGraphs();
    /// Each setter deletes all eight held graphs, keeps the given one (owned)
    /// and sets the graph kind to its own kind, or to 0 for null.
    virtual void setGraphMG(GraphMG *graph);
    virtual void setGraphMGCapacity(GraphMGCapacity *graph);
    virtual void setGraphSDF(GraphSDF *graph);
    virtual void setGraphSDFCapacity(GraphSDFCapacity *graph);
    virtual void setGraphUniformSDF(GraphUniformSDF *graph);
    virtual void setGraphUniformSDFCapacity(GraphUniformSDFCapacity *graph);
    virtual void setGraphLID(GraphLID *graph);
    virtual void setGraphKMEG(GraphKMEG *graph);
    virtual GraphMG *graphMG() const;
    virtual GraphMGCapacity *graphMGCapacity() const;
    virtual GraphSDF *graphSDF() const;
    virtual GraphSDFCapacity *graphSDFCapacity() const;
    virtual GraphUniformSDF *graphUniformSDF() const;
    virtual GraphUniformSDFCapacity *graphUniformSDFCapacity() const;
    virtual GraphLID *graphLID() const;
    virtual GraphKMEG *graphKMEG() const;
    /// The held graph of class G, as its own getter answers it; the graph
    /// kind table hands G to a visitor.
    template <typename G>
    G *graphOf() const
    {
        return std::get<G *>(std::make_tuple(graphMG(), graphMGCapacity(), graphSDF(), graphSDFCapacity(),
                                              graphUniformSDF(), graphUniformSDFCapacity(), graphLID(), graphKMEG()));
    }
    /// The graphs' nodes and arcs that no item owns; they go with this object.
    UnboundModelObjects &unboundModelObjects() { return _unboundModelObjects; }
    const UnboundModelObjects &unboundModelObjects() const { return _unboundModelObjects; }

    virtual QPen drawPen() const;
    virtual void setDrawPen(const QPen &pen);
    /// Temporary items: solid red, width 2.
    virtual void initDrawPen();
    virtual QPen itemPen() const;
    virtual void setItemPen(const QPen &pen);
    /// Created shapes and links: solid black, width 10.
    virtual void initItemPen();
    virtual void init();

    /// The scene's pressPos becomes the stored event's scene position.
    virtual void storePressPos();
    /// With the left button, picks the topmost item at the event and its
    /// registered diagram item; another button keeps the pick.
    virtual void pickItem();
    /// Whether the item is exactly a link class (not a subclass of one).
    virtual bool isLink(QGraphicsItem *item) const;
    virtual void deleteTempLine();
    virtual void deleteTempEllipse();
    virtual void deleteTempRect();
    /// Takes every temporary segment off the scene and frees it.
    virtual void deleteTempSegments();
    virtual void resetPick();
    /// Drops every pick that is about to be deleted or unregistered.
    void forgetItems(const DeletedItems &items);

    QGraphicsItem *pickedItem() const { return _pickedItem; }
    DiagramItem *pickedDiagramItem() const { return _pickedDiagramItem; }
    QGraphicsItem *hoveredItem() const { return _hoveredItem; }
    int button() const { return _button; }
    int cycleIndex() const { return _cycleIndex; }

protected:
    /// Creates the item of a link-like tool between its two ends: adds it to
    /// the scene and registers it with its registered parts.
    using LinkFactory = std::function<void(DiagramItem *from, DiagramItem *to)>;

    /// Whether the stored key event is Escape; if so, back to selection.
    bool escapeToSelection();
    /// Whether a mouse (key) event is being handled in that mode.
    bool mouseInMode(int mode) const;
    bool keyInMode(int mode) const;
    bool plainLeftPressInMode(int mode) const;
    QPointF pointerPos() const;
    Qt::KeyboardModifiers mouseModifiers() const;
    /// Adds a created item to the scene and registers it.
    void addCreatedItem(QGraphicsItem *graphicsItem, DiagramItem *item);

    /// The press of the two-click tools that join two registered items (link,
    /// arrow link, place, relay station): the first left click picks the
    /// first end and starts the rubber band, the second one creates the item
    /// to the last candidate under the pointer, a middle click cancels.
    void pressTwoClickLink(int mode, const LinkFactory &create);
    /// Stretches the rubber band and highlights the candidate second end.
    void moveTwoClickLink(int mode);
    /// Drops the rubber band, the pick and the candidate highlight.
    void cancelTwoClickLink();
    /// The items under the pointer but the rubber band, topmost first, and
    /// whether the band is under it too.
    QList<QGraphicsItem *> candidatesUnderPointer(const QGraphicsItem *band, bool &onBand);
    /// Selects what lies inside the area as setSelectionArea does after a
    /// cleared selection, with one selectionChanged for the whole change.
    void selectWithin(const QPainterPath &area);

    DiagramScene *_scene = nullptr;
    QGraphicsSceneMouseEvent *_mouseEvent = nullptr;
    QKeyEvent *_keyEvent = nullptr;
    int _button = 0;
    QGraphicsItem *_pickedItem = nullptr;
    DiagramItem *_pickedDiagramItem = nullptr;
    QGraphicsItem *_hoveredItem = nullptr;
    QPen _drawPen;
    QPen _itemPen;
    int _cycleIndex = 0;
    /// The last pointer position that the move, scale and rotate tools saw.
    /// Not Qt's previous position: the pointer comes back to the canvas from
    /// the menu or tool bar that chose the tool, far from where it left.
    std::optional<QPointF> _pointerReference;
    /// The link tools' search of the items under the pointer, built with the
    /// rubber band and dropped with it.
    SceneItemGrid _hoverGrid;
    GraphMG *_graphMG = nullptr;
    GraphMGCapacity *_graphMGCapacity = nullptr;
    GraphSDF *_graphSDF = nullptr;
    GraphSDFCapacity *_graphSDFCapacity = nullptr;
    GraphUniformSDF *_graphUniformSDF = nullptr;
    GraphUniformSDFCapacity *_graphUniformSDFCapacity = nullptr;
    GraphLID *_graphLID = nullptr;
    GraphKMEG *_graphKMEG = nullptr;
    UnboundModelObjects _unboundModelObjects;

private:
    void dispatch(const Handler (&handlers)[modeCount]);

    bool bothPicked() const;
    /// Neither a child (ports, group members) nor a link: those follow others.
    bool isMovable(QGraphicsItem *item) const;
    /// The picked item, or else the selection, as far as they may move.
    std::vector<QGraphicsItem *> moveTargets() const;
    void deleteSelectedTopLevelItems();
    /// The place or relay station whose part (a mark, the box, a stroke)
    /// the item is; otherwise the item itself.
    DiagramItem &arcOwning(DiagramItem &item) const;
    /// The press of the move, scale and rotate tools.
    void pressTransformTool(int mode);
    /// How far the pointer went since the last mouse event of the move,
    /// scale or rotate tool, whose position becomes the new reference; none
    /// for the first event after the mode was entered.
    std::optional<QPointF> pointerStep();

    void startTempRect();
    void stretchTempLine(int mode);
    void startSegment();
    bool segmentsInProgress() const;
    void abandonSegments();
    /// The press of the multi-line, polygon, Bezier and triangle tools: left
    /// adds a segment, right abandons, middle finishes the shape.
    void pressSegmentTool(int mode, bool anyModifiers, void (DiagramSceneMyMode::*finish)());
    void finishMultiLine();
    void finishPolygon();
    void finishTriangle();
    void finishBezierCurve();
    /// Places a picture item that has just asked for its file, or drops it.
    template <typename Picture>
    void placePicture(Picture *picture);

    void highlightCandidate(QGraphicsItem *candidate);
    template <typename Graph>
    void replaceGraphs(Graph *&member, Graph *graph, int kind);
};

#endif
