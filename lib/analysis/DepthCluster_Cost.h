#ifndef VAXLOR_ANALYSIS_DEPTHCLUSTER_COST_H
#define VAXLOR_ANALYSIS_DEPTHCLUSTER_COST_H

#include "model/BinaryWord.h"
#include "model/NSynchronousWord.h"

/// One candidate rewrite of the depth clustering: the source schedule u(v)
/// becomes u.w(v') where v' is the target's periodic part and v = w.x with
/// x.w = v', so that the source shares v' instead of implementing v.
class DepthCluster_Cost {
public:
    /// True when the source's periodic part is a rotation of the target's;
    /// then cost and transform say how many letters, and which, rotate out.
    /// On false nothing changes.
    bool computeCost();
    /// One trace line: the source, the target and the rewritten source.
    void dump() const;

    NSynchronousWord source;
    NSynchronousWord target;
    /// Left rotations by one letter that turn the source's periodic part
    /// into the target's.
    unsigned int cost = 0;
    /// Position of the target in the depth clustering's sorted table.
    unsigned int targetPosition = 0;
    /// The letters rotated out, in order: they move to the source's init.
    BinaryWord transform;
};

#endif
