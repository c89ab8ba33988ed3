#ifndef VAXLOR_MODEL_NODEMG_H
#define VAXLOR_MODEL_NODEMG_H

#include "model/NodeExecutable.h"

#include <vector>

class Place;

/// A marked-graph transition: enabled when every input place holds a token;
/// a firing moves one token per port. Its trace letter and its budget are
/// kept by the marked graph, which knows the firing mode in force.
class NodeMG : public NodeExecutable {
public:
    NodeMG() = default;
    ~NodeMG() override;

    void mark() override;
    void execute() override;
    void unmark() override;

    std::vector<Place *> inputs;
    std::vector<Place *> outputs;
    unsigned int remainingFirings = 1;
};

#endif
