/*
 * Compares the grid's answers with those of QGraphicsScene, for points and for areas, including
 * the order of the items. One grid is kept while the scene changes and is never told of a change,
 * so it has to notice moved, deleted and added items by itself. The scene runs without an index,
 * because the grid declines one with a BSP tree.
 */
#include "scene/SceneItemGrid.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QPainterPath>

#include <gtest/gtest.h>

namespace {

/// Qt's own walk is the oracle: every point of a raster over the drawing,
/// and areas around each item.
void expectSameAsTheScene(SceneItemGrid &grid, const QGraphicsScene &scene, const QGraphicsItem *leftOut)
{
    // Filters without reordering, so comparing the lists also compares the stacking order.
    auto without = [leftOut](const QList<QGraphicsItem *> &items) {
        QList<QGraphicsItem *> kept;
        for (QGraphicsItem *item : items) {
            if (item != leftOut)
                kept.append(item);
        }
        return kept;
    };
    // The raster starts 30 outside the origin, so points beyond the drawing, with nothing under
    // them, are compared too.
    for (qreal x = -30; x <= 330; x += 7) {
        for (qreal y = -30; y <= 130; y += 7) {
            const QPointF point(x, y);
            ASSERT_EQ(grid.itemsAt(scene, point, leftOut), without(scene.items(point))) << "at " << x << ", " << y;
        }
    }
    for (const QGraphicsItem *item : scene.items()) {
        // Margin 0 tests an area that just meets the item's bounds, while 30 is wide enough to
        // take in small neighbours.
        for (qreal margin : {0.0, 1.0, 30.0}) {
            QPainterPath area;
            area.addRect(item->sceneBoundingRect().adjusted(-margin, -margin, margin, margin));
            ASSERT_EQ(grid.itemsWithin(scene, area, leftOut),
                      without(scene.items(area, Qt::ContainsItemBoundingRect)))
                << "around " << area.boundingRect().x() << ", " << area.boundingRect().y() << " by " << margin;
        }
    }
}

TEST(SceneItemGrid, ListsTheItemsUnderAPointAsTheSceneDoesAfterItemsComeAndGo)
{
    QGraphicsScene scene;
    scene.setItemIndexMethod(QGraphicsScene::NoIndex);
    ASSERT_TRUE(SceneItemGrid::suits(scene));
    QGraphicsRectItem *box = scene.addRect(0, 0, 100, 40);
    QGraphicsRectItem *overlapping = scene.addRect(50, 20, 100, 40);
    // With explicit Z values the stacking order differs from the order of insertion.
    scene.addEllipse(80, 0, 60, 60)->setZValue(2);
    scene.addRect(-20, -20, 60, 60)->setZValue(-1);
    QGraphicsRectItem *turned = scene.addRect(0, 0, 80, 10);
    turned->setPos(200, 0);
    // Once turned, its bounding rectangle has corners that the shape does not cover, so bounds
    // alone cannot decide a hit.
    turned->setRotation(30);
    scene.addRect(10, 10, 20, 20)->hide();
    // A line of no length: its bounds come from the pen alone, if at all.
    scene.addLine(QLineF(120, 90, 120, 90));
    // The child spans y 35 to 45 and so reaches below its parent, which ends at 40.
    new QGraphicsRectItem(20, 35, 10, 10, box);
    auto *behind = new QGraphicsRectItem(40, 50, 30, 30, overlapping);
    behind->setFlag(QGraphicsItem::ItemStacksBehindParent);
    scene.addLine(QLineF(0, 100, 300, 0), QPen(Qt::black, 12));
    // The rubber band: left out wherever it goes.
    QGraphicsLineItem *band = scene.addLine(QLineF(10, 10, 10, 10));

    SceneItemGrid grid;
    expectSameAsTheScene(grid, scene, band);
    // The grid has already answered for this scene, so places remembered from before the move
    // would show.
    band->setLine(QLineF(10, 10, 250, 90));
    expectSameAsTheScene(grid, scene, band);

    // Takes its child with it, so two items vanish at once.
    delete overlapping;
    scene.addRect(60, 30, 200, 50)->setZValue(1);
    expectSameAsTheScene(grid, scene, band);

    scene.setItemIndexMethod(QGraphicsScene::BspTreeIndex);
    EXPECT_FALSE(SceneItemGrid::suits(scene));
}

} // namespace
