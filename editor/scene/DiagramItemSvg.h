#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMITEMSVG_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMITEMSVG_H

#include "scene/DiagramItem.h"

#include "ui_diagramItemSvgDialog.h"

#include <QGraphicsSvgItem>
#include <QString>

#include <memory>

class QSvgRenderer;

/// An SVG picture of the canvas, drawn whole from a file. It has no pen or
/// brush; its properties dialog shows the file name and loads another
/// picture with "Open File". Project files keep the file name, from which
/// the picture is loaded again.
class DiagramItemSvg : public QGraphicsSvgItem, public DiagramItem {
    Q_OBJECT

public:
    /// Asks for an SVG file at once (the SVG tool).
    explicit DiagramItemSvg(QGraphicsItem *parent = nullptr);
    /// Asks for nothing when withoutOpen (project loading, which then loads
    /// the stored file).
    explicit DiagramItemSvg(bool withoutOpen, QGraphicsItem *parent = nullptr);
    /// Shows the picture of the file; the name stays even when it does not load.
    explicit DiagramItemSvg(const QString &fileName, QGraphicsItem *parent = nullptr);
    /// A string literal would silently choose the bool constructor.
    DiagramItemSvg(const char *fileName, QGraphicsItem *parent = nullptr) = delete;
    ~DiagramItemSvg() override;

    void showDialog() override;
    /// The bounding rectangle moved by the position; transformations and the
    /// parent's position are not applied.
    QRectF sceneRect() const override;
    void detachItem(DiagramItem *item) override;
    /// The same file, loaded again, at the same position; without links, in
    /// no scene and not registered.
    DiagramItem *clone(DiagramItemGroup *group) override;
    /// Stores the name only.
    virtual void setFilename(const QString &filename);
    virtual QString filename() const;
    virtual void connectDialog();
    virtual void geometryToDialog();
    /// Reads nothing back (the file name changes only through "Open File");
    /// refreshes the tooltip.
    virtual void dialogToGeometry();

    /// Loads the picture of the file (see SelfContainedPicture: a regular
    /// file of limited size, read without any file it names). On success the
    /// picture and the file name change together; on failure neither does,
    /// and the reason is given when asked for.
    bool load(const QString &fileName, QString *reason = nullptr);

    /// The form of the open properties dialog; its widgets exist only while
    /// showDialog runs.
    Ui_diagramItemSvgDialog _ui{};

public slots:
    /// Asks for an SVG file and loads it; a file that does not read as an SVG
    /// picture is reported in a warning box and changes nothing.
    virtual void open();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    QString tooltipText(const QRectF &rect) const;

private:
    void setUp();

    QString _filename;
    /// The renderer the Qt item draws with; replaced by every successful load.
    std::unique_ptr<QSvgRenderer> _renderer;
};

#endif
