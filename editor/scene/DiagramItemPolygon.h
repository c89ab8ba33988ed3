#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMITEMPOLYGON_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMITEMPOLYGON_H

#include "scene/DiagramItem.h"
#include "scene/DiagramItemShape.h"
#include "scene/ShapeDialogTransfer.h"

#include "ui_diagramItemPolygonDialog.h"

#include <QGraphicsPolygonItem>
#include <QObject>

/// A filled polygon of the canvas, made by the polygon and triangle tools.
/// Its properties dialog edits the pen, the brush of the pen, the fill brush
/// and the fill rule; the points are not editable there.
class DiagramItemPolygon : public QObject, public QGraphicsPolygonItem, public DiagramItem, public DiagramItemShape {
    Q_OBJECT

public:
    explicit DiagramItemPolygon(const QPolygonF &polygon, QGraphicsItem *parent = nullptr);
    explicit DiagramItemPolygon(QGraphicsItem *parent = nullptr);
    ~DiagramItemPolygon() override;

    void connectDialog() override;
    void penToDialog() override;
    void dialogToPen() override;
    void penBrushToDialog() override;
    void dialogToPenBrush() override;
    virtual void fillToDialog();
    virtual void dialogToFill();
    /// The bounding rectangle by the scene images of its two corners.
    QRectF sceneRect() const override;
    void detachItem(DiagramItem *item) override;
    /// A copy with the same points, fill rule, pen, fill brush and icon at
    /// position (0, 0), without links, in no scene and not registered.
    DiagramItem *clone(DiagramItemGroup *group) override;
    void showDialog() override;
    /// The fill rule into the "Fill Rule" list (0 odd-even, 1 winding).
    virtual void geometryToDialog();
    /// The fill rule back from the list, and the tooltip refreshed.
    virtual void dialogToGeometry();

    /// The form of the open properties dialog; its widgets exist only while
    /// showDialog runs.
    Ui_diagramItemPolygonDialog _ui{};
    ColorChoice _brushColor;
    ColorChoice _penColor;
    ColorChoice _fillColor;

public slots:
    virtual void showBrushColorDialog();
    virtual void showPenColorDialog();
    virtual void showFillColorDialog();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    /// Links follow a move, and the tooltip shows the new scene rectangle.
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    virtual QString tooltipText(const QRectF &rect) const;

private:
    void setUp();
};

#endif
