#ifndef VAXLOR_MODEL_NODESDF_BASE_H
#define VAXLOR_MODEL_NODESDF_BASE_H

#include <vector>

/// Per-port token rates of the SDF node kinds, indexed like inputs/outputs.
/// A port without a weight entry moves one token.
class NodeSDF_base {
public:
    std::vector<unsigned int> inputWeights;
    std::vector<unsigned int> outputWeights;
};

#endif
