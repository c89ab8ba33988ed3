/*
 * Steps a multi-rate actor over capacity places. With inputWeights {3} and two inputs, mark asks
 * for 3 tokens and 1 token.
 */
#include "model/NodeSDFCapacity.h"

#include "model/PlaceCapacity.h"
#include "model/PortTokens.h"

using namespace vaxlor::ports;

NodeSDFCapacity::~NodeSDFCapacity() = default;

void NodeSDFCapacity::mark()
{
    if (everyPlaceHolds(inputs, PerPortRate{inputWeights}))
        _execute = true;
}

void NodeSDFCapacity::execute()
{
    const bool fires = _execute;
    if (fires) {
        // The subtraction has no floor at 0, so it relies on mark having found each rate covered.
        takeFrom(inputs, PerPortRate{inputWeights});
        addTo(outputs, PerPortRate{outputWeights});
    }
    appendTrace(fires);
    if (fires)
        runCallback();
    _execute = false;
}

void NodeSDFCapacity::unmark() { _execute = false; }
