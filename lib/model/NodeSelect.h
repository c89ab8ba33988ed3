#ifndef VAXLOR_MODEL_NODESELECT_H
#define VAXLOR_MODEL_NODESELECT_H

#include "model/NodeKMEGSchedule.h"

/// Routes each token of its one input to output 0 or 1 by its routing word.
class NodeSelect : public NodeKMEGSchedule {
public:
    NodeSelect() = default;
    ~NodeSelect() override;

    void mark() override;
    void execute() override;
    void unmark() override;

private:
    bool fire();
};

#endif
