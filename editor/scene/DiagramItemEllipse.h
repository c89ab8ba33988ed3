#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMITEMELLIPSE_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMITEMELLIPSE_H

#include "scene/DiagramItem.h"
#include "scene/DiagramItemShape.h"
#include "scene/ShapeDialogTransfer.h"

#include "ui_diagramItemEllipseDialog.h"

#include <QGraphicsEllipseItem>
#include <QObject>

/// An ellipse, circle or pie segment of the canvas, also the token marks of
/// places and relay stations. Its properties dialog edits the pen, the brush
/// of the pen, the fill brush, the rectangle (top-left corner in scene
/// coordinates, size) and the start and span angles, which stay in Qt's
/// sixteenths of a degree everywhere.
class DiagramItemEllipse : public QObject, public QGraphicsEllipseItem, public DiagramItem, public DiagramItemShape {
    Q_OBJECT

public:
    explicit DiagramItemEllipse(QGraphicsItem *parent = nullptr);
    explicit DiagramItemEllipse(const QRectF &rect, QGraphicsItem *parent = nullptr);
    DiagramItemEllipse(qreal x, qreal y, qreal w, qreal h, QGraphicsItem *parent = nullptr);
    ~DiagramItemEllipse() override;

    void connectDialog() override;
    void penToDialog() override;
    void dialogToPen() override;
    void penBrushToDialog() override;
    void dialogToPenBrush() override;
    virtual void fillToDialog();
    virtual void dialogToFill();
    /// The ellipse rectangle by the scene images of its two corners.
    QRectF sceneRect() const override;
    QRectF localRect() const override;
    void detachItem(DiagramItem *item) override;
    /// A copy with the same rectangle, pen, brush, angles and icon at position
    /// (0, 0), without links, in no scene and not registered.
    DiagramItem *clone(DiagramItemGroup *group) override;
    void showDialog() override;
    virtual void geometryToDialog();
    virtual void dialogToGeometry();

    /// The form of the open properties dialog; its widgets exist only while
    /// showDialog runs.
    Ui_diagramItemEllipseDialog _ui{};
    ColorChoice _brushColor;
    ColorChoice _penColor;
    ColorChoice _fillColor;

public slots:
    virtual void showBrushColorDialog();
    virtual void showPenColorDialog();
    virtual void showFillColorDialog();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    /// Links follow a move; the tooltip keeps the rectangle it was written
    /// from until the dialog is accepted.
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    virtual QString tooltipText(const QRectF &rect) const;

private:
    void setUp();
};

#endif
