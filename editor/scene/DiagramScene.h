#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMSCENE_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMSCENE_H

#include "scene/DiagramItemRegistry.h"

#include <QGraphicsScene>
#include <QPointer>
#include <QPointF>
#include <QStatusBar>

#include <unordered_map>
#include <vector>

struct DeletedItems;
class DiagramItem;
class DiagramItemGroup;
class DiagramItemTracker;
class DiagramSceneMyMode;
class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QHBoxLayout;
class QLabel;
class Ui_develLogDialog;
class Ui_treeDialog;

/// The canvas of the editor. It owns the editing-mode object, keeps the
/// registry of every diagram item drawn on it and a registry of groups, shows
/// the pointer coordinates in a status bar, and hands every mouse and key
/// event to the mode object, which does all selecting, moving and drawing:
/// no mouse event reaches QGraphicsScene's own handlers.
///
/// Items enter the registries through whoever creates them and leave them
/// through deleteItem, the one way to delete a diagram item: it takes the item
/// and its descendants out of both registries and the mode object's picks,
/// tells the tracker, then deletes the item.
class DiagramScene : public QGraphicsScene {
    Q_OBJECT

public:
    explicit DiagramScene(QObject *parent = nullptr);
    ~DiagramScene() override;

    /// Adds a coordinate widget to the bar (a null bar is only stored). The
    /// scene deletes only that widget, never the bar.
    void setStatusBar(QStatusBar *statusBar);
    QStatusBar *statusBar() const { return _statusBar.data(); }
    QWidget *coordinateWidget() const { return _coordinateWidget; }
    void setTreeDialog(Ui_treeDialog *treeDialog);
    Ui_treeDialog *treeDialog() const { return _treeDialog; }
    void setDevelLogDialog(Ui_develLogDialog *develLogDialog);
    /// The scene position of the mouse event before the last one, as the
    /// coordinate labels show it (six significant digits); without labels
    /// the position itself.
    QPointF lastMousePos() const;
    void appendToDevelLog(const QString &text);

    /// Appends, with no duplicate or null test.
    void addDiagramItem(DiagramItem *item);
    /// Erases the first entry equal to the item; the mode object forgets the
    /// item and its descendants in any case.
    void removeDiagramItem(DiagramItem *item);
    /// The last registered item standing for a graphics item, or null.
    DiagramItem *findDiagramItem(QGraphicsItem *item) const;
    /// The registered item of the topmost graphics item at a scene point.
    DiagramItem *findDiagramItemAt(const QPointF &point) const;
    DiagramItem *findDiagramItemAt(qreal x, qreal y) const;
    /// The graphics item at the registry index of the item, or null.
    QGraphicsItem *sceneItemAtIndexOf(DiagramItem *item) const;
    const std::vector<DiagramItem *> &diagramItems() const { return _diagramItems.entries(); }
    bool isRegistered(const DiagramItem *item) const { return _diagramItems.contains(item); }
    /// Replaces the registry with a loaded one.
    void restoreDiagramItems(std::vector<DiagramItem *> items);

    /// Appends unless already registered.
    void addDiagramItemGroup(DiagramItemGroup *group);
    void removeDiagramItemGroup(DiagramItemGroup *group);
    DiagramItemGroup *findDiagramItemGroup(QGraphicsItem *item) const;
    const std::vector<DiagramItemGroup *> &diagramItemGroups() const { return _diagramItemGroups; }

    /// Told of every deletion made through deleteItem; not owned, may be null.
    void setItemTracker(DiagramItemTracker *tracker);
    DiagramItemTracker *itemTracker() const { return _tracker; }
    /// Deletes the items with their descendants (see the class comment).
    /// Given items that descend from another given item go with it.
    void deleteItem(QGraphicsItem *item);
    void deleteItem(DiagramItem *item);
    void deleteItems(const QList<QGraphicsItem *> &items);
    /// Deletes items that are in no scene (such as copies kept for pasting)
    /// the same way, telling the tracker when there is one.
    static void deleteDetachedItems(const QList<QGraphicsItem *> &items, DiagramItemTracker *tracker);

    /// highlight on every registered item, in registry order.
    virtual void highlightAll(bool on);

    /// Sets the scene rectangle to minimum, grown to hold every item with a
    /// margin: the view scrolls only within the scene rectangle, so an item
    /// outside it could never be seen, nor exported as a picture.
    void growSceneRectToItems(const QRectF &minimum);

    /// The editing-mode object; owned.
    DiagramSceneMyMode *mode = nullptr;
    /// Scene position of the last stored press (written by the mode object).
    QPointF pressPos;
    /// Temporary items of the drawing tools; owned while set.
    QGraphicsLineItem *tempLine = nullptr;
    std::vector<QGraphicsLineItem *> tempSegments;
    QGraphicsRectItem *tempRect = nullptr;
    QGraphicsEllipseItem *tempEllipse = nullptr;

public slots:
    /// Opens the properties dialog of the first selected item (the first
    /// registry entry standing for it).
    void showItemProperties();

signals:
    void itemInserted(QGraphicsItem *item);
    void itemSelected(QGraphicsItem *item);
    void itemRotated(QGraphicsItem *item);
    void itemScaled(QGraphicsItem *item);

protected:
    /// Claims the keys that the current mode uses before a shortcut of the
    /// window can take them (Ctrl+Plus scales in the Scale mode, and zooms
    /// the view everywhere else).
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void updateCoordinates(QGraphicsSceneMouseEvent *event);

private:
    using Dispatcher = void (DiagramSceneMyMode::*)();
    void forwardMouseEvent(QGraphicsSceneMouseEvent *event, Dispatcher dispatcher);
    static void deleteCollected(const std::vector<QGraphicsItem *> &roots,
                                const std::vector<DiagramItem *> &bareItems, DiagramScene *scene,
                                DiagramItemTracker *tracker);
    /// Both registries and the mode object's picks let go of the items.
    void unregister(const DeletedItems &items);
    void deleteAllItems();

    QPointer<QStatusBar> _statusBar;
    QPointer<QWidget> _coordinateWidget;
    QPointer<QLabel> _xLabel;
    QPointer<QLabel> _yLabel;
    Ui_treeDialog *_treeDialog = nullptr;
    Ui_develLogDialog *_develLogDialog = nullptr;
    QPointF _lastMousePos;
    DiagramItemRegistry _diagramItems;
    std::vector<DiagramItemGroup *> _diagramItemGroups;
    std::unordered_map<const QGraphicsItem *, DiagramItemGroup *> _groupByGraphicsItem;
    DiagramItemTracker *_tracker = nullptr;
};

#endif
