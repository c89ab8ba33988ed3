#include "model/NodeSelect.h"

#include "model/Place.h"

NodeSelect::~NodeSelect() = default;

void NodeSelect::mark()
{
    if (inputs.empty() || !inputs.front() || inputs.front()->tokens() >= 1)
        _execute = true;
}

void NodeSelect::execute()
{
    const bool fired = mayFire() && fire();
    if (!fired)
        appendTrace(false);
    _execute = false;
}

bool NodeSelect::fire()
{
    Place *target = nullptr;
    if (!outputs.empty()) {
        // The letter is read before the input is taken, so that a letter
        // routing to a missing or unconnected output loses no token and
        // leaves the cursor and the budget for the next step.
        target = routed(outputs, scheduler.getHead());
        if (!target)
            return false;
    }
    if (!inputs.empty() && inputs.front())
        inputs.front()->tokensDec();
    if (target)
        target->tokensInc();
    scheduler.iterate();
    spendFiring();
    return true;
}

void NodeSelect::unmark() { _execute = false; }
