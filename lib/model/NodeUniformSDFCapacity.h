/*
 * Declares an actor that tests, takes and adds the same weight on each connected port, once per
 * mark and execute round.
 */
#ifndef VAXLOR_MODEL_NODEUNIFORMSDFCAPACITY_H
#define VAXLOR_MODEL_NODEUNIFORMSDFCAPACITY_H

#include "model/NodeExecutable.h"
#include "model/NodeUniformSDF_base.h"

#include <vector>

class PlaceCapacity;

/// A uniform SDF actor over capacity places; no budget, like NodeSDFCapacity.
class NodeUniformSDFCapacity : public NodeExecutable, public NodeUniformSDF_base {
public:
    NodeUniformSDFCapacity() = default;
    ~NodeUniformSDFCapacity() override;

    void mark() override;
    void execute() override;
    void unmark() override;

    unsigned int repetitionCount = 0;
    // Raw pointers that the defaulted destructor leaves alone; a null slot is an unconnected port.
    std::vector<PlaceCapacity *> inputs;
    std::vector<PlaceCapacity *> outputs;
};

#endif
