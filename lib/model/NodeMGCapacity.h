#ifndef VAXLOR_MODEL_NODEMGCAPACITY_H
#define VAXLOR_MODEL_NODEMGCAPACITY_H

#include "model/NodeExecutable.h"

#include <vector>

class PlaceCapacity;

/// A marked-graph transition over capacity places. Capacities are not tested
/// here: the graph's back places, wired into these vectors, bound the node.
class NodeMGCapacity : public NodeExecutable {
public:
    NodeMGCapacity() = default;
    ~NodeMGCapacity() override;

    void mark() override;
    void execute() override;
    void unmark() override;

    std::vector<PlaceCapacity *> inputs;
    std::vector<PlaceCapacity *> outputs;
};

#endif
