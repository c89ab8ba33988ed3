#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMITEMGROUP_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMITEMGROUP_H

#include "scene/DiagramItem.h"

#include "ui_diagramItemGroupDialog.h"

#include <QGraphicsItemGroup>
#include <QList>
#include <QObject>

#include <memory>
#include <vector>

class QStandardItem;
class QStandardItemModel;

/// A group of items that move as one: a Qt item group that is also a diagram
/// item, kept by the scene in its item and group registries. Its properties
/// dialog (built once, kept for the group's life) lists the members, shows
/// the picked one in the scene and takes it out of the group.
///
/// The members are the group's direct children that the scene's registry
/// knows. Their own children (the strokes of an arrow link, the ports of a
/// node) go with them and are never members themselves. A group that has
/// lost its last member dissolves, but never while its own dialog runs: it
/// goes once the dialog has closed.
class DiagramItemGroup : public QObject, public QGraphicsItemGroup, public DiagramItem {
    Q_OBJECT

public:
    explicit DiagramItemGroup(QGraphicsItem *parent = nullptr);
    ~DiagramItemGroup() override;

    QRectF sceneRect() const override;
    /// None: a project stores the members as items of their own, and the
    /// group comes back without them.
    QRectF localRect() const override;
    void detachItem(DiagramItem *item) override;
    /// A new group, added to this group's scene and both registries, holding
    /// a clone of every member (taken as they are before the first clone is
    /// made). A member that cannot be cloned is left out.
    DiagramItem *clone(DiagramItemGroup *group) override;
    virtual void connectDialog();
    /// Dissolves every selected group of the scene (this one only when it is
    /// selected).
    virtual void unGroup();
    /// Lists the members and runs the dialog; a group without members
    /// dissolves instead, and one that lost them in the dialog after it.
    void showDialog() override;
    virtual void setupList();
    /// Lists the members again; without any, the group dissolves (after its
    /// dialog when that runs). Nothing of the group may be used after a
    /// dissolution.
    virtual void updateList();

    /// The members go back to the groups' parents, stay in the scene and are
    /// deselected; each group leaves the registries and is deleted.
    static void dissolve(DiagramScene &scene, const std::vector<DiagramItemGroup *> &groups);
    /// The registered groups among the scene's selected items, each once, in
    /// selection order.
    static std::vector<DiagramItemGroup *> selectedGroups(const DiagramScene &scene);

    /// The widgets of the properties dialog, which lives as long as the group.
    Ui_diagramItemGroupDialog _ui{};
    /// The rows of the members list and the members, in the same order.
    QList<QStandardItem *> listItems;
    QList<QGraphicsItem *> members;
    std::unique_ptr<QStandardItemModel> model;
    /// The row picked last since the list was filled, or -1.
    int selectedRow = -1;

public slots:
    /// Picks a row: the member is framed in red in the scene.
    void clickedList(const QModelIndex &index);
    /// Takes the picked member out of the group.
    void ungroupFromList();

protected:
    void contextMenuEvent(QGraphicsSceneContextMenuEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    /// Lays again every link that ends on an item inside the group (a
    /// member, a port of one) and lies outside it.
    void updateMemberLinks();
    void fillList();
    void removeMemberFrame();
    /// Dissolves this group; nothing of it may be used afterwards.
    void dissolveSelf();

    bool _dialogRunning = false;
};

#endif
