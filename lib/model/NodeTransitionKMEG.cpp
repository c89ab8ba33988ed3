/*
 * Steps a transition that needs both its tokens and a firing budget; when the budget is 0 an
 * enabled node records false and moves nothing.
 */
#include "model/NodeTransitionKMEG.h"

#include "model/Place.h"
#include "model/PortTokens.h"

using namespace vaxlor::ports;

NodeTransitionKMEG::~NodeTransitionKMEG() = default;

void NodeTransitionKMEG::mark()
{
    if (everyPlaceHolds(inputs, UniformRate{1}))
        _execute = true;
}

void NodeTransitionKMEG::execute()
{
    if (mayFire()) {
        takeOneEach(inputs);
        addOneEach(outputs);
        appendTrace(true);
        runCallback();
        // Lowered after the hook, so a callback still sees the budget that includes this firing.
        --remainingFirings;
    } else {
        appendTrace(false);
    }
    _execute = false;
}

void NodeTransitionKMEG::unmark() { _execute = false; }
