#ifndef VAXLOR_EDITOR_SCENE_DIAGRAMSCENEGRAPHKIND_H
#define VAXLOR_EDITOR_SCENE_DIAGRAMSCENEGRAPHKIND_H

/// The graph kinds by name.
namespace GraphKind {
enum : int {
    None = 0,
    MG = 1,
    MGCapacity = 2,
    SDF = 3,
    SDFCapacity = 4,
    UniformSDF = 5,
    UniformSDFCapacity = 6,
    LID = 7,
    KMEG = 8,
};
} // namespace GraphKind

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
