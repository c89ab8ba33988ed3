#ifndef VAXLOR_MODEL_NODEUNIFORMSDF_H
#define VAXLOR_MODEL_NODEUNIFORMSDF_H

#include "model/NodeExecutable.h"
#include "model/NodeUniformSDF_base.h"

#include <vector>

class Place;

/// An SDF actor with one rate, weight, on every port, spending a budget per
/// iteration like NodeSDF.
class NodeUniformSDF : public NodeExecutable, public NodeUniformSDF_base {
public:
    NodeUniformSDF() = default;
    ~NodeUniformSDF() override;

    void mark() override;
    void execute() override;
    void unmark() override;

    unsigned int repetitionCount = 0;
    std::vector<Place *> inputs;
    std::vector<Place *> outputs;
    unsigned int remainingFirings = 1;
};

#endif
