#include "model/NodeSDF.h"

#include "model/Place.h"
#include "model/PortTokens.h"

using namespace vaxlor::ports;

NodeSDF::~NodeSDF() = default;

void NodeSDF::mark()
{
    if (everyPlaceHolds(inputs, PerPortRate{inputWeights}))
        _execute = true;
}

void NodeSDF::execute()
{
    // The letter records a firing, not the enabling: a spent budget gives false.
    const bool fires = _execute && remainingFirings != 0;
    if (fires) {
        takeFrom(inputs, PerPortRate{inputWeights});
        addTo(outputs, PerPortRate{outputWeights});
    }
    appendTrace(fires);
    if (fires) {
        runCallback();
        --remainingFirings;
    }
    _execute = false;
}

void NodeSDF::unmark() { _execute = false; }
