/*
 * Shows an SVG file as a canvas item. Every picture comes in through load, which reads the file,
 * passes it through SelfContainedPicture, parses it into a fresh renderer and swaps that in only
 * if all steps succeed. The open slot asks for a file and reports failures, while the file name
 * constructor and clone load without any message. A move refreshes the links and the tooltip.
 */
#include "scene/DiagramItemSvg.h"

#include "common/Prompts.h"
#include "scene/DiagramItemGroup.h"
#include "scene/PropertiesDialog.h"
#include "scene/SelfContainedPicture.h"
#include "scene/ShapeDialogTransfer.h"

#include <QBuffer>
#include <QDebug>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <optional>

// Asks the user for a file during construction; pass true as withoutOpen to get an empty item
// without a prompt.
DiagramItemSvg::DiagramItemSvg(QGraphicsItem *parent)
    : DiagramItemSvg(false, parent)
{
}

DiagramItemSvg::DiagramItemSvg(bool withoutOpen, QGraphicsItem *parent)
    : QGraphicsSvgItem(parent)
{
    setUp();
    if (!withoutOpen)
        open();
}

DiagramItemSvg::DiagramItemSvg(const QString &fileName, QGraphicsItem *parent)
    : QGraphicsSvgItem(parent)
{
    setUp();
    load(fileName);
    // Set again because load stores the name only on success; after a failure the item still
    // remembers its file.
    _filename = fileName;
    setToolTip(tooltipText(boundingRect()));
}

// The renderer goes before the Qt item, which no longer draws by then.
DiagramItemSvg::~DiagramItemSvg() = default;

void DiagramItemSvg::setUp()
{
    setDrawingItemFlags(*this);
    _item = this;
}

QString DiagramItemSvg::tooltipText(const QRectF &rect) const
{
    return ShapeDialogTransfer::tooltip(tr("SVG in (X:"), rect);
}

void DiagramItemSvg::showDialog()
{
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

// Only shifts by the position: bounds (0, 0, 40, 30) at (100, 50) give (100, 50, 40, 30). Rotation
// and scale are not included.
QRectF DiagramItemSvg::sceneRect() const
{
    return boundingRect().translated(pos());
}

void DiagramItemSvg::detachItem(DiagramItem *item)
{
    detachFromLinks(item);
}

// Reads the file again by name, so the copy shows what the file holds now. Unlike the position,
// links are not carried over.
DiagramItem *DiagramItemSvg::clone(DiagramItemGroup *group)
{
    auto *copy = new DiagramItemSvg(filename(), nullptr);
    copy->setGroup(group);
    copy->setIcon(icon());
    copy->setPos(pos());
    return copy;
}

// Changes the name alone; the picture stays until load is called.
void DiagramItemSvg::setFilename(const QString &filename)
{
    _filename = filename;
}

QString DiagramItemSvg::filename() const
{
    return _filename;
}

// The button loads the chosen file into the item at once, without waiting for the dialog to be
// accepted.
void DiagramItemSvg::connectDialog()
{
    connect(_ui.openButton, &QPushButton::clicked, this, &DiagramItemSvg::open);
}

void DiagramItemSvg::geometryToDialog()
{
    _ui.lineEditFilename->setText(_filename);
}

void DiagramItemSvg::dialogToGeometry()
{
    _ui.lineEditFilename->setText(_filename);
    setToolTip(tooltipText(sceneRect()));
}

// On failure the previous picture, name and tooltip remain. The reason pointer may be null.
bool DiagramItemSvg::load(const QString &fileName, QString *reason)
{
    QString why;
    std::optional<QByteArray> svg = SelfContainedPicture::file(fileName, why);
    if (svg)
        svg = SelfContainedPicture::svg(*svg, why);
    auto renderer = std::make_unique<QSvgRenderer>();
    // Read through a device: given the bytes, Qt would decode them whole at
    // once, at twice their size.
    QBuffer text;
    if (svg) {
        text.setData(*svg);
        text.open(QIODevice::ReadOnly);
    }
    QXmlStreamReader xml(&text);
    // The check on svg comes first, so the unopened buffer is not parsed when reading failed.
    const bool valid = svg && renderer->load(&xml);
    qDebug() << "FileSVGOpen: " << fileName << valid;
    if (!valid) {
        if (reason)
            *reason = svg ? tr("it holds no SVG picture") : why;
        return false;
    }
    // Qt needs this notice before the bounding rectangle changes, or its scene index goes stale.
    prepareGeometryChange();
    // No element id: the whole document is drawn.
    setSharedRenderer(renderer.get());
    // The item does not own a shared renderer, so this member keeps it alive. The old one is
    // released only after the item has switched to the new one.
    _renderer = std::move(renderer);
    _filename = fileName;
    setToolTip(tooltipText(sceneRect()));
    update();
    return true;
}

void DiagramItemSvg::open()
{
    const QString caption = tr("Open SVG file");
    const QString chosen = Prompts::current().openFileName(nullptr, caption, QString(), tr("SVG file (*.svg)"));
    QString reason;
    // A cancelled prompt gives an empty name and ends quietly; only a failed load reaches the
    // warning.
    if (chosen.isEmpty() || load(chosen, &reason))
        return;
    Prompts::current().warning(nullptr, caption, tr("Could not read %1 as an SVG picture: %2").arg(chosen, reason));
}

void DiagramItemSvg::contextMenuEvent(QGraphicsSceneContextMenuEvent *event)
{
    if (ShapeDialogTransfer::menuEntryChosen(tr("Show Properties"), event))
        showDialog();
}

QVariant DiagramItemSvg::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionHasChanged) {
        updateLinks();
        setToolTip(tooltipText(sceneRect()));
    }
    return QGraphicsSvgItem::itemChange(change, value);
}
