#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMITEMTRACKER_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMITEMTRACKER_H

struct DeletedItems;

/// Told of every item deletion, so that whatever keeps item pointers outside
/// the scene (copy history, tree rows, highlights) can drop them in time.
class DiagramItemTracker {
public:
    virtual ~DiagramItemTracker();

    /// The items have left the registries and are about to be deleted.
    virtual void itemsAboutToBeDeleted(const DeletedItems &items) = 0;
};

#endif
