#ifndef VAXLOR_EDITOR_ITEMS_DIAGRAMITEMRELAYSTATION_H
#define VAXLOR_EDITOR_ITEMS_DIAGRAMITEMRELAYSTATION_H

#include "items/ArcItemParts.h"
#include "items/DiagramItemVaxlorSimu.h"
#include "scene/DiagramLink.h"

#include "ui_diagramItemRelayStationDialog.h"

class DiagramItemEllipse;
class DiagramItemRect;
class DiagramSceneMyMode;
class RelayStation;

/// A relay station of a latency-insensitive design (graph kind 7): a link
/// from an output port of a node to an input port of another, with a 60 x 40
/// station box at its middle holding two token marks and an arrow head at
/// the target's port.
///
/// Drawn between two ports in an LID scene, it creates the library
/// RelayStation, stores it in the source shell node's outputs and the target
/// shell node's inputs at the ports' indexes, and appends it to the LID
/// graph's arcs. It owns that object. It never takes a port slot that
/// another relay station holds: then it stays a drawing and says so.
///
/// The strokes of its arrow head, with their lengths and angles, and the
/// registration of its parts come from ArcItemParts.
class DiagramItemRelayStation : public DiagramLink, public DiagramItemVaxlorSimu, public ArcItemParts {
    Q_OBJECT

public:
    /// An unbound relay station for loaders and type tests.
    DiagramItemRelayStation();
    /// Lays it out between the ends and, with an LID scene, binds it.
    DiagramItemRelayStation(DiagramItem *from, DiagramItem *to, DiagramScene *scene,
                            QGraphicsItem *parent = nullptr);
    /// Unregisters its parts, unwires its relay station from both end nodes,
    /// takes it out of the graphs' arcs (unless closing: GraphMembership::leave)
    /// and deletes it.
    ~DiagramItemRelayStation() override;

    void connectDialog() override;
    void penToDialog() override;
    void dialogToPen() override;
    void penBrushToDialog() override;
    void dialogToPenBrush() override;
    /// A relay station between the same ends, in the same scene, with its
    /// parts registered there, bound to no library object: its ports are taken.
    DiagramItem *clone(DiagramItemGroup *group) override;
    void showDialog() override;
    void updateNodes() override;

    virtual void setFrom(DiagramItem *item);
    virtual void setTo(DiagramItem *item);
    /// Builds the tooltip, icon, line, box, marks and arrow head from the ends.
    virtual void createShape();
    /// Magenta line while highlighted, black otherwise.
    void highlight(bool on) override;
    // The setters of the box and marks store the pointer only.
    virtual void setHalfCircle(DiagramItemEllipse *mark);
    virtual DiagramItemEllipse *halfCircle() const;
    virtual void setFullCircle(DiagramItemEllipse *mark);
    virtual DiagramItemEllipse *fullCircle() const;
    virtual void setRectangle(DiagramItemRect *box);
    virtual DiagramItemRect *rectangle() const;
    /// Stores the pointer; one held before is not deleted.
    virtual void setRelayStation(RelayStation *station);
    virtual RelayStation *relayStation() const;

    /// Colours the marks: 5 white/white, 7 green/white, 8 green/red, 9
    /// red/red, anything else white/white.
    void setStatus(int code) override;
    /// Re-lays the line, box, marks and strokes for the ends' places.
    virtual void helperUpdate();
    /// Forgets the relay station without deleting it.
    virtual void clearRelayStation();

    /// In an LID scene: creates, wires and lists the relay station.
    virtual void findAndUpdateVaxlorSimu();
    /// Stores the relay station in the end shell nodes at the ports' indexes.
    virtual void helperFromToVaxlorSimu();
    virtual void dialogFromVaxlorSimu();
    virtual void dialogToVaxlorSimu();
    /// Nulls every entry of the relay station in the nodes of both end items.
    virtual void detachVaxlorSimu();
    /// The relay station out of the graphs' arcs and the end nodes' ports.
    void leaveGraphs() override;
    /// Back into the LID graph that it left, at its ports' indexes, once the
    /// station and both its end nodes are drawn; a port slot that another
    /// relay station took meanwhile keeps it out, as when it was drawn.
    void joinGraphs() override;

    /// The form of the open properties dialog; its widgets exist only while
    /// the dialog runs.
    Ui_diagramItemRelayStationDialog _uiRelayStation{};

public slots:
    void showBrushColorDialog() override;
    void showPenColorDialog() override;

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    QString tooltipText(const QRectF &rect) const override;

private:
    DiagramSceneMyMode *modeObject() const;
    /// The relay station when the scene is an LID one; null otherwise.
    RelayStation *lidRelayStation() const;
    bool portTaken() const;
    void wireSide(bool source);
    /// Fills the two marks as the status code says.
    void paintMarks(int code);
    void paintMarksForTokens(unsigned int tokens);
    void warn(const QString &text) const;

    DiagramItemEllipse *_halfCircle = nullptr;
    DiagramItemEllipse *_fullCircle = nullptr;
    DiagramItemRect *_rectangle = nullptr;
    RelayStation *_relayStation = nullptr;
};

#endif
