#ifndef VAXLOR_MODEL_NODE_H
#define VAXLOR_MODEL_NODE_H

#include <string>

/// What every node of every graph kind has: a name and an optional hook run
/// once after each firing. The library never sets the hook; callers do.
class Node {
public:
    Node() = default;
    virtual ~Node();

    std::string name;
    void (*callback)() = nullptr;
};

#endif
