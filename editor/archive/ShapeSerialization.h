/*
 * Turns each drawing shape into named archive elements and back, through a save and a load per
 * class that share helpers for boxes and pictures. A load checks the class version, reads the
 * elements in the order in which save wrote them, hands the values to the item and places it last.
 * Every class writes its base part first, so a base's load runs inside that of the derived class.
 * The line and path loads therefore leave the placing to a link or a rounded rectangle. Picture
 * loads also need the project directory, which travels with the archive and has to be set before
 * the items are read.
 */
#ifndef VAXLOR_EDITOR_ARCHIVE_SHAPESERIALIZATION_H
#define VAXLOR_EDITOR_ARCHIVE_SHAPESERIALIZATION_H

// The archive form of the drawing shapes: lines, groups, rectangles,
// ellipses, polygons, paths, rounded rectangles, texts and pictures. Each
// shape goes back to its stored corner once its values are set.

#include "archive/ArchiveFault.h"
#include "archive/ClassVersion.h"
#include "archive/ItemSerializationCommon.h"
#include "archive/PainterPathBytes.h"
#include "archive/QtSerialization.h"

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
#include "scene/TextLimits.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/vector.hpp>
#include <boost/serialization/version.hpp>

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPainterPath>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// The macro gives each class a serialize function that calls save or load by the archive's
// direction. It opens the boost::serialization namespace itself, so these lines have to stay
// outside any namespace.
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemLine)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemRect)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemGroup)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemEllipse)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemPolygon)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemPath)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemRoundRect)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemText)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemPixmap)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemSvg)
BOOST_CLASS_VERSION(DiagramItemEllipse, 1)
BOOST_CLASS_VERSION(DiagramItemPath, 1)
BOOST_CLASS_VERSION(DiagramItemText, 1)

/// The directory of the project being read: stored picture names that are
/// relative are taken from there, not from the working directory.
struct ProjectDirectory {
    // While this is empty, resolve returns relative names unchanged, and Qt then takes them from
    // the working directory.
    QString path;

    static void *helperKey()
    {
        // Only the address matters, as the key of the helper: it is the same on every call and no
        // other object has it.
        static char key;
        return &key;
    }
    // The archive creates the helper on the first call and returns the same one from then on, so a
    // path assigned through this reference is what resolve sees for the rest of that archive's
    // life.
    template <typename Archive>
    static QString &of(Archive &ar)
    {
        return ar.template get_helper<ProjectDirectory>(helperKey()).path;
    }
    template <typename Archive>
    static QString resolve(Archive &ar, const QString &stored)
    {
        const QString &directory = of(ar);
        // With the directory "/work/plan", the stored name "img/a.png" becomes
        // "/work/plan/img/a.png", while "/pics/a.png" is absolute and stays as it is.
        return QFileInfo(stored).isRelative() && !directory.isEmpty() ? QDir(directory).filePath(stored) : stored;
    }
};

namespace boost::serialization {

template <class Archive>
void save(Archive &ar, const DiagramItemLine &item, unsigned int)
{
    // make_nvp takes its value by reference and does not accept a temporary, so values from
    // getters get a named variable first, here and in the other saves.
    const QLineF line = item.line();
    const QPen pen = item.pen();
    // base_object writes the DiagramItem part and also tells Boost how the two classes are
    // related, which it needs for items stored through a pointer to the base.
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
    // A link is placed once its ends are read (see DiagramLink).
    if (!dynamic_cast<DiagramLink *>(&item))
        placeAtStoredCorner(ar, item, item);
}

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
    placeAtStoredCorner(ar, item, item);
}

/// Rectangle and ellipse items: the shape's top-left goes to the stored
/// corner, its size is the stored one.
template <class Archive, class Item>
void saveBoxItem(Archive &ar, const Item &item)
{
    // Translating shifts the corner and keeps the width and height, the only parts of this
    // rectangle that loadBoxItem uses.
    const QRectF rect = item.rect().translated(StoredPlace(item).moved);
    const QPen pen = item.pen();
    const QBrush fillBrush = item.brush();
    ar << make_nvp("DiagramItem", base_object<DiagramItem>(item)) << make_nvp("rect", rect) << make_nvp("pen", pen)
       << make_nvp("fillBrush", fillBrush);
}

// supported is the highest class version that the caller can read: the ellipse passes 1, the
// rectangle keeps the default 0.
template <class Archive, class Item>
void loadBoxItem(Archive &ar, Item &item, unsigned int version, unsigned int supported = 0)
{
    requireClassVersion(version, supported);
    QRectF rect;
    QPen pen;
    QBrush fillBrush;
    ar >> make_nvp("DiagramItem", base_object<DiagramItem>(item)) >> make_nvp("rect", rect) >> make_nvp("pen", pen)
        >> make_nvp("fillBrush", fillBrush);
    // The corner comes from the item's topX and topY, not from the stored rectangle. With topX 100
    // and topY 200, a stored (5, 7, 40 x 30) becomes (100, 200, 40 x 30).
    item.setRect(QRectF(item.topX, item.topY, rect.width(), rect.height()));
    item.setPen(pen);
    item.setBrush(fillBrush);
    placeAtStoredCorner(ar, item, item);
}

template <class Archive>
void save(Archive &ar, const DiagramItemEllipse &item, unsigned int)
{
    // The angles follow the shared box elements, so load has to call loadBoxItem before it reads
    // them.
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
    // A version 0 item ends after its fill brush; asking for the angles there would read into
    // whatever follows it.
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
    // Any number other than Qt::WindingFill counts as odd-even: a stored 7 neither fails the read
    // nor reaches the item as a value outside the enum.
    item.setFillRule(fillRule == Qt::WindingFill ? Qt::WindingFill : Qt::OddEvenFill);
    placeAtStoredCorner(ar, item, item);
}

template <class Archive>
void save(Archive &ar, const DiagramItemPath &item, unsigned int)
{
    const QPen pen = item.pen();
    const QBrush fillBrush = item.brush();
    // The path is stored as one block of bytes, which PainterPathBytes::read has to be able to
    // take apart again.
    const std::vector<char> data = PainterPathBytes::write(item.path());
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
        const std::optional<QPainterPath> path = PainterPathBytes::read(data);
        // Bytes that give no path end the whole read with an exception, unlike a version 0 item,
        // which legitimately has none.
        if (!path)
            throw ArchiveFault("element \"data\" of a path item does not hold a painter path as Qt writes it");
        item.setPath(*path);
    }
    // A rounded rectangle lays its own path at the stored corner.
    if (!dynamic_cast<DiagramItemRoundRect *>(&item))
        placeAtStoredCorner(ar, item, item);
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
    // This runs the path's load on the same item, which sets pen, brush and path but skips the
    // placing, because the item is a rounded rectangle.
    ar >> make_nvp("DiagramItemPath", base_object<DiagramItemPath>(item)) >> make_nvp("_rect", rect)
        >> make_nvp("_x_arc", xArc) >> make_nvp("_y_arc", yArc);
    item._rect = rect;
    item._x_arc = xArc;
    item._y_arc = yArc;
    // Has to come after all three fields are set and before the placing, so that the shape being
    // placed is the one for the stored rectangle and arcs.
    item.updatePath();
    placeAtStoredCorner(ar, item, item);
}

/// "the text at (x, y)": where a text that is beyond TextLimits stands.
inline std::string textAt(double x, double y)
{
    // QString::number keeps six significant digits and drops trailing zeros: 12.5 is written as
    // "12.5", where std::to_string would give "12.500000".
    return "the text at (" + QString::number(x).toStdString() + ", " + QString::number(y).toStdString() + ")";
}

// Texts are stored as HTML. A text that reading would refuse is not written:
// whatever the editor saves must open again.
template <class Archive>
void save(Archive &ar, const DiagramItemText &item, unsigned int)
{
    const QString html = item.toHtml();
    const QString fault = TextLimits::htmlFault(html);
    // An empty fault means that the text is within the limits. The check precedes the first write,
    // so a refused text leaves none of its own elements in the archive.
    if (!fault.isEmpty()) {
        const QPointF at = item.sceneRect().topLeft();
        throw std::runtime_error(textAt(at.x(), at.y()) + " could not be opened again: " + fault.toStdString());
    }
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
    // The read filled only the two fields; the setters pass the same values on to the text as it
    // is drawn.
    item.setDefaultTextColor(item._defaultTextColor);
    item.setFont(item._font);
    QString fault;
    if (!item.setHtmlWithinLimits(textFromArchive(text), fault)) {
        // The item is not placed until the end of this function, so the message takes the position
        // from the stored corner instead of the scene.
        const QPointF at = storedCorner(ar, item);
        throw ArchiveFault(textAt(at.x(), at.y()) + " cannot be shown: " + fault.toStdString());
    }

    if (version >= 1) {
        // In Qt a text width of -1 means that lines are not wrapped. Version 0 files have no width
        // element, and the item then keeps the width it has.
        double width = -1.0;
        ar >> make_nvp("width", width);
        item.setTextWidth(width);
    }
    // The width decides where lines break and thus how large the text is, so the placing waits for
    // it.
    placeAtStoredCorner(ar, item, item);
}

/// Pixmap and SVG items: the stored file name, loaded as a picture on
/// reading without any dialog. A picture that cannot be loaded (missing, or
/// refused because it is no regular file or too large) leaves the item
/// empty, with the name kept for the next save: the drawing opens without it.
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
    QString reason;
    if (!item.load(ProjectDirectory::resolve(ar, filename), &reason))
        qDebug().noquote() << "Could not load the picture" << filename << ":" << reason;
    // Keeps the name as stored, not the resolved path, whether or not the picture loaded. A
    // relative "img/a.png" is thus saved as "img/a.png" again and does not tie the project to its
    // present directory.
    item.setFilename(filename);
    placeAtStoredCorner(ar, item, item);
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

} // namespace boost::serialization

#endif
