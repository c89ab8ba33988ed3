/*
 * Steps a one-in, one-out node: mark checks for a token and for room, and execute moves the token;
 * further ports are ignored.
 */
#include "model/TransportationNode.h"

#include "model/RelayStation.h"

TransportationNode::~TransportationNode() = default;

RelayStation *TransportationNode::firstInput() const { return inputs.empty() ? nullptr : inputs.front(); }

RelayStation *TransportationNode::firstOutput() const { return outputs.empty() ? nullptr : outputs.front(); }

void TransportationNode::mark()
{
    const RelayStation *in = firstInput();
    const RelayStation *out = firstOutput();
    if (in && out && in->tokens >= 1 && out->tokens < 2)
        _execute = true;
}

void TransportationNode::execute()
{
    RelayStation *in = firstInput();
    RelayStation *out = firstOutput();
    // The stations are looked up afresh and tested again, so a set _execute alone cannot lead to a
    // null dereference; the trace then gets false.
    const bool fires = _execute && in && out;
    if (fires) {
        --in->tokens;
        ++out->tokens;
    }
    appendTrace(fires);
    _execute = false;
}

void TransportationNode::unmark() { _execute = false; }
