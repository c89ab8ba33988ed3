#ifndef VAXLOR_MODEL_NODESDF_H
#define VAXLOR_MODEL_NODESDF_H

#include "model/NodeExecutable.h"
#include "model/NodeSDF_base.h"

#include <vector>

class Place;

/// An SDF actor: input i needs inputWeights[i] tokens; a firing takes them and
/// puts outputWeights[j] tokens on output j. It fires only while its budget
/// for the current iteration (remainingFirings) lasts.
class NodeSDF : public NodeExecutable, public NodeSDF_base {
public:
    NodeSDF() = default;
    ~NodeSDF() override;

    void mark() override;
    void execute() override;
    void unmark() override;

    unsigned int repetitionCount = 0;
    std::vector<Place *> inputs;
    std::vector<Place *> outputs;
    unsigned int remainingFirings = 1;
};

#endif
