#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMLINKARROW_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMLINKARROW_H

#include "scene/DiagramLink.h"

#include "ui_diagramItemLinkArrowDialog.h"

#include <array>

/// A link with an arrow head at each end. Each head is two strokes (line
/// items, children of the link) that start at the centre of the end item,
/// run along the link for their own length and are turned about that centre
/// by their own angle (degrees). Every move of an end or of the link lays the
/// line and the strokes out again from the stored lengths and angles.
///
/// Every operation on a stroke skips a stroke that is missing.
class DiagramLinkArrow : public DiagramLink {
    Q_OBJECT

public:
    /// A bare link for project loading and type tests: no ends, no strokes.
    DiagramLinkArrow();
    /// A complete arrow link: red strokes of width 5, 35 long, turned by
    /// 15 and -15 degrees at each end.
    DiagramLinkArrow(DiagramItem *from, DiagramItem *to, DiagramScene *scene, QGraphicsItem *parent = nullptr);
    ~DiagramLinkArrow() override;

    void connectDialog() override;
    void penToDialog() override;
    void dialogToPen() override;
    void penBrushToDialog() override;
    void dialogToPenBrush() override;
    /// A new arrow link between the same ends with the default strokes and
    /// this link's pen and icon. With a scene, its strokes are registered
    /// there; the caller adds and registers the link itself.
    DiagramItem *clone(DiagramItemGroup *group) override;
    void showDialog() override;
    /// The form has no coordinates: nothing to move.
    void geometryToDialog() override;
    void dialogToGeometry() override;
    /// Lays out the line and the strokes, then the links that end on this link.
    void updateNodes() override;

    DiagramItemLine *fromArrowUP() const { return _fromArrowUP; }
    DiagramItemLine *fromArrowDOWN() const { return _fromArrowDOWN; }
    DiagramItemLine *toArrowUP() const { return _toArrowUP; }
    DiagramItemLine *toArrowDOWN() const { return _toArrowDOWN; }
    /// Each takes the stroke as a child of the link; a null stroke is ignored.
    void setFromArrowUP(DiagramItemLine *stroke);
    void setFromArrowDOWN(DiagramItemLine *stroke);
    void setToArrowUP(DiagramItemLine *stroke);
    void setToArrowDOWN(DiagramItemLine *stroke);

    /// Angles and lengths take effect at the next layout.
    double angleFromArrowUP() const { return _angleFromArrowUP; }
    double angleFromArrowDOWN() const { return _angleFromArrowDOWN; }
    double angleToArrowUP() const { return _angleToArrowUP; }
    double angleToArrowDOWN() const { return _angleToArrowDOWN; }
    void setAngleFromArrowUP(double angle) { _angleFromArrowUP = angle; }
    void setAngleFromArrowDOWN(double angle) { _angleFromArrowDOWN = angle; }
    void setAngleToArrowUP(double angle) { _angleToArrowUP = angle; }
    void setAngleToArrowDOWN(double angle) { _angleToArrowDOWN = angle; }
    double lengthFromArrowUP() const { return _lengthFromArrowUP; }
    double lengthFromArrowDOWN() const { return _lengthFromArrowDOWN; }
    double lengthToArrowUP() const { return _lengthToArrowUP; }
    double lengthToArrowDOWN() const { return _lengthToArrowDOWN; }
    void setLengthFromArrowUP(double length) { _lengthFromArrowUP = length; }
    void setLengthFromArrowDOWN(double length) { _lengthFromArrowDOWN = length; }
    void setLengthToArrowUP(double length) { _lengthToArrowUP = length; }
    void setLengthToArrowDOWN(double length) { _lengthToArrowDOWN = length; }

    void hideFromArrow();
    void hideToArrow();
    void showFromArrow();
    void showToArrow();

    virtual void anglesToDialog();
    virtual void dialogToAngles();
    virtual void lengthsToDialog();
    virtual void dialogToLengths();
    /// Lays the line between the centres of the ends and each stroke from its
    /// end's centre; with an end missing, only writes its debug line.
    virtual void helperUpdate();

    /// The debug line written when the link cannot be laid for a missing end.
    static const char *const missingEndMessage;

    /// The form of the open properties dialog; its widgets exist only while
    /// showDialog runs.
    Ui_diagramItemLinkArrowDialog _ui{};

public slots:
    void showBrushColorDialog() override;
    void showPenColorDialog() override;
    /// The properties dialog of one stroke.
    void showDialogFromArrowUP();
    void showDialogFromArrowDOWN();
    void showDialogToArrowUP();
    void showDialogToArrowDOWN();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    QString tooltipText(const QRectF &rect) const override;

    DiagramItemLine *_fromArrowUP = nullptr;
    DiagramItemLine *_fromArrowDOWN = nullptr;
    DiagramItemLine *_toArrowUP = nullptr;
    DiagramItemLine *_toArrowDOWN = nullptr;
    double _lengthFromArrowUP = defaultLength;
    double _lengthFromArrowDOWN = defaultLength;
    double _lengthToArrowUP = defaultLength;
    double _lengthToArrowDOWN = defaultLength;
    double _angleFromArrowUP = defaultAngle;
    double _angleFromArrowDOWN = -defaultAngle;
    double _angleToArrowUP = defaultAngle;
    double _angleToArrowDOWN = -defaultAngle;

private:
    static constexpr double defaultLength = 35.0;
    static constexpr double defaultAngle = 15.0;

    /// One stroke's members, so that layout and transfers walk all four alike.
    struct Stroke {
        DiagramItemLine *DiagramLinkArrow::*line;
        double DiagramLinkArrow::*length;
        double DiagramLinkArrow::*angle;
        bool atFrom;
        QLineEdit *Ui_diagramItemLinkArrowDialog::*lengthField;
        QLineEdit *Ui_diagramItemLinkArrowDialog::*angleField;
    };
    /// From-up, from-down, to-up, to-down.
    static const std::array<Stroke, 4> strokes;

    void setStroke(DiagramItemLine *DiagramLinkArrow::*member, DiagramItemLine *stroke);
    void setVisibleAt(bool atFrom, bool visible);
    void showStrokeDialog(DiagramItemLine *stroke);
};

#endif
