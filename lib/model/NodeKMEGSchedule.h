#ifndef VAXLOR_MODEL_NODEKMEGSCHEDULE_H
#define VAXLOR_MODEL_NODEKMEGSCHEDULE_H

#include "model/NSynchronousScheduler.h"
#include "model/NodeKMEG.h"

/// A routing node steered by an ultimately periodic word, one letter per
/// firing: false routes through port 0, true through port 1.
class NodeKMEGSchedule : public NodeKMEG {
public:
    NodeKMEGSchedule() = default;
    ~NodeKMEGSchedule() override;

    NSynchronousScheduler scheduler;

protected:
    /// The place that a letter routes to; null when that port is missing or
    /// unconnected.
    static Place *routed(const std::vector<Place *> &ports, bool letter);
};

#endif
