#ifndef VAXLOR_MODEL_GRAPHSDF_SAFETY_H
#define VAXLOR_MODEL_GRAPHSDF_SAFETY_H

// lp_solve's model type, declared under lp_solve's own name so that its
// header stays in the one source file that solves.
struct _lprec;

/// The repetition counts of an SDF-like graph: the least number of firings
/// per node that bring every place back to its marking.
class GraphSDF_safety {
public:
    GraphSDF_safety() = default;
    virtual ~GraphSDF_safety();

    virtual void checkSafetyAndGetMinSumFiring() = 0;

    bool lpSolved = false;
    unsigned int minSumFiring = 0;
    /// Exists only while a computation runs.
    _lprec *lp = nullptr;
};

#endif
