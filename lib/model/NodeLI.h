#ifndef VAXLOR_MODEL_NODELI_H
#define VAXLOR_MODEL_NODELI_H

#include "model/NodeExecutable.h"

#include <vector>

class RelayStation;

/// A node of a latency-insensitive design, joined to others by relay stations
/// that hold at most two tokens.
class NodeLI : public NodeExecutable {
public:
    NodeLI() = default;
    ~NodeLI() override;

    std::vector<RelayStation *> inputs;
    std::vector<RelayStation *> outputs;
};

#endif
