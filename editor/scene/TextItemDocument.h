#ifndef VAXLOR_EDITOR_SCENE_TEXTITEMDOCUMENT_H
#define VAXLOR_EDITOR_SCENE_TEXTITEMDOCUMENT_H

#include <QImage>
#include <QTextDocument>

/// The document of a text item. A text item shows its own HTML only: an
/// image, a background or a style sheet that the HTML names by a path or a
/// URL is never read (a drawing comes by mail; its text must not make the
/// editor read local files, wait on a FIFO or read a device without end).
/// Images the HTML embeds as data: URLs are shown while they are bitmaps
/// within the pixel budget of SelfContainedPicture; every other image is
/// drawn as a placeholder and a named style sheet is empty. The HTML keeps
/// what it names, so saving writes it back unchanged.
class TextItemDocument : public QTextDocument {
    Q_OBJECT

public:
    explicit TextItemDocument(QObject *parent = nullptr);

    /// Gives target, an empty document, the text, formats, default font and
    /// layout settings of source (what QTextDocument::clone copies, into a
    /// document of this class).
    static void copy(const QTextDocument &source, QTextDocument &target);

    /// What stands for an image that is not shown: a small grey frame.
    static const QImage &placeholder();

protected:
    QVariant loadResource(int type, const QUrl &name) override;

private:
    QImage embeddedImage(const QUrl &name);

    qint64 _pixelsLeft;
};

#endif
