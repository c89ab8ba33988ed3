/*
 * Steps an actor with one rate on all ports: with weight 3, inputs holding 3 and 2 tokens leave it
 * disabled.
 */
#include "model/NodeUniformSDF.h"

#include "model/Place.h"
#include "model/PortTokens.h"

using namespace vaxlor::ports;

NodeUniformSDF::~NodeUniformSDF() = default;

void NodeUniformSDF::mark()
{
    if (everyPlaceHolds(inputs, UniformRate{weight}))
        _execute = true;
}

void NodeUniformSDF::execute()
{
    // An enabled node with a spent budget keeps its tokens and records false.
    const bool fires = _execute && remainingFirings != 0;
    if (fires) {
        takeFrom(inputs, UniformRate{weight});
        addTo(outputs, UniformRate{weight});
    }
    appendTrace(fires);
    if (fires) {
        runCallback();
        --remainingFirings;
    }
    _execute = false;
}

void NodeUniformSDF::unmark() { _execute = false; }
