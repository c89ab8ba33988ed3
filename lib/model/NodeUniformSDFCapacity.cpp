/*
 * Steps a one-rate actor over capacity places; mark is the sole gate, so each step that finds it
 * enabled fires.
 */
#include "model/NodeUniformSDFCapacity.h"

#include "model/PlaceCapacity.h"
#include "model/PortTokens.h"

using namespace vaxlor::ports;

NodeUniformSDFCapacity::~NodeUniformSDFCapacity() = default;

void NodeUniformSDFCapacity::mark()
{
    if (everyPlaceHolds(inputs, UniformRate{weight}))
        _execute = true;
}

void NodeUniformSDFCapacity::execute()
{
    const bool fires = _execute;
    if (fires) {
        // Unsigned counts would wrap below 0 here; the test in mark over the same weight rules
        // that out.
        takeFrom(inputs, UniformRate{weight});
        addTo(outputs, UniformRate{weight});
    }
    appendTrace(fires);
    if (fires)
        runCallback();
    _execute = false;
}

void NodeUniformSDFCapacity::unmark() { _execute = false; }
