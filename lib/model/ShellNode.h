#ifndef VAXLOR_MODEL_SHELLNODE_H
#define VAXLOR_MODEL_SHELLNODE_H

#include "model/NodeLI.h"

/// A wrapped computation: it fires when every input relay station holds a
/// token and every output relay station has room (fewer than two tokens).
class ShellNode : public NodeLI {
public:
    ShellNode() = default;
    ~ShellNode() override;

    void mark() override;
    void execute() override;
    void unmark() override;
};

#endif
