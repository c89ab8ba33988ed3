#ifndef VAXLOR_MODEL_WEIGHTEDASAPFIXPOINTEXECUTION_H
#define VAXLOR_MODEL_WEIGHTEDASAPFIXPOINTEXECUTION_H

#include <vector>

/// Per-node firing quotas and the firing mode of a marked graph. Only GraphMG
/// acts on them; the other kinds that carry them keep the defaults.
class WeightedASAPFixPointExecution {
public:
    WeightedASAPFixPointExecution() = default;
    virtual ~WeightedASAPFixPointExecution();

    /// Per node index: firings allowed per cycle in the weighted mode.
    std::vector<unsigned int> currentWeightsExecution;
    /// Per node index: the weights as first computed.
    std::vector<unsigned int> initialWeightsExecution;
    /// 0 ASAP, 1 periodic (once per cycle), 2 weighted.
    int firingMode = 0;
};

#endif
