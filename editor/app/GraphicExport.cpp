/*
 * Paints a whole graphics scene and writes it as PNG, PDF or PostScript. One render routine serves
 * both the picture and the PDF writer; PostScript is not painted directly but goes from an
 * in-memory PDF through Poppler's converter. The three file writers produce their bytes inside a
 * callback that AtomicSave gives a device, and failures come back as translated text in reason.
 */
#include "app/GraphicExport.h"

#include "common/AtomicSave.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QGraphicsScene>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QScreen>

#include <poppler-qt6.h>

#include <memory>

namespace {

// The class is no QObject, so the translation context has to be named by hand.
QString tr(const char *text)
{
    return QCoreApplication::translate("GraphicExport", text);
}

/// Pages at the resolution of the screen, as the canvas is seen.
int screenResolution()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a screen, 96 dots per inch are used; a fractional value is rounded.
    return screen ? qRound(screen->logicalDotsPerInch()) : 96;
}

bool writePdfTo(QGraphicsScene &scene, QIODevice &device)
{
    QPdfWriter writer(&device);
    // The resolution must be set before painting begins; the document is finished when render ends
    // its painter.
    writer.setResolution(screenResolution());
    GraphicExport::render(scene, writer);
    return true;
}

} // namespace

void GraphicExport::render(QGraphicsScene &scene, QPaintDevice &device)
{
    QPainter painter(&device);
    painter.setRenderHint(QPainter::Antialiasing);
    // Null rectangles select the full scene rectangle as source and the full device as target.
    scene.render(&painter, QRectF(), QRectF(), Qt::KeepAspectRatio);
    painter.end();
}

bool GraphicExport::writePng(QGraphicsScene &scene, const QString &fileName, QString &reason)
{
    const QRectF area = scene.sceneRect();
    // One scene unit becomes one pixel and fractions are cut off; at four bytes a pixel, 8000 x
    // 8000 units take 256,000,000 bytes.
    QImage picture(static_cast<int>(area.width()), static_cast<int>(area.height()),
                   QImage::Format_ARGB32_Premultiplied);
    // A scene rectangle too large for the memory gives a null picture.
    if (picture.isNull()) {
        reason = tr("not enough memory for a picture of %1 x %2 pixels")
                     .arg(static_cast<int>(area.width()))
                     .arg(static_cast<int>(area.height()));
        return false;
    }
    picture.fill(Qt::white);
    render(scene, picture);
    return AtomicSave::write(
        fileName,
        [&picture](QIODevice &device, QString &why) {
            if (picture.save(&device, "PNG"))
                return true;
            why = tr("the PNG encoder failed");
            return false;
        },
        &reason);
}

QByteArray GraphicExport::pdf(QGraphicsScene &scene)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    writePdfTo(scene, buffer);
    buffer.close();
    return bytes;
}

bool GraphicExport::writePdf(QGraphicsScene &scene, const QString &fileName, QString &reason)
{
    return AtomicSave::write(
        fileName, [&scene](QIODevice &device, QString &) { return writePdfTo(scene, device); }, &reason);
}

bool GraphicExport::writePostScript(QGraphicsScene &scene, const QString &fileName, QString &reason)
{
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf(scene));
    if (!document || document->isLocked() || document->numPages() < 1) {
        reason = tr("the page could not be converted to PostScript");
        return false;
    }
    const std::unique_ptr<Poppler::Page> page = document->page(0);
    // The size is in points (1/72 inch), the unit the converter takes for its paper.
    const QSize points = page ? page->pageSize() : QSize();
    return AtomicSave::write(
        fileName,
        [&document, points](QIODevice &device, QString &why) {
            const std::unique_ptr<Poppler::PSConverter> converter = document->psConverter();
            converter->setOutputDevice(&device);
            QList<int> pages;
            // The converter's page list counts from 1, while Document::page counts from 0.
            for (int i = 1; i <= document->numPages(); ++i)
                pages.append(i);
            converter->setPageList(pages);
            converter->setPaperWidth(points.width());
            converter->setPaperHeight(points.height());
            if (converter->convert())
                return true;
            why = tr("the PostScript conversion failed");
            return false;
        },
        &reason);
}
