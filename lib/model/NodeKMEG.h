#ifndef VAXLOR_MODEL_NODEKMEG_H
#define VAXLOR_MODEL_NODEKMEG_H

#include "model/NodeExecutable.h"

#include <vector>

class Place;

/// A node of a KMEG graph. It fires only while remainingFirings, which the
/// graph reloads according to its policy, is not 0.
class NodeKMEG : public NodeExecutable {
public:
    NodeKMEG() = default;
    ~NodeKMEG() override;

    std::vector<Place *> inputs;
    std::vector<Place *> outputs;
    unsigned int remainingFirings = 1;
    unsigned int repetitionCount = 0;

protected:
    bool mayFire() const { return _execute && remainingFirings != 0; }
    /// Records a firing: the true letter and one firing less in the budget.
    void spendFiring();
};

#endif
