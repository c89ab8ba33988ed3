#ifndef VAXLOR_MODEL_GRAPHKIND_H
#define VAXLOR_MODEL_GRAPHKIND_H

/// The graph kinds by number, as project files and the writers' modes store
/// them: 0 none (a plain drawing), 1 MG, 2 MG with capacity, 3 SDF, 4 SDF with
/// capacity, 5 uniform SDF, 6 uniform SDF with capacity, 7 LID, 8 KMEG.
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

#endif
