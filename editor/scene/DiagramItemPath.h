#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMITEMPATH_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMITEMPATH_H

#include "scene/DiagramItem.h"
#include "scene/DiagramItemShape.h"
#include "scene/ShapeDialogTransfer.h"

#include "ui_diagramItemPathDialog.h"

#include <QGraphicsPathItem>
#include <QObject>

#include <optional>

/// A free-form shape of the canvas: a painter path with an outline pen and a
/// fill brush. The Bezier-curve tool draws it; it is also the base of the
/// rounded rectangle and of the select and merge nodes, which keep its
/// sceneRect and detachItem and replace the rest.
///
/// Its properties dialog edits the pen and the brush of the pen only: neither
/// the path nor the fill brush has a field there.
class DiagramItemPath : public QObject, public QGraphicsPathItem, public DiagramItem, public DiagramItemShape {
    Q_OBJECT

public:
    explicit DiagramItemPath(QGraphicsItem *parent = nullptr);
    explicit DiagramItemPath(const QPainterPath &path, QGraphicsItem *parent = nullptr);
    ~DiagramItemPath() override;

    void connectDialog() override;
    void penToDialog() override;
    void dialogToPen() override;
    void penBrushToDialog() override;
    void dialogToPenBrush() override;
    /// The drawn rectangle by the scene images of its two corners.
    QRectF sceneRect() const override;
    QRectF localRect() const override;
    /// The rectangle of the pick area (shape), which holds the drawn one.
    QRectF boundingRect() const override;
    /// The path stroked as drawn, widened to the pick area's minimum width,
    /// with its inside when it is filled or closed: an open curve is picked
    /// on its stroke only, not on the chord between its ends.
    QPainterPath shape() const override;
    /// The rectangle that the pen draws in, as Qt bounds a path item: what
    /// sceneRect and the tooltips give, without the pick margin.
    QRectF drawnRect() const;
    void detachItem(DiagramItem *item) override;
    /// A copy with the same path, fill brush, pen and icon at position (0, 0),
    /// without links, in no scene and not registered.
    DiagramItem *clone(DiagramItemGroup *group) override;
    void showDialog() override;
    /// The path has no field of its own in the form: nothing to show.
    virtual void geometryToDialog();
    /// Only refreshes the tooltip.
    virtual void dialogToGeometry();

    /// The form of the open properties dialog; its widgets exist only while
    /// showDialog runs.
    Ui_diagramItemPathDialog _ui{};
    ColorChoice _brushColor;
    ColorChoice _penColor;

public slots:
    virtual void showBrushColorDialog();
    virtual void showPenColorDialog();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    /// Links follow a move, and the tooltip shows the new scene rectangle.
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    /// The tooltip from a rectangle, with this class's kind word.
    virtual QString tooltipText(const QRectF &rect) const;

private:
    void setUp();

    struct StrokedBounds {
        QPainterPath path;
        QPen pen;
        QRectF drawn;
        QRectF picked;
        /// Stroked only when picking asks for it, for the fill it was made with.
        std::optional<QPainterPath> pickArea;
        Qt::BrushStyle pickedFill = Qt::NoBrush;
    };
    /// The bounds of the current path and pen, kept because a scene without
    /// index asks for them on every pointer query.
    StrokedBounds &strokedBounds() const;

    mutable std::optional<StrokedBounds> _strokedBounds;
};

#endif
