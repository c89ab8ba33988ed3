/*
 * Steps a transition over capacity places, where mark decides and execute moves one token per
 * connected port.
 */
#include "model/NodeMGCapacity.h"

#include "model/PlaceCapacity.h"
#include "model/PortTokens.h"

using namespace vaxlor::ports;

NodeMGCapacity::~NodeMGCapacity() = default;

void NodeMGCapacity::mark()
{
    if (everyPlaceHolds(inputs, UniformRate{1}))
        _execute = true;
}

void NodeMGCapacity::execute()
{
    const bool fires = _execute;
    if (fires) {
        takeOneEach(inputs);
        addOneEach(outputs);
    }
    // Written before the hook runs, so a callback already sees this step's letter.
    appendTrace(fires);
    if (fires)
        runCallback();
    _execute = false;
}

void NodeMGCapacity::unmark() { _execute = false; }
