/*
 * Steps a marked-graph transition: mark tests the inputs and execute moves the tokens. With no
 * connected input it is enabled in every step.
 */
#include "model/NodeMG.h"

#include "model/Place.h"
#include "model/PortTokens.h"

using namespace vaxlor::ports;

NodeMG::~NodeMG() = default;

void NodeMG::mark()
{
    if (everyPlaceHolds(inputs, UniformRate{1}))
        _execute = true;
}

void NodeMG::execute()
{
    if (_execute) {
        takeOneEach(inputs);
        addOneEach(outputs);
        runCallback();
    }
    _execute = false;
}

void NodeMG::unmark() { _execute = false; }
