#ifndef VAXLOR_MODEL_NODETRANSITIONKMEG_H
#define VAXLOR_MODEL_NODETRANSITIONKMEG_H

#include "model/NodeKMEG.h"

/// A plain KMEG transition: the marked-graph rule under a firing budget.
class NodeTransitionKMEG : public NodeKMEG {
public:
    NodeTransitionKMEG() = default;
    ~NodeTransitionKMEG() override;

    void mark() override;
    void execute() override;
    void unmark() override;
};

#endif
