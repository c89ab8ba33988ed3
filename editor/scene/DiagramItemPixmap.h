#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMITEMPIXMAP_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMITEMPIXMAP_H

#include "scene/DiagramItem.h"

#include "ui_diagramItemPixmapDialog.h"

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QString>

/// A bitmap picture of the canvas, loaded from an image file or pasted. It
/// has no pen or brush; its properties dialog shows the file name and loads
/// another picture with "Open File". Project files keep the file name, from
/// which the picture is loaded again.
class DiagramItemPixmap : public QObject, public QGraphicsPixmapItem, public DiagramItem {
    Q_OBJECT

public:
    /// Unless withoutOpen, asks for an image file at once (the pixmap tool);
    /// project loading passes true and then calls load.
    explicit DiagramItemPixmap(bool withoutOpen, QGraphicsItem *parent = nullptr);
    /// Shows the image of the file; the name stays even when it does not load.
    explicit DiagramItemPixmap(const QString &filename, QGraphicsItem *parent = nullptr);
    /// A string literal would silently choose the bool constructor.
    DiagramItemPixmap(const char *filename, QGraphicsItem *parent = nullptr) = delete;
    /// Shows the picture (clone and paste).
    explicit DiagramItemPixmap(const QPixmap &pixmap, QGraphicsItem *parent = nullptr);
    ~DiagramItemPixmap() override;

    /// The bounding rectangle moved by the position; transformations and the
    /// parent's position are not applied.
    QRectF sceneRect() const override;
    void detachItem(DiagramItem *item) override;
    /// The same picture, file name and position, without links, in no scene
    /// and not registered.
    DiagramItem *clone(DiagramItemGroup *group) override;
    void showDialog() override;
    virtual void connectDialog();
    virtual void geometryToDialog();
    /// Reads nothing back (the file name changes only through "Open File");
    /// refreshes the tooltip.
    virtual void dialogToGeometry();

    /// Loads the picture of the file (see SelfContainedPicture: a regular
    /// file of limited size, read without any file it names). On success the
    /// picture and the file name change together; on failure neither does,
    /// and the reason is given when asked for.
    bool load(const QString &filename, QString *reason = nullptr);
    /// Stores the name only (a pasted picture is named "none").
    void setFilename(const QString &filename);
    QString filename() const;

    /// The form of the open properties dialog; its widgets exist only while
    /// showDialog runs.
    Ui_diagramItemPixmapDialog _ui{};

public slots:
    /// Asks for an image file and loads it; a file that does not load is
    /// reported in a warning box and changes nothing.
    virtual void open();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

    QString tooltipText(const QRectF &rect) const;

private:
    void setUp();

    QString _filename;
};

#endif
