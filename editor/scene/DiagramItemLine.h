#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMITEMLINE_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMITEMLINE_H

#include "scene/DiagramItem.h"
#include "scene/DiagramItemShape.h"
#include "scene/ShapeDialogTransfer.h"

#include "ui_diagramItemLineDialog.h"

#include <QGraphicsLineItem>
#include <QObject>
#include <QPainterPath>

#include <optional>

/// A straight line of the canvas, also the stroke of arrow heads and the base
/// of every link. Its properties dialog edits the pen, the brush of the pen
/// and the two end points (in item coordinates).
class DiagramItemLine : public QObject, public QGraphicsLineItem, public DiagramItem, public DiagramItemShape {
    Q_OBJECT

public:
    explicit DiagramItemLine(QGraphicsItem *parent = nullptr);
    DiagramItemLine(const QLineF &line, QGraphicsItem *parent = nullptr);
    DiagramItemLine(qreal x1, qreal y1, qreal x2, qreal y2, QGraphicsItem *parent = nullptr);
    ~DiagramItemLine() override;

    void connectDialog() override;
    void penToDialog() override;
    void dialogToPen() override;
    void penBrushToDialog() override;
    void dialogToPenBrush() override;
    /// The drawn rectangle by the scene images of its corners.
    QRectF sceneRect() const override;
    QRectF localRect() const override;
    /// The rectangle of the pick area (shape), which holds the drawn one.
    QRectF boundingRect() const override;
    /// The line stroked as drawn, widened to the pick area's minimum width.
    QPainterPath shape() const override;
    /// The rectangle that the pen draws in, as Qt bounds a line item: what
    /// sceneRect and the tooltips give, without the pick margin.
    QRectF drawnRect() const;
    void detachItem(DiagramItem *item) override;
    DiagramItem *clone(DiagramItemGroup *group) override;
    void showDialog() override;
    virtual void geometryToDialog();
    virtual void dialogToGeometry();

    /// The form of the open properties dialog; its widgets exist only while
    /// showDialog runs.
    Ui_diagramItemLineDialog _ui{};
    ColorChoice _brushColor;
    ColorChoice _penColor;

public slots:
    virtual void showBrushColorDialog();
    virtual void showPenColorDialog();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    /// The tooltip from a rectangle, with this class's kind word.
    virtual QString tooltipText(const QRectF &rect) const;

private:
    void setUp();

    struct StrokedBounds {
        QLineF line;
        QPen pen;
        QRectF drawn;
        QRectF picked;
        /// Stroked only when picking asks for it, not on every move.
        std::optional<QPainterPath> pickArea;
    };
    /// The bounds of the current line and pen.
    StrokedBounds &strokedBounds() const;

    mutable std::optional<StrokedBounds> _strokedBounds;
};

#endif
