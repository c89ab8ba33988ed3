/*
 * Steps a node that needs tokens on its inputs and room on its outputs, both judged in mark.
 */
#include "model/ShellNode.h"

#include "model/RelayStation.h"

ShellNode::~ShellNode() = default;

void ShellNode::mark()
{
    for (const RelayStation *station : inputs)
        if (station && station->tokens < 1)
            return;
    // An output that is full now blocks the node even if its consumer drains it later in this
    // step.
    for (const RelayStation *station : outputs)
        if (station && station->tokens >= 2)
            return;
    _execute = true;
}

void ShellNode::execute()
{
    const bool fires = _execute;
    // The decrement below is unguarded and depends on the test in mark.
    if (fires) {
        for (RelayStation *station : inputs)
            if (station)
                --station->tokens;
        for (RelayStation *station : outputs)
            if (station)
                ++station->tokens;
    }
    appendTrace(fires);
    if (fires)
        runCallback();
    _execute = false;
}

void ShellNode::unmark() { _execute = false; }
