/*
 * Finds the items at a point or inside an area without testing the whole scene: the area the items
 * cover is divided into square cells, each listing the items that touch it, except very large
 * ones. A query first rebuilds the grid if the scene's item list or the left-out item changed,
 * then gathers candidates from its cells and runs the exact test on them. Items are known by their
 * position in one list in stacking order, so sorting positions restores that order.
 */
#include "scene/SceneItemGrid.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

/// An item covering more cells than this is tried every time instead.
constexpr long long largeCellCount = 256;

/// The scene bounding rectangle as Qt's item queries test it: a flat local
/// rectangle is widened by a hair first.
QRectF testedBounds(const QGraphicsItem &item)
{
    // A vertical line has zero width, and QRectF::intersects is false for such a rectangle, so
    // without the widening it could never be hit.
    QRectF bounds = item.boundingRect();
    if (bounds.width() == 0)
        bounds.adjust(-0.00001, 0, 0.00001, 0);
    if (bounds.height() == 0)
        bounds.adjust(0, -0.00001, 0, 0.00001);
    return item.sceneTransform().mapRect(bounds);
}

/// What Qt's queries skip before looking at any geometry: hidden items and
/// those it counts as fully transparent.
bool isShown(const QGraphicsItem &item)
{
    return item.isVisible() && item.effectiveOpacity() >= 0.001;
}

} // namespace

bool SceneItemGrid::suits(const QGraphicsScene &scene)
{
    return scene.itemIndexMethod() == QGraphicsScene::NoIndex;
}

bool SceneItemGrid::isUnder(const QGraphicsItem &item, const QPointF &point)
{
    return isShown(item) && testedBounds(item).intersects(QRectF(point, QSizeF(1, 1)))
           && item.contains(item.mapFromScene(point));
}

void SceneItemGrid::prepare(const QGraphicsScene &scene, const QGraphicsItem *leftOut)
{
    if (!isCurrent(scene, leftOut))
        build(scene, leftOut);
}

QList<QGraphicsItem *> SceneItemGrid::itemsAt(const QGraphicsScene &scene, const QPointF &point,
                                              const QGraphicsItem *leftOut)
{
    prepare(scene, leftOut);
    // The single cell of the point is enough although isUnder probes one unit right and down: an
    // item starting at 10.5 is filed from 9.5, so a point at 10 finds it.
    return collect(cellsOf(QRectF(point, QSizeF(0, 0))),
                   [&point](const QGraphicsItem &item) { return isUnder(item, point); });
}

QList<QGraphicsItem *> SceneItemGrid::itemsWithin(const QGraphicsScene &scene, const QPainterPath &area,
                                                  const QGraphicsItem *leftOut)
{
    prepare(scene, leftOut);
    return collect(cellsOf(area.boundingRect()), [&area](const QGraphicsItem &item) {
        return isShown(item) && area.contains(testedBounds(item));
    });
}

void SceneItemGrid::clear()
{
    _builtFrom.clear();
    _leftOut = nullptr;
    _items.clear();
    _cells.clear();
    _large.clear();
    _columns = 0;
    _rows = 0;
}

bool SceneItemGrid::isCurrent(const QGraphicsScene &scene, const QGraphicsItem *leftOut) const
{
    if (_cells.empty() || leftOut != _leftOut || !suits(scene))
        return false;
    const QList<QGraphicsItem *> now = scene.items();
    // The kept copy shares its storage with Qt's list until an item is added or removed, so the
    // same address means the same items. A moved or restacked item does not show here; clear() is
    // what forces a rebuild then.
    return now.constData() == _builtFrom.constData() && now.size() == _builtFrom.size();
}

void SceneItemGrid::build(const QGraphicsScene &scene, const QGraphicsItem *leftOut)
{
    clear();
    _builtFrom = scene.items();
    _leftOut = leftOut;
    // One walk of Qt's over the whole plane gives the stacking order of
    // everything a query can find.
    const qreal plane = 1e15;
    std::vector<QRectF> bounds;
    _area = QRectF();
    for (QGraphicsItem *item : scene.items(QRectF(-plane, -plane, 2 * plane, 2 * plane),
                                           Qt::IntersectsItemBoundingRect, Qt::DescendingOrder)) {
        if (item == leftOut)
            continue;
        _items.push_back(item);
        // A unit around: the exact test comes with each query.
        bounds.push_back(item->sceneBoundingRect().adjusted(-1, -1, 1, 1));
        _area |= bounds.back();
    }
    // About four items to a cell when they are spread evenly.
    const qreal count = static_cast<qreal>(std::max<std::size_t>(_items.size(), 1));
    // 100 items on 1000 by 1000 units give cells of 200, so 5 by 5 of them. Without items the area
    // is empty, and the minimum of 1 keeps the divisions below valid.
    _cellSize = std::max<qreal>(std::sqrt(_area.width() * _area.height() / count) * 2, 1);
    _columns = std::max<long long>(1, static_cast<long long>(std::ceil(_area.width() / _cellSize)));
    _rows = std::max<long long>(1, static_cast<long long>(std::ceil(_area.height() / _cellSize)));
    _cells.assign(static_cast<std::size_t>(_columns * _rows), {});
    for (std::size_t index = 0; index < _items.size(); ++index) {
        const CellRange cells = cellsOf(bounds[index]);
        // An item over 16 by 16 cells is still filed; one over 17 by 16, which is 272, is not.
        if ((cells.right - cells.left + 1) * (cells.bottom - cells.top + 1) > largeCellCount) {
            _large.push_back(index);
            continue;
        }
        for (long long y = cells.top; y <= cells.bottom; ++y) {
            for (long long x = cells.left; x <= cells.right; ++x)
                _cells[static_cast<std::size_t>(y * _columns + x)].push_back(index);
        }
    }
}

// Clamped, so a rectangle outside the area falls into the border cells and the index stays in
// range; with 5 columns the right edge of the area computes as 5 and becomes 4. The exact test
// later sorts out what does not belong.
SceneItemGrid::CellRange SceneItemGrid::cellsOf(const QRectF &rect) const
{
    auto column = [this](qreal x) {
        return std::clamp<long long>(static_cast<long long>(std::floor((x - _area.left()) / _cellSize)), 0,
                                     _columns - 1);
    };
    auto row = [this](qreal y) {
        return std::clamp<long long>(static_cast<long long>(std::floor((y - _area.top()) / _cellSize)), 0,
                                     _rows - 1);
    };
    return {column(rect.left()), row(rect.top()), column(rect.right()), row(rect.bottom())};
}

template <typename Test>
QList<QGraphicsItem *> SceneItemGrid::collect(const CellRange &cells, Test passes) const
{
    std::vector<std::size_t> candidates = _large;
    for (long long y = cells.top; y <= cells.bottom; ++y) {
        for (long long x = cells.left; x <= cells.right; ++x) {
            const std::vector<std::size_t> &inCell = _cells[static_cast<std::size_t>(y * _columns + x)];
            candidates.insert(candidates.end(), inCell.begin(), inCell.end());
        }
    }
    // Positions follow the stacking order, topmost first.
    std::sort(candidates.begin(), candidates.end());
    // An item filed in several cells was gathered once from each; unique only drops equal
    // neighbours, so the sort has to come first.
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    QList<QGraphicsItem *> items;
    for (std::size_t index : candidates) {
        QGraphicsItem *item = _items[index];
        if (passes(*item))
            items.append(item);
    }
    return items;
}
