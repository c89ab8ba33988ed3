#ifndef VAXLOR_MODEL_TRANSPORTATIONNODE_H
#define VAXLOR_MODEL_TRANSPORTATIONNODE_H

#include "model/NodeLI.h"

/// A wire segment: moves one token from its first input relay station to its
/// first output relay station. Without both of them it never fires.
class TransportationNode : public NodeLI {
public:
    TransportationNode() = default;
    ~TransportationNode() override;

    void mark() override;
    void execute() override;
    void unmark() override;

private:
    RelayStation *firstInput() const;
    RelayStation *firstOutput() const;
};

#endif
