#include "scene/TextItemDocument.h"

#include "scene/SelfContainedPicture.h"

#include <QPainter>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QUrl>

TextItemDocument::TextItemDocument(QObject *parent)
    : QTextDocument(parent)
    , _pixelsLeft(SelfContainedPicture::maxEmbeddedPixels)
{
}

void TextItemDocument::copy(const QTextDocument &source, QTextDocument &target)
{
    target.setDefaultFont(source.defaultFont());
    target.setDefaultTextOption(source.defaultTextOption());
    target.setDefaultStyleSheet(source.defaultStyleSheet());
    target.setIndentWidth(source.indentWidth());
    target.setPageSize(source.pageSize());
    target.rootFrame()->setFrameFormat(source.rootFrame()->frameFormat());
    target.setDocumentMargin(source.documentMargin());
    // A cursor only reads the document it is given.
    QTextCursor all(const_cast<QTextDocument *>(&source));
    QTextCursor cursor(&target);
    if (source.isEmpty()) {
        // An empty document still has the formats of its one block.
        cursor.setBlockFormat(all.blockFormat());
        cursor.setBlockCharFormat(all.blockCharFormat());
        return;
    }
    // The selection, not the document: a fragment of the whole document
    // would carry its root frame in as a table (as QTextDocument::clone does).
    all.select(QTextCursor::Document);
    cursor.insertFragment(QTextDocumentFragment(all));
}

const QImage &TextItemDocument::placeholder()
{
    static const QImage frame = [] {
        QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setPen(Qt::gray);
        painter.drawRect(0, 0, 15, 15);
        return image;
    }();
    return frame;
}

QVariant TextItemDocument::loadResource(int type, const QUrl &name)
{
    // Never the base implementation: it reads local files, and a null answer
    // makes the image handler read the file itself. Each answer is kept, so
    // an image is decoded once however often it is drawn.
    QVariant resource;
    if (type == StyleSheetResource) {
        resource = QString();
    } else if (type == ImageResource) {
        const QImage image = embeddedImage(name);
        resource = image.isNull() ? placeholder() : image;
    } else {
        return resource;
    }
    addResource(type, name, resource);
    return resource;
}

QImage TextItemDocument::embeddedImage(const QUrl &name)
{
    const std::optional<QByteArray> payload =
        SelfContainedPicture::dataUrlPayload(name.toString(QUrl::FullyEncoded));
    if (!payload)
        return {};
    QString reason;
    QImage image = SelfContainedPicture::image(*payload, QByteArray(), _pixelsLeft, reason);
    _pixelsLeft -= qint64(image.width()) * image.height();
    return image;
}
