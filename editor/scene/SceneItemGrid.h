#ifndef VAXLOR_EDITOR_SCENE_SCENEITEMGRID_H
#define VAXLOR_EDITOR_SCENE_SCENEITEMGRID_H

#include <QList>
#include <QPointF>
#include <QRectF>

#include <cstddef>
#include <vector>

class QGraphicsItem;
class QGraphicsScene;
class QPainterPath;

/// The items under a point or inside an area of a scene without index, found
/// through a grid of their scene rectangles instead of a walk over every item.
///
/// The link tools ask for them on every pointer move. The grid is built from
/// the scene's item list and built again as soon as that list is another one
/// (Qt's list is shared with the copy kept here until an item comes or goes),
/// so no freed item is ever touched. It does not see items that move or
/// restack meanwhile: it is meant to live while nothing but the pointer
/// moves, and is dropped after that.
class SceneItemGrid {
public:
    /// The items under the point, topmost first, as QGraphicsScene::items(point)
    /// lists them, without the item left out (which may move freely).
    QList<QGraphicsItem *> itemsAt(const QGraphicsScene &scene, const QPointF &point,
                                   const QGraphicsItem *leftOut);
    /// The items whose bounding rectangles lie inside the area, topmost
    /// first, as QGraphicsScene::items(area, Qt::ContainsItemBoundingRect)
    /// lists them, without the item left out.
    QList<QGraphicsItem *> itemsWithin(const QGraphicsScene &scene, const QPainterPath &area,
                                       const QGraphicsItem *leftOut);
    /// Builds the grid unless it still stands for the scene's items.
    void prepare(const QGraphicsScene &scene, const QGraphicsItem *leftOut);
    void clear();

    /// Whether the scene's items may be looked up here: only a scene without
    /// index shares its item list.
    static bool suits(const QGraphicsScene &scene);
    /// The test of QGraphicsScene::items(point) for one item: shown, not fully
    /// transparent, its scene bounding rectangle touching the unit square at
    /// the point, and its shape holding the point.
    static bool isUnder(const QGraphicsItem &item, const QPointF &point);

private:
    /// Cells from (left, top) to (right, bottom), both included.
    struct CellRange {
        long long left;
        long long top;
        long long right;
        long long bottom;
    };

    void build(const QGraphicsScene &scene, const QGraphicsItem *leftOut);
    bool isCurrent(const QGraphicsScene &scene, const QGraphicsItem *leftOut) const;
    /// The cells a rectangle touches, clamped to the grid.
    CellRange cellsOf(const QRectF &rect) const;
    /// The indexed items of the cells and the large ones that pass the test,
    /// topmost first, each once.
    template <typename Test>
    QList<QGraphicsItem *> collect(const CellRange &cells, Test passes) const;

    QList<QGraphicsItem *> _builtFrom;
    const QGraphicsItem *_leftOut = nullptr;
    /// The indexed items in stacking order, topmost first: the cells hold
    /// positions in this list.
    std::vector<QGraphicsItem *> _items;
    std::vector<std::vector<std::size_t>> _cells;
    /// Items too large to be copied into their cells: tried every time.
    std::vector<std::size_t> _large;
    QRectF _area;
    qreal _cellSize = 1;
    long long _columns = 0;
    long long _rows = 0;
};

#endif
