/*
 * Shows a bitmap on the canvas, taken from a file or handed over ready. A file passes through
 * load, which reads the bytes, decodes them to an image, and replaces the picture and the stored
 * name once both steps have succeeded. open puts a file prompt before load and a warning after a
 * failure; it serves both the constructor and the button of the form. The tooltip follows the
 * picture's size and position, so each change of either renews it.
 */
#include "scene/DiagramItemPixmap.h"

#include "common/Prompts.h"
#include "scene/DiagramItemGroup.h"
#include "scene/IconCache.h"
#include "scene/PropertiesDialog.h"
#include "scene/SelfContainedPicture.h"
#include "scene/ShapeDialogTransfer.h"

#include <QDebug>
#include <QFileInfo>

#include <limits>
#include <optional>

// With withoutOpen true the item starts without picture, name or tooltip until load succeeds.
// Otherwise the prompt runs inside the constructor, where the virtual open is this class's own; a
// cancelled prompt leaves the item just as empty.
DiagramItemPixmap::DiagramItemPixmap(bool withoutOpen, QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent)
{
    setUp();
    if (!withoutOpen)
        open();
}

DiagramItemPixmap::DiagramItemPixmap(const QString &filename, QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent)
{
    setUp();
    if (!load(filename))
        qDebug() << "DiagramItemPixmap:: Problem loading pixmap";
    // Needed for the failure case: load then leaves name and tooltip untouched, so both are set
    // here.
    _filename = filename;
    setToolTip(tooltipText(boundingRect()));
}

DiagramItemPixmap::DiagramItemPixmap(const QPixmap &pixmap, QGraphicsItem *parent)
    : QGraphicsPixmapItem(pixmap, parent)
{
    setUp();
    setToolTip(tooltipText(boundingRect()));
}

DiagramItemPixmap::~DiagramItemPixmap() = default;

void DiagramItemPixmap::setUp()
{
    setDrawingItemFlags(*this);
    _item = this;
    setIcon(IconCache::icon(QStringLiteral(":/Tools/icons/frame_image.png")));
}

QString DiagramItemPixmap::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("Pixmap in (X:"), rect);
}

// With a position of (30, 40) the rectangle moves by 30 and 40 and keeps its size, even when the
// item is scaled.
QRectF DiagramItemPixmap::sceneRect() const
{
    return boundingRect().translated(pos());
}

void DiagramItemPixmap::detachItem(DiagramItem *item)
{
    detachFromLinks(item);
}

DiagramItem *DiagramItemPixmap::clone(DiagramItemGroup *group)
{
    auto *copy = new DiagramItemPixmap(pixmap(), nullptr);
    copy->setGroup(group);
    copy->setIcon(icon());
    copy->setFilename(_filename);
    // Set after setGroup, because joining a group makes it the parent and rewrites the position;
    // the copied position therefore counts in the group's coordinates.
    copy->setPos(pos());
    return copy;
}

void DiagramItemPixmap::showDialog()
{
    // The first callback uses the form's widgets, so the form must be set up before it runs; the
    // second one takes over the result.
    PropertiesDialog::run(
        *this, _ui,
        [this] {
            connectDialog();
            geometryToDialog();
        },
        [this] {
            dialogToGeometry();
            update();
        });
}

void DiagramItemPixmap::connectDialog()
{
    connect(_ui.openButton, &QPushButton::clicked, this, &DiagramItemPixmap::open);
}

void DiagramItemPixmap::geometryToDialog()
{
    _ui.lineEditFilename->setText(_filename);
}

// Text typed into the field is replaced by the stored name.
void DiagramItemPixmap::dialogToGeometry()
{
    _ui.lineEditFilename->setText(_filename);
    setToolTip(tooltipText(sceneRect()));
}

// Both steps write their reason into the same string, so the caller gets that of the step that
// failed.
bool DiagramItemPixmap::load(const QString &filename, QString *reason)
{
    QString why;
    const std::optional<QByteArray> bytes = SelfContainedPicture::file(filename, why);
    // The suffix matters only where the content shows no format.
    const QImage image = bytes ? SelfContainedPicture::image(*bytes, QFileInfo(filename).suffix().toLatin1(),
                                                             std::numeric_limits<qint64>::max(), why)
                               : QImage();
    // Checked before anything is assigned, so a failed read or decode keeps the old picture
    // together with its name. A null image also stands for bytes that could not be read.
    if (image.isNull()) {
        if (reason)
            *reason = why;
        return false;
    }
    setPixmap(QPixmap::fromImage(image));
    _filename = filename;
    // Comes after setPixmap, because the rectangle is that of the new picture.
    setToolTip(tooltipText(sceneRect()));
    return true;
}

void DiagramItemPixmap::setFilename(const QString &filename)
{
    _filename = filename;
}

QString DiagramItemPixmap::filename() const
{
    return _filename;
}

// Pressed in the properties dialog, this replaces the picture at once, before the dialog is
// accepted.
void DiagramItemPixmap::open()
{
    const QString caption = tr("Open Pixmap file");
    const QString chosen = Prompts::current().openFileName(nullptr, caption, QString(),
                                                           tr(" File image (*.png *.bmp *.jpg *.xpm *.gif)"));
    if (chosen.isEmpty())
        return;
    QString reason;
    if (load(chosen, &reason))
        return;
    qDebug() << "DiagramItemPixmap::open() Problem loading pixmap";
    // The two-argument arg fills both places in one pass, so a file name that itself contains "%2"
    // is shown unchanged.
    Prompts::current().warning(nullptr, caption, tr("Could not read %1 as a picture: %2").arg(chosen, reason));
}

void DiagramItemPixmap::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (ShapeDialogTransfer::menuEntryChosen(tr("Show Properties"), event))
        showDialog();
}

QVariant DiagramItemPixmap::itemChange(GraphicsItemChange change, const QVariant &value)
{
    // sceneRect adds pos(), which already holds the new position at this notice.
    if (change == ItemPositionHasChanged) {
        updateLinks();
        setToolTip(tooltipText(sceneRect()));
    }
    return QGraphicsPixmapItem::itemChange(change, value);
}
