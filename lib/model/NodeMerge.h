#ifndef VAXLOR_MODEL_NODEMERGE_H
#define VAXLOR_MODEL_NODEMERGE_H

#include "model/NodeKMEGSchedule.h"

/// Takes each token from input 0 or 1, as its routing word says, and puts it
/// on its one output. Unlike other nodes, mark also clears _execute when the
/// chosen input is empty.
class NodeMerge : public NodeKMEGSchedule {
public:
    NodeMerge() = default;
    ~NodeMerge() override;

    void mark() override;
    void execute() override;
    void unmark() override;
};

#endif
