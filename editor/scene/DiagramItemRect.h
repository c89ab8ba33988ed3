#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMITEMRECT_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMITEMRECT_H

#include "scene/DiagramItem.h"
#include "scene/DiagramItemShape.h"
#include "scene/ShapeDialogTransfer.h"

#include <QGraphicsRectItem>
#include <QObject>

class Ui_diagramItemRectDialog;

/// The axis-aligned rectangle of the drawing, also the port rectangles of the
/// dataflow nodes, the box of a relay station and the base of the computation
/// node. Its properties dialog edits the pen, the brush of the pen, the fill
/// brush and the geometry (top-left corner in scene coordinates, size).
class DiagramItemRect : public QObject, public QGraphicsRectItem, public DiagramItem, public DiagramItemShape {
    Q_OBJECT

public:
    explicit DiagramItemRect(QGraphicsItem *parent = nullptr);
    DiagramItemRect(const QRectF &rect, QGraphicsItem *parent = nullptr);
    DiagramItemRect(qreal x, qreal y, qreal w, qreal h, QGraphicsItem *parent = nullptr);
    ~DiagramItemRect() override;

    void connectDialog() override;
    void penToDialog() override;
    void dialogToPen() override;
    void penBrushToDialog() override;
    void dialogToPenBrush() override;
    virtual void fillToDialog();
    virtual void dialogToFill();
    QRectF sceneRect() const override;
    QRectF localRect() const override;
    void detachItem(DiagramItem *item) override;
    /// A copy with the same rectangle, pen, brush and icon whose links are
    /// re-created as plain links to the same other ends, each added to the
    /// copied link's scene and registry.
    DiagramItem *clone(DiagramItemGroup *group) override;
    void itemChangeHook(QGraphicsItem::GraphicsItemChange change, const QVariant &value) override;
    void showDialog() override;
    virtual void geometryToDialog();
    virtual void dialogToGeometry();

    /// The form of the open properties dialog; null at any other time.
    Ui_diagramItemRectDialog *_ui = nullptr;
    ColorChoice _brushColor;
    ColorChoice _penColor;
    ColorChoice _fillColor;

public slots:
    virtual void showBrushColorDialog();
    virtual void showPenColorDialog();
    virtual void showFillColorDialog();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    /// The tooltip from a rectangle, with this class's kind word.
    virtual QString tooltipText(const QRectF &rect) const;

private:
    void setUp();
};

#endif
