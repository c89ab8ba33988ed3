#ifndef VAXLOR_EDITOR_ITEMS_DIAGRAMITEMPLACE_H
#define VAXLOR_EDITOR_ITEMS_DIAGRAMITEMPLACE_H

#include "items/ArcItemParts.h"
#include "items/DiagramItemVaxlorSimu.h"
#include "scene/DiagramLink.h"

#include <QLineF>
#include <QString>

class DiagramItemEllipse;
class DiagramSceneMyMode;
class Place;
class PlaceCapacity;
class Ui_diagramItemPlaceDialog;

/// A place of the place-based graph kinds (MG, the SDF kinds, KMEG, and their
/// capacity variants): a link from an output port of a producer node to an
/// input port of a consumer node, with a token mark at its middle and an
/// arrow head at the consumer's port.
///
/// Drawn between two ports, it creates the library Place (PlaceCapacity with
/// capacity 1 in the capacity kinds), stores it in the producer's outputs and
/// the consumer's inputs at the index of the port that it joins, and appends
/// it to the graph's arcs. It owns that object. It never takes a port slot
/// that another arc holds: then it stays a drawing and says so.
///
/// The strokes of its arrow head, with their lengths and angles, and the
/// registration of its parts come from ArcItemParts.
class DiagramItemPlace : public DiagramLink, public DiagramItemVaxlorSimu, public ArcItemParts {
    Q_OBJECT
    // Project files restore the token mark, which has no setter of its own.
    friend struct ArchiveAccess;

public:
    /// An unbound place for loaders and type tests.
    DiagramItemPlace();
    /// Lays the place out between the ends and, with a scene, binds it.
    DiagramItemPlace(DiagramItem *from, DiagramItem *to, DiagramScene *scene, QGraphicsItem *parent = nullptr);
    /// Unregisters its marks, unwires its library place from both end nodes,
    /// takes it out of the graphs' arcs (unless closing: GraphMembership::leave)
    /// and deletes it.
    ~DiagramItemPlace() override;

    void connectDialog() override;
    void penToDialog() override;
    void dialogToPen() override;
    void penBrushToDialog() override;
    void dialogToPenBrush() override;
    /// A place between the same ends, in the same scene, with its marks
    /// registered there, bound to no library place: its ports are taken.
    DiagramItem *clone(DiagramItemGroup *group) override;
    void showDialog() override;
    /// Lays the place out again, then every link that ends on it.
    void updateNodes() override;

    virtual void setFrom(DiagramItem *item);
    virtual void setTo(DiagramItem *item);
    /// Builds the tooltip, icon, line, token mark and arrow head from the ends.
    virtual void createShape();
    /// Magenta line while highlighted, black otherwise.
    void highlight(bool on) override;
    /// Kept for loaders: the mark is made by createShape.
    virtual void setCircle(DiagramItemEllipse *circle);
    virtual DiagramItemEllipse *circle() const;
    // The setters neither delete the object held before nor touch a graph.
    virtual void setPlace(Place *place);
    virtual Place *place() const;
    virtual void setPlaceCapacity(PlaceCapacity *place);
    virtual PlaceCapacity *placeCapacity() const;

    /// Fills the token mark white (5), red (6), blue (8) or white.
    void setStatus(int code) override;
    /// Re-lays the line, the mark and the strokes for the ends' places.
    virtual void helperUpdate();
    /// Forgets both library places without deleting them.
    virtual void clearPlaces();

    /// Creates, wires and lists the library place of the scene's kind.
    virtual void findAndUpdateVaxlorSimu();
    /// Stores the library place in the end nodes at the ports' indexes.
    virtual void helperFromToVaxlorSimu();
    virtual void dialogFromVaxlorSimu();
    virtual void dialogToVaxlorSimu();
    /// Nulls every entry of the library place in the nodes of both end items.
    virtual void detachVaxlorSimu();
    /// The library places out of the graphs' arcs and the end nodes' ports.
    void leaveGraphs() override;
    /// Back into the graphs of the kinds that it left, at its ports' indexes,
    /// once the place and both its end nodes are drawn; a port slot that
    /// another arc took meanwhile keeps it out, as when it was drawn.
    void joinGraphs() override;

    /// The form of the open properties dialog; null at any other time.
    Ui_diagramItemPlaceDialog *_uiPlace = nullptr;

public slots:
    void showBrushColorDialog() override;
    void showPenColorDialog() override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    QString tooltipText(const QRectF &rect) const override;

private:
    /// The scene's mode object, or null.
    DiagramSceneMyMode *modeObject() const;
    int graphKind() const;
    /// The library place of the kind: the place with capacity in kinds 2, 4
    /// and 6, the plain place otherwise.
    Place *libraryPlace(int kind) const;
    /// Whether a slot that the place would take holds another arc.
    bool portTaken(int kind) const;
    void wireProducer(int kind);
    void wireConsumer(int kind);
    void appendToGraph(int kind);
    void paintMarkForTokens(unsigned int tokens);
    QWidget *warningParent() const;
    void warn(const QString &text) const;

    DiagramItemEllipse *_circle = nullptr;
    Place *_place = nullptr;
    PlaceCapacity *_placeCapacity = nullptr;
    /// The current tokens as the open dialog showed them: they are written
    /// back only when the user changed that text.
    QString _shownCurrentTokens;
};

#endif
