#ifndef VAXLOR_EDITOR_ARCHIVE_ARCHIVEACCESS_H
#define VAXLOR_EDITOR_ARCHIVE_ARCHIVEACCESS_H

// The members that project files fill directly, granted by a friend
// declaration in each class: reading must not run the setters' side effects
// (the graph setters delete the other graphs, for one), and a failed read
// drops a link's ends without touching them.

#include "items/DiagramItemPlace.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramSceneMyMode.h"

struct ArchiveAccess {
    static GraphMG *&graphMG(DiagramSceneMyMode &m) { return m._graphMG; }
    static GraphMGCapacity *&graphMGCapacity(DiagramSceneMyMode &m) { return m._graphMGCapacity; }
    static GraphSDF *&graphSDF(DiagramSceneMyMode &m) { return m._graphSDF; }
    static GraphSDFCapacity *&graphSDFCapacity(DiagramSceneMyMode &m) { return m._graphSDFCapacity; }
    static GraphUniformSDF *&graphUniformSDF(DiagramSceneMyMode &m) { return m._graphUniformSDF; }
    static GraphUniformSDFCapacity *&graphUniformSDFCapacity(DiagramSceneMyMode &m)
    {
        return m._graphUniformSDFCapacity;
    }
    static GraphLID *&graphLID(DiagramSceneMyMode &m) { return m._graphLID; }
    static GraphKMEG *&graphKMEG(DiagramSceneMyMode &m) { return m._graphKMEG; }
    static DiagramItem *&from(DiagramLink &l) { return l._from; }
    static DiagramItem *&to(DiagramLink &l) { return l._to; }
    static QGraphicsItem *&graphicsItem(DiagramLink &l) { return l._item; }
    // The place's token mark has no setter of its own: drawing makes it.
    static DiagramItemEllipse *&circle(DiagramItemPlace &p) { return p._circle; }
};

#endif
