#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMSCENEGRAPHKIND_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMSCENEGRAPHKIND_H

#include "model/GraphKind.h"

/// The kind of model graph a scene draws: 0 none (plain drawing), 1 MG,
/// 2 MG with capacity, 3 SDF, 4 SDF with capacity, 5 uniform SDF, 6 uniform
/// SDF with capacity, 7 LID, 8 KMEG.
class DiagramSceneGraphKind {
public:
    DiagramSceneGraphKind() = default;
    virtual ~DiagramSceneGraphKind();

    virtual void setGraphKind(int graphKind);
    virtual int graphKind() const;

protected:
    int _graphKind = 0;
};

#endif
