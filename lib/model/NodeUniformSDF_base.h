#ifndef VAXLOR_MODEL_NODEUNIFORMSDF_BASE_H
#define VAXLOR_MODEL_NODEUNIFORMSDF_BASE_H

/// The one token rate of a uniform SDF node, used on every input and output.
class NodeUniformSDF_base {
public:
    unsigned int weight = 1;
};

#endif
