#ifndef VAXLOR_MODEL_NODESDFCAPACITY_H
#define VAXLOR_MODEL_NODESDFCAPACITY_H

#include "model/NodeExecutable.h"
#include "model/NodeSDF_base.h"

#include <vector>

class PlaceCapacity;

/// An SDF actor over capacity places. It has no budget: it fires whenever it
/// is enabled, bounded by the back places that its graph wires in.
class NodeSDFCapacity : public NodeExecutable, public NodeSDF_base {
public:
    NodeSDFCapacity() = default;
    ~NodeSDFCapacity() override;

    void mark() override;
    void execute() override;
    void unmark() override;

    unsigned int repetitionCount = 0;
    std::vector<PlaceCapacity *> inputs;
    std::vector<PlaceCapacity *> outputs;
};

#endif
