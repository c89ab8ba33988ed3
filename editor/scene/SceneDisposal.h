#ifndef VAXLOR_EDITOR_SCENE_SCENEDISPOSAL_H
#define VAXLOR_EDITOR_SCENE_SCENEDISPOSAL_H

#include <QList>

class DiagramScene;
class QGraphicsItem;

/// The one way a whole drawing goes (closing it, opening a project over it,
/// ending the program), so that no destructor reaches an item that is gone.
///
/// First the items that only the copy history still holds (in no scene) are
/// deleted, leaving the scene's registries with their children. Then every registered item gets its closing flag, so that the
/// destructors leave the model graphs alone, and the scene's items are
/// deleted one at a time through DiagramScene::deleteItem (the registries and
/// the tracker hear of each): links of every kind first, as their
/// destructors still reach their ends, then the other top-level items with
/// their children. The registry is read again after each deletion, so an
/// entry whose item went with its parent is never used. The scene goes last,
/// taking its mode object and model graphs with it.
class SceneDisposal {
public:
    /// Deletes the detached items and the scene with everything on it; the
    /// pointer is cleared. A null scene only deletes the detached items.
    static void dispose(DiagramScene *&scene, const QList<QGraphicsItem *> &detachedItems);
};

#endif
