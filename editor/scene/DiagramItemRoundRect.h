#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMITEMROUNDRECT_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMITEMROUNDRECT_H

#include "scene/DiagramItemPath.h"

#include "ui_diagramItemRoundRectDialog.h"

/// A rectangle with rounded corners: a path item whose painter path is always
/// rebuilt (updatePath) from a rectangle and two roundness values, in percent
/// as Qt's relative rounded rectangle takes them (0 square, 100 roundest).
/// Its properties dialog adds the fill brush and a "Rectangle" group with the
/// position, the size and both roundness values.
class DiagramItemRoundRect : public DiagramItemPath {
    Q_OBJECT

public:
    /// Without a path until the rectangle and roundness are set and
    /// updatePath runs, as project loading does.
    explicit DiagramItemRoundRect(QGraphicsItem *parent = nullptr);
    DiagramItemRoundRect(const QRectF &rect, qreal xArc, qreal yArc, QGraphicsItem *parent = nullptr);
    DiagramItemRoundRect(qreal x, qreal y, qreal w, qreal h, qreal xArc, qreal yArc,
                         QGraphicsItem *parent = nullptr);
    ~DiagramItemRoundRect() override;

    void connectDialog() override;
    void penToDialog() override;
    void dialogToPen() override;
    void penBrushToDialog() override;
    void dialogToPenBrush() override;
    /// A copy with the same rectangle, roundness, pen, fill brush and icon at
    /// position (0, 0), without links, in no scene and not registered.
    DiagramItem *clone(DiagramItemGroup *group) override;
    void showDialog() override;

    virtual void fillToDialog();
    virtual void dialogToFill();
    virtual void setRect(const QRectF &rect);
    virtual void setXArc(qreal xArc);
    virtual void setYArc(qreal yArc);
    virtual void setArcs(qreal xArc, qreal yArc);
    virtual QRectF rect() const;
    virtual qreal xArc() const;
    virtual qreal yArc() const;
    /// The painter path and the tooltip from the rectangle and the roundness;
    /// the roundness values are truncated to whole percents.
    virtual void updatePath();
    virtual void rectToDialog();
    virtual void dialogToRect();

    /// The form of the open properties dialog (in place of the path item's).
    Ui_diagramItemRoundRectDialog _ui{};
    ColorChoice _fillColor;
    /// The rectangle in item coordinates and the two roundness values.
    QRectF _rect;
    qreal _x_arc = 0.0;
    qreal _y_arc = 0.0;

public slots:
    void showBrushColorDialog() override;
    void showPenColorDialog() override;
    virtual void showFillColorDialog();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QString tooltipText(const QRectF &rect) const override;

private:
    void setUp();
};

#endif
