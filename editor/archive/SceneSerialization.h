#ifndef VAXLOR_EDITOR_ARCHIVE_SCENESERIALIZATION_H
#define VAXLOR_EDITOR_ARCHIVE_SCENESERIALIZATION_H

// The archive form of the scene, its mode object and the drawing items.
// Reading does more than assign: it pushes the values into the Qt graphics
// items (geometry, pen, brush, stacking, transform, flags) and places every
// shape at its stored scene corner. Element names and their order make the
// project file format.

#include "archive/BuiltObjects.h"
#include "archive/ClassVersion.h"
#include "archive/ModelSerialization.h"
#include "archive/PointerChecks.h"
#include "archive/QtSerialization.h"

#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "items/DiagramItemSelect.h"
#include "items/DiagramItemTransportation.h"
#include "scene/DiagramItem.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemLine.h"
#include "scene/DiagramItemPath.h"
#include "scene/DiagramItemPixmap.h"
#include "scene/DiagramItemPolygon.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramItemRoundRect.h"
#include "scene/DiagramItemSvg.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramLinkArrow.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPainterPath>
#include <QTransform>

#include <array>
#include <list>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

/// The members that the archive fills directly, through the usual derived
/// class access to protected members: reading must not run the setters'
/// side effects (the graph setters delete the other graphs, for one).
struct ArchiveAccess : DiagramSceneMyMode, DiagramLink {
    static GraphMG *&graphMG(DiagramSceneMyMode &m) { return m.*(&ArchiveAccess::_graphMG); }
    static GraphMGCapacity *&graphMGCapacity(DiagramSceneMyMode &m) { return m.*(&ArchiveAccess::_graphMGCapacity); }
    static GraphSDF *&graphSDF(DiagramSceneMyMode &m) { return m.*(&ArchiveAccess::_graphSDF); }
    static GraphSDFCapacity *&graphSDFCapacity(DiagramSceneMyMode &m) { return m.*(&ArchiveAccess::_graphSDFCapacity); }
    static GraphUniformSDF *&graphUniformSDF(DiagramSceneMyMode &m) { return m.*(&ArchiveAccess::_graphUniformSDF); }
    static GraphUniformSDFCapacity *&graphUniformSDFCapacity(DiagramSceneMyMode &m)
    {
        return m.*(&ArchiveAccess::_graphUniformSDFCapacity);
    }
    static GraphLID *&graphLID(DiagramSceneMyMode &m) { return m.*(&ArchiveAccess::_graphLID); }
    static GraphKMEG *&graphKMEG(DiagramSceneMyMode &m) { return m.*(&ArchiveAccess::_graphKMEG); }
    static DiagramItem *&from(DiagramLink &l) { return l.*(&ArchiveAccess::_from); }
    static DiagramItem *&to(DiagramLink &l) { return l.*(&ArchiveAccess::_to); }
    static QGraphicsItem *&graphicsItem(DiagramItem &i) { return i.*(&ArchiveAccess::_item); }
    // The place's token mark has no setter of its own: drawing makes it.
    static DiagramItemEllipse *&circle(DiagramItemPlace &p) { return p._circle; }
};

BOOST_SERIALIZATION_SPLIT_FREE(DiagramScene)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramSceneMyMode)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItem)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemLine)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemRect)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemGroup)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramLink)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramLinkArrow)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemEllipse)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemPolygon)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemPath)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemRoundRect)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemText)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemPixmap)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemSvg)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemComputation)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemSelect)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemMerge)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemPlace)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemRelayStation)
BOOST_CLASS_VERSION(DiagramItemEllipse, 1)
BOOST_CLASS_VERSION(DiagramItemPath, 1)
BOOST_CLASS_VERSION(DiagramItemText, 1)
BOOST_CLASS_VERSION(DiagramItemSelect, 1)
BOOST_CLASS_VERSION(DiagramItemMerge, 1)
// Not in the class registry, so that the numbers of every other class stay
// those of files without it: the archive names it where it first meets it.
BOOST_CLASS_EXPORT_KEY2(DiagramItemTransportation, "DiagramItemTransportation")

/// The directory of the project being read: stored picture names that are
/// relative are taken from there, not from the working directory.
struct ProjectDirectory {
    QString path;

    static void *helperKey()
    {
        static char key;
        return &key;
    }
    template <typename Archive>
    static QString &of(Archive &ar)
    {
        return ar.template get_helper<ProjectDirectory>(helperKey()).path;
    }
    template <typename Archive>
    static QString resolve(Archive &ar, const QString &stored)
    {
        const QString &directory = of(ar);
        return QFileInfo(stored).isRelative() && !directory.isEmpty() ? QDir(directory).filePath(stored) : stored;
    }
};

/// A painter path as the bytes of Qt's own stream format. The stream version
/// is fixed, so that files keep the same bytes whatever Qt writes them.
inline std::vector<char> pathBytes(const QPainterPath &path)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_4_6);
    stream << path;
    return std::vector<char>(bytes.begin(), bytes.end());
}

/// The path of stored bytes; bytes that do not hold a whole path give the
/// empty path.
inline QPainterPath pathFromBytes(const std::vector<char> &data)
{
    const QByteArray bytes(data.data(), static_cast<qsizetype>(data.size()));
    QDataStream stream(bytes);
    stream.setVersion(QDataStream::Qt_4_6);
    QPainterPath path;
    stream >> path;
    return stream.status() == QDataStream::Ok ? path : QPainterPath();
}

namespace boost::serialization {

template <class Archive>
void serialize(Archive &ar, DiagramSceneMode &mode, unsigned int version)
{
    requireClassVersion(version);
    int value = mode.mode();
    ar &make_nvp("_mode", value);
    mode.setMode(value);
}

template <class Archive>
void serialize(Archive &ar, DiagramSceneGraphKind &kind, unsigned int version)
{
    requireClassVersion(version);
    int value = kind.graphKind();
    ar &make_nvp("_graphKind", value);
    kind.setGraphKind(value);
}

template <class Archive>
void save(Archive &ar, const DiagramSceneMyMode &mode, unsigned int)
{
    auto &m = const_cast<DiagramSceneMyMode &>(mode);
    const DiagramScene *scene = m.diagramScene();
    ar << make_nvp("DiagramSceneMode", base_object<DiagramSceneMode>(mode))
       << make_nvp("DiagramSceneGraphKind", base_object<DiagramSceneGraphKind>(mode)) << make_nvp("_scene", scene)
       << make_nvp("_graphMG", ArchiveAccess::graphMG(m))
       << make_nvp("_graphMGCapacity", ArchiveAccess::graphMGCapacity(m))
       << make_nvp("_graphSDF", ArchiveAccess::graphSDF(m))
       << make_nvp("_graphSDFCapacity", ArchiveAccess::graphSDFCapacity(m))
       << make_nvp("_graphUniformSDF", ArchiveAccess::graphUniformSDF(m))
       << make_nvp("_graphUniformSDFCapacity", ArchiveAccess::graphUniformSDFCapacity(m))
       << make_nvp("_graphLID", ArchiveAccess::graphLID(m)) << make_nvp("_graphKMEG", ArchiveAccess::graphKMEG(m));
}

template <class Archive>
void load(Archive &ar, DiagramSceneMyMode &mode, unsigned int version)
{
    requireClassVersion(version);
    DiagramScene *scene = nullptr;
    ar >> make_nvp("DiagramSceneMode", base_object<DiagramSceneMode>(mode))
        >> make_nvp("DiagramSceneGraphKind", base_object<DiagramSceneGraphKind>(mode)) >> make_nvp("_scene", scene);
    PointerChecks::requireRoot(ar, scene, "_scene");
    mode.setDiagramScene(scene);
    PointerChecks::read(ar, "_graphMG", ArchiveAccess::graphMG(mode));
    PointerChecks::read(ar, "_graphMGCapacity", ArchiveAccess::graphMGCapacity(mode));
    PointerChecks::read(ar, "_graphSDF", ArchiveAccess::graphSDF(mode));
    PointerChecks::read(ar, "_graphSDFCapacity", ArchiveAccess::graphSDFCapacity(mode));
    PointerChecks::read(ar, "_graphUniformSDF", ArchiveAccess::graphUniformSDF(mode));
    PointerChecks::read(ar, "_graphUniformSDFCapacity", ArchiveAccess::graphUniformSDFCapacity(mode));
    PointerChecks::read(ar, "_graphLID", ArchiveAccess::graphLID(mode));
    PointerChecks::read(ar, "_graphKMEG", ArchiveAccess::graphKMEG(mode));
}

template <class Archive>
void save(Archive &ar, const DiagramScene &scene, unsigned int)
{
    const DiagramSceneMyMode *mode = scene.mode;
    ar << make_nvp("mode", mode) << make_nvp("diagramItems", scene.diagramItems());
}

template <class Archive>
void load(Archive &ar, DiagramScene &scene, unsigned int version)
{
    requireClassVersion(version);
    PointerChecks::read(ar, "mode", scene.mode);
    std::vector<DiagramItem *> items;
    ar >> make_nvp("diagramItems", items);
    PointerChecks::requireEach(ar, items, "diagramItems");
    scene.restoreDiagramItems(std::move(items));
}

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
        graphics->setZValue(z);
        graphics->setTransform(QTransform(m[0], m[1], m[2], m[3], m[4], m[5], m[6], m[7], m[8]));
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

template <class Archive>
void save(Archive &ar, const DiagramItemLine &item, unsigned int)
{
    const QLineF line = item.line();
    const QPen pen = item.pen();
    ar << make_nvp("DiagramItem", base_object<DiagramItem>(item)) << make_nvp("line", line) << make_nvp("pen", pen);
}

template <class Archive>
void load(Archive &ar, DiagramItemLine &item, unsigned int version)
{
    requireClassVersion(version);
    QLineF line;
    QPen pen;
    ar >> make_nvp("DiagramItem", base_object<DiagramItem>(item)) >> make_nvp("line", line) >> make_nvp("pen", pen);
    item.setLine(line);
    item.setPen(pen);
    // A link is laid between its ends instead.
    if (!dynamic_cast<DiagramLink *>(&item))
        placeAtStoredCorner(item, item);
}

template <class Archive>
void save(Archive &ar, const DiagramItemRect &item, unsigned int);
template <class Archive>
void load(Archive &ar, DiagramItemRect &item, unsigned int version);

// A group's members are not stored: they come back as items of their own.
template <class Archive>
void save(Archive &ar, const DiagramItemGroup &item, unsigned int)
{
    ar << make_nvp("DiagramItem", base_object<DiagramItem>(item));
}

template <class Archive>
void load(Archive &ar, DiagramItemGroup &item, unsigned int version)
{
    requireClassVersion(version);
    ar >> make_nvp("DiagramItem", base_object<DiagramItem>(item));
    placeAtStoredCorner(item, item);
}

template <class Archive>
void save(Archive &ar, const DiagramLink &link, unsigned int)
{
    const DiagramItem *from = link.from();
    const DiagramItem *to = link.to();
    const DiagramScene *scene = link.diagramScene();
    ar << make_nvp("DiagramItemLine", base_object<DiagramItemLine>(link)) << make_nvp("_from", from)
       << make_nvp("_to", to) << make_nvp("_scene", scene);
}

template <class Archive>
void load(Archive &ar, DiagramLink &link, unsigned int version)
{
    requireClassVersion(version);
    DiagramScene *scene = nullptr;
    ar >> make_nvp("DiagramItemLine", base_object<DiagramItemLine>(link));
    PointerChecks::read(ar, "_from", ArchiveAccess::from(link));
    PointerChecks::read(ar, "_to", ArchiveAccess::to(link));
    ar >> make_nvp("_scene", scene);
    PointerChecks::requireRoot(ar, scene, "_scene");
    ArchiveAccess::graphicsItem(link) = &link;
    withLinksAside(link, [&link] { link.updateNodes(); });
}

/// Rectangle and ellipse items: the shape's top-left goes to the stored
/// corner, its size is the stored one.
template <class Archive, class Item>
void saveBoxItem(Archive &ar, const Item &item)
{
    const QRectF rect = item.rect();
    const QPen pen = item.pen();
    const QBrush fillBrush = item.brush();
    ar << make_nvp("DiagramItem", base_object<DiagramItem>(item)) << make_nvp("rect", rect) << make_nvp("pen", pen)
       << make_nvp("fillBrush", fillBrush);
}

template <class Archive, class Item>
void loadBoxItem(Archive &ar, Item &item, unsigned int version, unsigned int supported = 0)
{
    requireClassVersion(version, supported);
    QRectF rect;
    QPen pen;
    QBrush fillBrush;
    ar >> make_nvp("DiagramItem", base_object<DiagramItem>(item)) >> make_nvp("rect", rect) >> make_nvp("pen", pen)
        >> make_nvp("fillBrush", fillBrush);
    item.setRect(QRectF(item.topX, item.topY, rect.width(), rect.height()));
    item.setPen(pen);
    item.setBrush(fillBrush);
}

template <class Archive>
void save(Archive &ar, const DiagramItemEllipse &item, unsigned int)
{
    saveBoxItem(ar, item);
    const int startAngle = item.startAngle();
    const int spanAngle = item.spanAngle();
    ar << make_nvp("startAngle", startAngle) << make_nvp("spanAngle", spanAngle);
}

// Files of the first version hold no angles: the ellipse stays whole.
template <class Archive>
void load(Archive &ar, DiagramItemEllipse &item, unsigned int version)
{
    loadBoxItem(ar, item, version, 1);
    if (version >= 1) {
        int startAngle = 0;
        int spanAngle = 0;
        ar >> make_nvp("startAngle", startAngle) >> make_nvp("spanAngle", spanAngle);
        item.setStartAngle(startAngle);
        item.setSpanAngle(spanAngle);
    }
}

template <class Archive>
void save(Archive &ar, const DiagramItemRect &item, unsigned int)
{
    saveBoxItem(ar, item);
}

template <class Archive>
void load(Archive &ar, DiagramItemRect &item, unsigned int version)
{
    loadBoxItem(ar, item, version);
}

template <class Archive>
void save(Archive &ar, const DiagramItemPolygon &item, unsigned int)
{
    const QPen pen = item.pen();
    const QBrush fillBrush = item.brush();
    const QPolygonF polygon = item.polygon();
    const int fillRule = item.fillRule();
    ar << make_nvp("DiagramItem", base_object<DiagramItem>(item)) << make_nvp("pen", pen)
       << make_nvp("fillBrush", fillBrush) << make_nvp("polygon", polygon) << make_nvp("fillRule", fillRule);
}

template <class Archive>
void load(Archive &ar, DiagramItemPolygon &item, unsigned int version)
{
    requireClassVersion(version);
    QPen pen;
    QBrush fillBrush;
    QPolygonF polygon;
    int fillRule = 0;
    ar >> make_nvp("DiagramItem", base_object<DiagramItem>(item)) >> make_nvp("pen", pen)
        >> make_nvp("fillBrush", fillBrush) >> make_nvp("polygon", polygon) >> make_nvp("fillRule", fillRule);
    item.setPen(pen);
    item.setBrush(fillBrush);
    item.setPolygon(polygon);
    item.setFillRule(fillRule == Qt::WindingFill ? Qt::WindingFill : Qt::OddEvenFill);
    const QRectF bounds = item.boundingRect();
    item.setPolygon(polygon.translated(item.topX - bounds.left(), item.topY - bounds.top()));
}

template <class Archive>
void save(Archive &ar, const DiagramItemPath &item, unsigned int)
{
    const QPen pen = item.pen();
    const QBrush fillBrush = item.brush();
    const std::vector<char> data = pathBytes(item.path());
    ar << make_nvp("DiagramItem", base_object<DiagramItem>(item)) << make_nvp("pen", pen)
       << make_nvp("fillBrush", fillBrush) << make_nvp("data", data);
}

// Files of the first version hold no path: the item keeps an empty one.
template <class Archive>
void load(Archive &ar, DiagramItemPath &item, unsigned int version)
{
    requireClassVersion(version, 1);
    QPen pen;
    QBrush fillBrush;
    ar >> make_nvp("DiagramItem", base_object<DiagramItem>(item)) >> make_nvp("pen", pen)
        >> make_nvp("fillBrush", fillBrush);
    item.setPen(pen);
    item.setBrush(fillBrush);
    if (version >= 1) {
        std::vector<char> data;
        ar >> make_nvp("data", data);
        item.setPath(pathFromBytes(data));
    }
    // A rounded rectangle lays its own path at the stored corner.
    if (!dynamic_cast<DiagramItemRoundRect *>(&item))
        placeAtStoredCorner(item, item);
}

template <class Archive>
void save(Archive &ar, const DiagramItemRoundRect &item, unsigned int)
{
    const QRectF rect = item.rect();
    const double xArc = item.xArc();
    const double yArc = item.yArc();
    ar << make_nvp("DiagramItemPath", base_object<DiagramItemPath>(item)) << make_nvp("_rect", rect)
       << make_nvp("_x_arc", xArc) << make_nvp("_y_arc", yArc);
}

template <class Archive>
void load(Archive &ar, DiagramItemRoundRect &item, unsigned int version)
{
    requireClassVersion(version);
    QRectF rect;
    double xArc = 0.0;
    double yArc = 0.0;
    ar >> make_nvp("DiagramItemPath", base_object<DiagramItemPath>(item)) >> make_nvp("_rect", rect)
        >> make_nvp("_x_arc", xArc) >> make_nvp("_y_arc", yArc);
    rect.moveTopLeft(QPointF(item.topX, item.topY));
    item._rect = rect;
    item._x_arc = xArc;
    item._y_arc = yArc;
    item.updatePath();
}

template <class Archive>
void save(Archive &ar, const DiagramLinkArrow &link, unsigned int)
{
    const DiagramItemLine *fromArrowUP = link.fromArrowUP();
    const DiagramItemLine *fromArrowDOWN = link.fromArrowDOWN();
    const DiagramItemLine *toArrowUP = link.toArrowUP();
    const DiagramItemLine *toArrowDOWN = link.toArrowDOWN();
    const double lengths[4] = {link.lengthFromArrowUP(), link.lengthFromArrowDOWN(), link.lengthToArrowUP(),
                               link.lengthToArrowDOWN()};
    const double angles[4] = {link.angleFromArrowUP(), link.angleFromArrowDOWN(), link.angleToArrowUP(),
                              link.angleToArrowDOWN()};
    ar << make_nvp("DiagramLink", base_object<DiagramLink>(link)) << make_nvp("_fromArrowUP", fromArrowUP)
       << make_nvp("_fromArrowDOWN", fromArrowDOWN) << make_nvp("_toArrowUP", toArrowUP)
       << make_nvp("_toArrowDOWN", toArrowDOWN) << make_nvp("_lengthFromArrowUP", lengths[0])
       << make_nvp("_lengthFromArrowDOWN", lengths[1]) << make_nvp("_lengthToArrowUP", lengths[2])
       << make_nvp("_lengthToArrowDOWN", lengths[3]) << make_nvp("_angleFromArrowUP", angles[0])
       << make_nvp("_angleFromArrowDOWN", angles[1]) << make_nvp("_angleToArrowUP", angles[2])
       << make_nvp("_angleToArrowDOWN", angles[3]);
}

template <class Archive>
void load(Archive &ar, DiagramLinkArrow &link, unsigned int version)
{
    requireClassVersion(version);
    DiagramItemLine *strokes[4] = {};
    double lengths[4] = {};
    double angles[4] = {};
    ar >> make_nvp("DiagramLink", base_object<DiagramLink>(link));
    PointerChecks::readHeld(ar, "_fromArrowUP", strokes[0]);
    PointerChecks::readHeld(ar, "_fromArrowDOWN", strokes[1]);
    PointerChecks::readHeld(ar, "_toArrowUP", strokes[2]);
    PointerChecks::readHeld(ar, "_toArrowDOWN", strokes[3]);
    ar >> make_nvp("_lengthFromArrowUP", lengths[0])
        >> make_nvp("_lengthFromArrowDOWN", lengths[1]) >> make_nvp("_lengthToArrowUP", lengths[2])
        >> make_nvp("_lengthToArrowDOWN", lengths[3]) >> make_nvp("_angleFromArrowUP", angles[0])
        >> make_nvp("_angleFromArrowDOWN", angles[1]) >> make_nvp("_angleToArrowUP", angles[2])
        >> make_nvp("_angleToArrowDOWN", angles[3]);
    link.setFromArrowUP(strokes[0]);
    link.setFromArrowDOWN(strokes[1]);
    link.setToArrowUP(strokes[2]);
    link.setToArrowDOWN(strokes[3]);
    adoptParts(link, {strokes[0], strokes[1], strokes[2], strokes[3]});
    link.setLengthFromArrowUP(lengths[0]);
    link.setLengthFromArrowDOWN(lengths[1]);
    link.setLengthToArrowUP(lengths[2]);
    link.setLengthToArrowDOWN(lengths[3]);
    link.setAngleFromArrowUP(angles[0]);
    link.setAngleFromArrowDOWN(angles[1]);
    link.setAngleToArrowUP(angles[2]);
    link.setAngleToArrowDOWN(angles[3]);
    withLinksAside(link, [&link] { link.updateNodes(); });
}

// Texts are stored as HTML.
template <class Archive>
void save(Archive &ar, const DiagramItemText &item, unsigned int)
{
    const QString html = item.toHtml();
    const std::string text = html.toStdString();
    const double width = item.textWidth();
    ar << make_nvp("DiagramItem", base_object<DiagramItem>(item))
       << make_nvp("_defaultTextColor", item._defaultTextColor) << make_nvp("_font", item._font)
       << make_nvp("text", text) << make_nvp("width", width);
}

template <class Archive>
void load(Archive &ar, DiagramItemText &item, unsigned int version)
{
    requireClassVersion(version, 1);
    std::string text;
    ar >> make_nvp("DiagramItem", base_object<DiagramItem>(item))
        >> make_nvp("_defaultTextColor", item._defaultTextColor) >> make_nvp("_font", item._font)
        >> make_nvp("text", text);
    item.setDefaultTextColor(item._defaultTextColor);
    item.setFont(item._font);
    item.setHtml(textFromArchive(text));
    withLinksAside(item, [&item] { item.setPos(item.topX, item.topY); });
    if (version >= 1) {
        double width = -1.0;
        ar >> make_nvp("width", width);
        item.setTextWidth(width);
    }
}

/// Pixmap and SVG items: the stored file name, loaded as a picture on
/// reading without any dialog. A picture that cannot be loaded leaves the
/// item empty, with the name kept for the next save.
template <class Archive, class Item>
void savePictureItem(Archive &ar, const Item &item)
{
    const QString filename = item.filename();
    ar << make_nvp("DiagramItem", base_object<DiagramItem>(item)) << make_nvp("_filename", filename);
}

template <class Archive, class Item>
void loadPictureItem(Archive &ar, Item &item, unsigned int version)
{
    requireClassVersion(version);
    QString filename;
    ar >> make_nvp("DiagramItem", base_object<DiagramItem>(item)) >> make_nvp("_filename", filename);
    if (!item.load(ProjectDirectory::resolve(ar, filename)))
        qDebug() << "Could not load the picture" << filename;
    item.setFilename(filename);
    placeAtStoredCorner(item, item);
}

template <class Archive>
void save(Archive &ar, const DiagramItemPixmap &item, unsigned int)
{
    savePictureItem(ar, item);
}

template <class Archive>
void load(Archive &ar, DiagramItemPixmap &item, unsigned int version)
{
    loadPictureItem(ar, item, version);
}

template <class Archive>
void save(Archive &ar, const DiagramItemSvg &item, unsigned int)
{
    savePictureItem(ar, item);
}

template <class Archive>
void load(Archive &ar, DiagramItemSvg &item, unsigned int version)
{
    loadPictureItem(ar, item, version);
}

/// Reads a pointer to an object that the item holds and binds it at once,
/// so that a read that fails later leaves nothing that only a local holds.
template <class Archive, class Item, class Owner, class Object>
void loadBinding(Archive &ar, const char *name, Item &item, void (Owner::*bind)(Object *))
{
    Object *object = nullptr;
    PointerChecks::readHeld(ar, name, object);
    (item.*bind)(object);
}

template <class Archive>
void serialize(Archive &ar, DiagramItemVaxlorSimu &item, unsigned int version)
{
    requireClassVersion(version);
    ar &make_nvp("_status", item._status);
}

template <class Archive>
void save(Archive &ar, const DiagramItemComputation &item, unsigned int)
{
    const QList<DiagramItemRect *> inputList = item.inputs();
    const QList<DiagramItemRect *> outputList = item.outputs();
    const std::list<DiagramItemRect *> inputs(inputList.begin(), inputList.end());
    const std::list<DiagramItemRect *> outputs(outputList.begin(), outputList.end());
    const NodeTransitionKMEG *nodeKMEG = item.nodeKMEG();
    const NodeMG *nodeMG = item.nodeMG();
    const NodeMGCapacity *nodeMGCapacity = item.nodeMGCapacity();
    const NodeSDF *nodeSDF = item.nodeSDF();
    const NodeSDFCapacity *nodeSDFCapacity = item.nodeSDFCapacity();
    const NodeUniformSDF *nodeUniformSDF = item.nodeUniformSDF();
    const NodeUniformSDFCapacity *nodeUniformSDFCapacity = item.nodeUniformSDFCapacity();
    const ShellNode *nodeShell = item.nodeShell();
    ar << make_nvp("DiagramItemRect", base_object<DiagramItemRect>(item))
       << make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item))
       << make_nvp("inputs", inputs) << make_nvp("outputs", outputs) << make_nvp("_nodeKMEG", nodeKMEG)
       << make_nvp("_nodeMG", nodeMG) << make_nvp("_nodeMGCapacity", nodeMGCapacity)
       << make_nvp("_nodeSDF", nodeSDF) << make_nvp("_nodeSDFCapacity", nodeSDFCapacity)
       << make_nvp("_nodeUniformSDF", nodeUniformSDF) << make_nvp("_nodeUniformSDFCapacity", nodeUniformSDFCapacity)
       << make_nvp("_nodeShell", nodeShell);
}

/// Ports come back as children of their node, in port order.
template <class Archive>
void load(Archive &ar, DiagramItemComputation &item, unsigned int version)
{
    requireClassVersion(version);
    std::list<DiagramItemRect *> inputs;
    std::list<DiagramItemRect *> outputs;
    ar >> make_nvp("DiagramItemRect", base_object<DiagramItemRect>(item))
        >> make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item))
        >> make_nvp("inputs", inputs) >> make_nvp("outputs", outputs);
    for (const auto &[ports, name] : {std::pair(&inputs, "inputs"), std::pair(&outputs, "outputs")})
        for (const DiagramItemRect *port : *ports)
            PointerChecks::hold(ar, port, name);
    item.setInputs(QList<DiagramItemRect *>(inputs.begin(), inputs.end()));
    item.setOutputs(QList<DiagramItemRect *>(outputs.begin(), outputs.end()));
    for (const auto *ports : {&inputs, &outputs})
        for (DiagramItemRect *port : *ports)
            adoptParts(item, {port});
    loadBinding(ar, "_nodeKMEG", item, &DiagramItemComputation::setNodeKMEG);
    loadBinding(ar, "_nodeMG", item, &DiagramItemComputation::setNodeMG);
    loadBinding(ar, "_nodeMGCapacity", item, &DiagramItemComputation::setNodeMGCapacity);
    loadBinding(ar, "_nodeSDF", item, &DiagramItemComputation::setNodeSDF);
    loadBinding(ar, "_nodeSDFCapacity", item, &DiagramItemComputation::setNodeSDFCapacity);
    loadBinding(ar, "_nodeUniformSDF", item, &DiagramItemComputation::setNodeUniformSDF);
    loadBinding(ar, "_nodeUniformSDFCapacity", item, &DiagramItemComputation::setNodeUniformSDFCapacity);
    loadBinding(ar, "_nodeShell", item, &DiagramItemComputation::setNodeShell);
    item.updateNameLabel();
}

template <class Archive>
void serialize(Archive &ar, DiagramItemTransportation &item, unsigned int version)
{
    requireClassVersion(version);
    ar &make_nvp("DiagramItemComputation", base_object<DiagramItemComputation>(item));
}

template <class Item>
struct RoutingPortElement {
    const char *name;
    DiagramItemRect *(Item::*get)() const;
    void (Item::*set)(DiagramItemRect *);
    /// Where the port sits on the triangle, in the node's coordinates.
    QRectF rect;
};

/// The elements that tell a select item from a merge item.
template <class Item>
struct RoutingElements;

template <>
struct RoutingElements<DiagramItemSelect> {
    static constexpr const char *nodeName = "_nodeSelect";
    static constexpr auto node = &DiagramItemSelect::nodeSelect;
    static constexpr auto bind = &DiagramItemSelect::setNodeSelect;
    static std::array<RoutingPortElement<DiagramItemSelect>, 3> ports()
    {
        return {{{"_input", &DiagramItemSelect::input, &DiagramItemSelect::setInput, QRectF(-5, -10, 10, 10)},
                 {"_output0", &DiagramItemSelect::output0, &DiagramItemSelect::setOutput0, QRectF(-25, 30, 10, 10)},
                 {"_output1", &DiagramItemSelect::output1, &DiagramItemSelect::setOutput1, QRectF(15, 30, 10, 10)}}};
    }
};

template <>
struct RoutingElements<DiagramItemMerge> {
    static constexpr const char *nodeName = "_nodeMerge";
    static constexpr auto node = &DiagramItemMerge::nodeMerge;
    static constexpr auto bind = &DiagramItemMerge::setNodeMerge;
    static std::array<RoutingPortElement<DiagramItemMerge>, 3> ports()
    {
        return {{{"_input0", &DiagramItemMerge::input0, &DiagramItemMerge::setInput0, QRectF(-25, -10, 10, 10)},
                 {"_input1", &DiagramItemMerge::input1, &DiagramItemMerge::setInput1, QRectF(15, -10, 10, 10)},
                 {"_output", &DiagramItemMerge::output, &DiagramItemMerge::setOutput, QRectF(-5, 30, 10, 10)}}};
    }
};

template <class Archive, class Item>
void saveRoutingNode(Archive &ar, const Item &item)
{
    using Elements = RoutingElements<Item>;
    ar << make_nvp("DiagramItemPath", base_object<DiagramItemPath>(item))
       << make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item));
    for (const auto &port : Elements::ports()) {
        const DiagramItemRect *stored = (item.*port.get)();
        ar << make_nvp(port.name, stored);
    }
    const auto *node = (item.*Elements::node)();
    ar << make_nvp(Elements::nodeName, node) << make_nvp("_optRoutingShown", item._optRoutingShown);
}

// The triangle is the one the item was built with, whatever path was stored;
// the node goes back where it was drawn: its stored corner is that of the
// triangle's bounds, not its position.
template <class Archive, class Item>
void loadRoutingNode(Archive &ar, Item &item, unsigned int version)
{
    using Elements = RoutingElements<Item>;
    requireClassVersion(version, 1);
    const QPainterPath triangle = item.path();
    ar >> make_nvp("DiagramItemPath", base_object<DiagramItemPath>(item))
        >> make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item));
    for (const auto &port : Elements::ports()) {
        DiagramItemRect *stored = nullptr;
        PointerChecks::readHeld(ar, port.name, stored);
        (item.*port.set)(stored);
        adoptParts(item, {stored});
        if (stored)
            stored->setRect(port.rect);
    }
    loadBinding(ar, Elements::nodeName, item, Elements::bind);
    item.setPath(triangle);
    placeAtStoredCorner(item, item);
    item.updateNameLabel();
    if (version >= 1) {
        ar >> make_nvp("_optRoutingShown", item._optRoutingShown);
        item.updateRoutingLabel();
    }
}

template <class Archive>
void save(Archive &ar, const DiagramItemSelect &item, unsigned int)
{
    saveRoutingNode(ar, item);
}

template <class Archive>
void load(Archive &ar, DiagramItemSelect &item, unsigned int version)
{
    loadRoutingNode(ar, item, version);
}

template <class Archive>
void save(Archive &ar, const DiagramItemMerge &item, unsigned int)
{
    saveRoutingNode(ar, item);
}

template <class Archive>
void load(Archive &ar, DiagramItemMerge &item, unsigned int version)
{
    loadRoutingNode(ar, item, version);
}

/// The arrow head of places and relay stations: its two strokes, their
/// lengths and their angles.
template <class Archive, class Item>
void saveArrowHead(Archive &ar, const Item &item)
{
    const DiagramItemLine *up = item.toArrowUP();
    const DiagramItemLine *down = item.toArrowDOWN();
    const double lengthUp = item.lengthToArrowUP();
    const double lengthDown = item.lengthToArrowDOWN();
    const double angleUp = item.angleToArrowUP();
    const double angleDown = item.angleToArrowDOWN();
    ar << make_nvp("_toArrowUP", up) << make_nvp("_toArrowDOWN", down) << make_nvp("_lengthToArrowUP", lengthUp)
       << make_nvp("_lengthToArrowDOWN", lengthDown) << make_nvp("_angleToArrowUP", angleUp)
       << make_nvp("_angleToArrowDOWN", angleDown);
}

template <class Archive, class Item>
void loadArrowHead(Archive &ar, Item &item)
{
    loadBinding(ar, "_toArrowUP", item, &Item::setToArrowUP);
    loadBinding(ar, "_toArrowDOWN", item, &Item::setToArrowDOWN);
    double value = 0.0;
    ar >> make_nvp("_lengthToArrowUP", value);
    item.setLengthToArrowUP(value);
    ar >> make_nvp("_lengthToArrowDOWN", value);
    item.setLengthToArrowDOWN(value);
    ar >> make_nvp("_angleToArrowUP", value);
    item.setAngleToArrowUP(value);
    ar >> make_nvp("_angleToArrowDOWN", value);
    item.setAngleToArrowDOWN(value);
}

template <class Archive>
void save(Archive &ar, const DiagramItemPlace &item, unsigned int)
{
    const DiagramItemEllipse *circle = item.circle();
    ar << make_nvp("DiagramLink", base_object<DiagramLink>(item))
       << make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item)) << make_nvp("_circle", circle);
    saveArrowHead(ar, item);
    const Place *place = item.place();
    const PlaceCapacity *placeCapacity = item.placeCapacity();
    ar << make_nvp("_place", place) << make_nvp("_placeCapacity", placeCapacity);
}

template <class Archive>
void load(Archive &ar, DiagramItemPlace &item, unsigned int version)
{
    requireClassVersion(version);
    DiagramItemEllipse *&circle = ArchiveAccess::circle(item);
    ar >> make_nvp("DiagramLink", base_object<DiagramLink>(item))
        >> make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item));
    PointerChecks::readHeld(ar, "_circle", circle);
    adoptParts(item, {circle});
    loadArrowHead(ar, item);
    adoptParts(item, {item.toArrowUP(), item.toArrowDOWN()});
    loadBinding(ar, "_place", item, &DiagramItemPlace::setPlace);
    loadBinding(ar, "_placeCapacity", item, &DiagramItemPlace::setPlaceCapacity);
}

template <class Archive>
void save(Archive &ar, const DiagramItemRelayStation &item, unsigned int)
{
    const DiagramItemEllipse *halfCircle = item.halfCircle();
    const DiagramItemEllipse *fullCircle = item.fullCircle();
    const DiagramItemRect *rectangle = item.rectangle();
    ar << make_nvp("DiagramLink", base_object<DiagramLink>(item))
       << make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item))
       << make_nvp("_halfCircle", halfCircle) << make_nvp("_fullCircle", fullCircle)
       << make_nvp("_rectangle", rectangle);
    saveArrowHead(ar, item);
    const RelayStation *relayStation = item.relayStation();
    ar << make_nvp("_relayStation", relayStation);
}

template <class Archive>
void load(Archive &ar, DiagramItemRelayStation &item, unsigned int version)
{
    requireClassVersion(version);
    ar >> make_nvp("DiagramLink", base_object<DiagramLink>(item))
        >> make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item));
    loadBinding(ar, "_halfCircle", item, &DiagramItemRelayStation::setHalfCircle);
    loadBinding(ar, "_fullCircle", item, &DiagramItemRelayStation::setFullCircle);
    loadBinding(ar, "_rectangle", item, &DiagramItemRelayStation::setRectangle);
    adoptParts(item, {item.halfCircle(), item.fullCircle(), item.rectangle()});
    loadArrowHead(ar, item);
    adoptParts(item, {item.toArrowUP(), item.toArrowDOWN()});
    loadBinding(ar, "_relayStation", item, &DiagramItemRelayStation::setRelayStation);
}

// The scene made for reading comes without a mode object: "mode" brings it.
template <class Archive>
void load_construct_data(Archive &ar, DiagramScene *scene, const unsigned int)
{
    ::new (scene) DiagramScene(nullptr);
    delete scene->mode;
    scene->mode = nullptr;
    builtObjects(ar).add(scene, [](DiagramScene &built) {
        built.mode = nullptr;
        built.restoreDiagramItems({});
    });
}

template <class Archive>
void load_construct_data(Archive &ar, DiagramSceneMyMode *mode, const unsigned int)
{
    ::new (mode) DiagramSceneMyMode();
    builtObjects(ar).add(mode, [](DiagramSceneMyMode &built) { built.clearGraphs(); });
}

// The model objects of a failed read are deleted with the other built
// objects, not by the items bound to them; nor do those items reach for
// the scene, which goes first.
inline void releaseBindings(DiagramItemComputation &item)
{
    item.DiagramItemComputation::clearNodes();
    item.setInputs({});
    item.setOutputs({});
}

inline void releaseBindings(DiagramItemSelect &item)
{
    item.clearNodeSelect();
}

inline void releaseBindings(DiagramItemMerge &item)
{
    item.clearNodeMerge();
}

inline void releaseBindings(DiagramItemPlace &item)
{
    item.clearPlaces();
}

inline void releaseBindings(DiagramItemRelayStation &item)
{
    item.clearRelayStation();
}

/// Items of a failed read let go of each other before any is deleted: no
/// parent deletes a child, no link or end reaches for the other.
template <class Item>
void releaseItem(Item &item)
{
    item.links.clear();
    if constexpr (std::is_base_of_v<DiagramLink, Item>) {
        ArchiveAccess::from(item) = nullptr;
        ArchiveAccess::to(item) = nullptr;
    }
    if constexpr (std::is_base_of_v<DiagramItemVaxlorSimu, Item>) {
        item.setDiagramScene(nullptr);
        releaseBindings(item);
    }
    item.setParentItem(nullptr);
}

/// Records a built item, also for the item and link pointers of the
/// registry, the link ends and the link lists.
template <class Archive, class Item>
void recordBuiltItem(Archive &ar, Item *item)
{
    BuiltObjects &built = builtObjects(ar);
    built.add(item, [](Item &read) { releaseItem(read); });
    built.template addBaseView<DiagramItem>(item);
    if constexpr (std::is_base_of_v<DiagramLink, Item>)
        built.template addBaseView<DiagramLink>(item);
}

#define VAXLOR_RECORD_BUILT_ITEM(Item)                                                                   \
    template <class Archive>                                                                         \
    void load_construct_data(Archive &ar, Item *item, const unsigned int)                            \
    {                                                                                                \
        ::new (item) Item();                                                                         \
        recordBuiltItem(ar, item);                                                                   \
    }

VAXLOR_RECORD_BUILT_ITEM(DiagramItemLine)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemRect)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemGroup)
VAXLOR_RECORD_BUILT_ITEM(DiagramLink)
VAXLOR_RECORD_BUILT_ITEM(DiagramLinkArrow)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemEllipse)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemPolygon)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemPath)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemRoundRect)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemText)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemComputation)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemTransportation)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemSelect)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemMerge)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemPlace)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemRelayStation)
#undef VAXLOR_RECORD_BUILT_ITEM

// The picture items are built without their file dialogs.
template <class Archive>
void load_construct_data(Archive &ar, DiagramItemPixmap *item, const unsigned int)
{
    ::new (item) DiagramItemPixmap(true);
    recordBuiltItem(ar, item);
}

template <class Archive>
void load_construct_data(Archive &ar, DiagramItemSvg *item, const unsigned int)
{
    ::new (item) DiagramItemSvg(true);
    recordBuiltItem(ar, item);
}

} // namespace boost::serialization

#endif
