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
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramScene.h"

#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/vector.hpp>

#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QTransform>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <vector>

BOOST_SERIALIZATION_SPLIT_FREE(DiagramItem)
BOOST_CLASS_VERSION(DiagramItem, 1)

/// What the stored corners ("topX" ... "bottomY") and transform of the
/// items of the project being read are. From version 1 of DiagramItem, the
/// corners are those of the item's shape before the stored transform, and
/// the transform maps them into the coordinates of the item's parent (the
/// scene's for an item of its own): reading puts the shape there and applies
/// the transform once, and saving what was read writes the same numbers
/// again. Earlier files hold the corners of the scene rectangle, through the
/// transform: an item goes back to where that corner was shown. One file has
/// one version of the class for all its items.
struct StoredCorners {
    bool inScene = false;

    static void *helperKey()
    {
        static char key;
        return &key;
    }
    template <typename Archive>
    static bool &inSceneOf(Archive &ar)
    {
        return ar.template get_helper<StoredCorners>(helperKey()).inScene;
    }
};

/// Refuses a transform without inverse both ways: Qt cannot map the scene
/// back into such an item, so it can be neither picked nor laid out, and
/// its corners may map to no number at all.
inline void requireInvertible(const QTransform &transform)
{
    if (!transform.isInvertible())
        throw ArchiveFault("the transform of an item is singular: it flattens the item to a line or a point");
}

/// Whether reading makes the item a child of its parent again: a part of a
/// drawn item (a port, a token mark, a stroke of an arrow head). A member of
/// a group comes back as an item of its own, and so does a part of an item
/// that the drawing no longer has (the port of a deleted node that a place
/// still ends at).
inline bool parentTakesBack(const QGraphicsItem &parent)
{
    const auto *owner = dynamic_cast<const DiagramItem *>(&parent);
    const DiagramScene *scene = owner ? owner->diagramScene() : nullptr;
    return scene && !dynamic_cast<const DiagramItemGroup *>(owner) && scene->isRegistered(owner);
}

/// Whether a map that only moves the item is stored in its shape, which
/// reading puts back there with the item at the origin: a rectangle or an
/// ellipse of its own (a node among them), or a port on such a node. The
/// marks that a link lays from its line and the ports that a select or
/// merge node lays on its triangle get their shape anew on reading: it can
/// keep no move.
inline bool shapeTakesTheMove(const QGraphicsItem &graphics)
{
    if (!dynamic_cast<const QGraphicsRectItem *>(&graphics) && !dynamic_cast<const QGraphicsEllipseItem *>(&graphics))
        return false;
    const QGraphicsItem *parent = graphics.parentItem();
    return !parent || !parentTakesBack(*parent) || shapeTakesTheMove(*parent);
}

/// The rectangle and transform that an item stores (see StoredCorners).
/// The transform is the whole map from the item's own coordinates to those
/// of the parent that takes it back on reading, or of the scene, position
/// included: an item read with it at the origin is placed to the last bit as
/// it was, and so is every link that ends at it. A map that only moves a
/// shape that takes the move is stored in the shape and the corners, as
/// files have always stored an untouched rectangle: no transform. Any other
/// item that is only moved stores the move as its transform, which reading
/// takes back as its position (see placeAtStoredCorner): a position worked
/// out of the corners would miss the last bit of a move (95 + 33.3 - 95 is
/// not 33.3), and the links that end at the item with it.
struct StoredPlace {
    QRectF rect;
    QTransform transform;
    /// How far the map moves a shape that takes the move: reading moves the
    /// shape by that much, and the elements of the shape are stored so.
    QPointF moved;

    /// The map from the item's coordinates to those its corners are stored
    /// in. A parent whose shape takes the move is read back at the origin:
    /// its children's coordinates move with it.
    static QTransform mapOf(const QGraphicsItem &graphics)
    {
        const QGraphicsItem *parent = graphics.parentItem();
        if (!parent || !parentTakesBack(*parent))
            return graphics.sceneTransform();
        const QTransform toParent = graphics.transform() * QTransform::fromTranslate(graphics.x(), graphics.y());
        const QTransform parentMap = mapOf(*parent);
        if (parentMap.type() > QTransform::TxTranslate || !shapeTakesTheMove(*parent))
            return toParent;
        return toParent * QTransform::fromTranslate(parentMap.dx(), parentMap.dy());
    }

    explicit StoredPlace(const DiagramItem &item)
        : rect(item.localRect())
    {
        const QGraphicsItem *graphics = item.graphicsItem();
        if (!graphics) {
            rect = item.sceneRect();
            transform = QTransform(0, 0, 0, 0, 0, 0, 0, 0, 0);
            return;
        }
        const QTransform map = mapOf(*graphics);
        if (map.type() <= QTransform::TxTranslate && shapeTakesTheMove(*graphics))
            moved = QPointF(map.dx(), map.dy());
        else
            transform = map;
        rect.translate(moved);
    }
};

namespace boost::serialization {

template <class Archive>
void save(Archive &ar, const DiagramItem &item, unsigned int)
{
    const StoredPlace place(item);
    const QRectF &rect = place.rect;
    const double topX = rect.left();
    const double topY = rect.top();
    const double bottomX = rect.left() + rect.width();
    const double bottomY = rect.top() + rect.height();
    const QGraphicsItem *graphics = item.graphicsItem();
    const double z = graphics ? graphics->zValue() : 0.0;
    const QTransform &t = place.transform;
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
    requireClassVersion(version, 1);
    StoredCorners::inSceneOf(ar) = version < 1;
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
        graphics->setZValue(z);
        // Zeros are what an item without graphics item stores (earlier
        // builds wrote the relay stations they imported so): it keeps the
        // transform it is built with.
        if (std::any_of(std::begin(m), std::end(m), [](double entry) { return entry != 0.0; })) {
            const QTransform transform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]);
            requireInvertible(transform);
            graphics->setTransform(transform);
        }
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

/// Moves the item, its shape and transform set, so that its stored corner
/// is where the file says (see StoredCorners). An item whose shape is
/// already there does not move. A later file's transform that only moves the
/// item is its position (see StoredPlace), taken back as such: to the last
/// bit, and so that resetting the item's transform leaves it where it is.
/// The stored corner moves with it, so that placing the item again leaves
/// it where it is. The shape is measured before the item moves: a link
/// lays itself out again when it moves.
template <class Archive>
void placeAtStoredCorner(Archive &ar, DiagramItem &item, QGraphicsItem &graphics)
{
    const bool inScene = StoredCorners::inSceneOf(ar);
    withLinksAside(item, [&item, &graphics, inScene] {
        const QTransform transform = graphics.transform();
        const bool carriesMove = !inScene && transform.type() == QTransform::TxTranslate;
        const QPointF carried = carriesMove ? QPointF(transform.dx(), transform.dy()) : QPointF();
        const QPointF now = inScene ? item.sceneRect().topLeft() : item.localRect().topLeft() + graphics.pos() + carried;
        if (carriesMove) {
            graphics.setTransform(QTransform());
            item.topX += carried.x();
            item.topY += carried.y();
            item.bottomX += carried.x();
            item.bottomY += carried.y();
        }
        graphics.moveBy(carried.x() + (item.topX - now.x()), carried.y() + (item.topY - now.y()));
    });
}

/// Where the file puts the item's stored corner, for the messages that
/// name an item by it: later files store it before the item's transform.
template <class Archive>
QPointF storedCorner(Archive &ar, const DiagramItem &item)
{
    const QPointF corner(item.topX, item.topY);
    const QGraphicsItem *graphics = item.graphicsItem();
    return StoredCorners::inSceneOf(ar) || !graphics ? corner : graphics->transform().map(corner);
}

/// A port adopted by its node after it was placed: files whose corners are
/// in the scene (see StoredCorners) give the port's corner through its
/// node's position and transform, so the port goes back to that point of the
/// scene. Its rectangle moves rather than its position, as reading puts any
/// port at its node's origin: saved again, the port holds the same numbers
/// as read back. Later files give the corner in the node's coordinates,
/// where the port already is.
template <class Archive, class Port>
void placeAdoptedPort(Archive &ar, Port &port)
{
    const QGraphicsItem *owner = port.parentItem();
    if (!StoredCorners::inSceneOf(ar) || !owner)
        return;
    withLinksAside(port, [&port, owner] {
        const QPointF now = owner->mapFromScene(port.sceneRect().topLeft());
        const QPointF stored = owner->mapFromScene(QPointF(port.topX, port.topY));
        const QPointF by = stored - now;
        if (port.transform().type() <= QTransform::TxTranslate)
            port.setRect(port.rect().translated(by));
        else
            port.moveBy(by.x(), by.y());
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
