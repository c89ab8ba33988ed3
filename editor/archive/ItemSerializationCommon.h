#ifndef VAXLOR_EDITOR_ARCHIVE_ITEMSERIALIZATIONCOMMON_H
#define VAXLOR_EDITOR_ARCHIVE_ITEMSERIALIZATIONCOMMON_H

// What every drawing item's archive form shares: the stored corners,
// stacking and transform of DiagramItem, and the layout steps that reading
// runs once the values are back.

#include "archive/ArchiveFault.h"
#include "archive/ClassVersion.h"
#include "archive/PointerChecks.h"
#include "archive/QtSerialization.h"

#include "scene/DiagramItem.h"
#include "scene/DiagramScene.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/vector.hpp>

#include <QTransform>

#include <initializer_list>
#include <vector>

BOOST_SERIALIZATION_SPLIT_FREE(DiagramItem)

/// Refuses a transform without inverse both ways: Qt cannot map the scene
/// back into such an item, so it can be neither picked nor laid out, and
/// its corners may map to no number at all.
inline void requireInvertible(const QTransform &transform)
{
    if (!transform.isInvertible())
        throw ArchiveFault("the transform of an item is singular: it flattens the item to a line or a point");
}

namespace boost::serialization {

template <class Archive>
void save(Archive &ar, const DiagramItem &item, unsigned int)
{
    const QRectF rect = item.sceneRect();
    const double topX = rect.left();
    const double topY = rect.top();
    const double bottomX = rect.left() + rect.width();
    const double bottomY = rect.top() + rect.height();
    const QGraphicsItem *graphics = item.graphicsItem();
    const double z = graphics ? graphics->zValue() : 0.0;
    const QTransform t = graphics ? graphics->transform() : QTransform(0, 0, 0, 0, 0, 0, 0, 0, 0);
    if (graphics)
        requireInvertible(t);
    const double m[9] = {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()};
    static const char *const names[9] = {"m11", "m12", "m13", "m21", "m22", "m23", "m31", "m32", "m33"};
    const DiagramScene *scene = item.diagramScene();
    ar << make_nvp("topX", topX) << make_nvp("topY", topY) << make_nvp("bottomX", bottomX)
       << make_nvp("bottomY", bottomY) << make_nvp("z", z);
    for (int i = 0; i < 9; ++i)
        ar << make_nvp(names[i], m[i]);
    ar << make_nvp("_diagramScene", scene) << make_nvp("links", item.links);
}

template <class Archive>
void load(Archive &ar, DiagramItem &item, unsigned int version)
{
    requireClassVersion(version);
    double z = 0.0;
    double m[9] = {};
    static const char *const names[9] = {"m11", "m12", "m13", "m21", "m22", "m23", "m31", "m32", "m33"};
    DiagramScene *scene = nullptr;
    ar >> make_nvp("topX", item.topX) >> make_nvp("topY", item.topY) >> make_nvp("bottomX", item.bottomX)
        >> make_nvp("bottomY", item.bottomY) >> make_nvp("z", z);
    for (int i = 0; i < 9; ++i)
        ar >> make_nvp(names[i], m[i]);
    ar >> make_nvp("_diagramScene", scene);
    PointerChecks::requireRoot(ar, scene, "_diagramScene");
    ar >> make_nvp("links", item.links);
    PointerChecks::requireEach(ar, item.links, "links");
    item.setDiagramScene(scene);
    if (QGraphicsItem *graphics = item.graphicsItem()) {
        const QTransform transform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
        requireInvertible(transform);
        graphics->setZValue(z);
        graphics->setTransform(transform);
        graphics->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable
                           | QGraphicsItem::ItemIsFocusable | QGraphicsItem::ItemSendsGeometryChanges
                           | QGraphicsItem::ItemSendsScenePositionChanges);
    }
}

/// Runs a layout step of an item being read with the item's own links set
/// aside, so that none of them lays itself out: a link may be reading this
/// very item as its end, and the archive turns that end into a DiagramItem
/// pointer (a base that is not the first) only once the item is read whole.
/// Reading the project lays every link out once the whole scene is read.
template <class Step>
void withLinksAside(DiagramItem &item, Step step)
{
    std::vector<DiagramLink *> links;
    links.swap(item.links);
    step();
    item.links.swap(links);
}

/// Moves the item so that its scene rectangle starts at the stored corner.
inline void placeAtStoredCorner(DiagramItem &item, QGraphicsItem &graphics)
{
    withLinksAside(item, [&item, &graphics] {
        const QRectF now = item.sceneRect();
        graphics.moveBy(item.topX - now.left(), item.topY - now.top());
    });
}

/// Makes the parts children of their owner, which lays them out and tells
/// them of its moves from then on. A part read from the file got every flag
/// of a drawing item while it stood alone; one built inside its owner asks
/// for no scene-position notices (DiagramItem::setDrawingItemFlags), and a
/// single part that does makes Qt walk every notified item of the scene on
/// each move of its owner.
inline void adoptParts(QGraphicsItem &owner, std::initializer_list<QGraphicsItem *> parts)
{
    for (QGraphicsItem *part : parts) {
        if (!part)
            continue;
        part->setParentItem(&owner);
        part->setFlag(QGraphicsItem::ItemSendsScenePositionChanges, false);
    }
}

} // namespace boost::serialization

#endif
