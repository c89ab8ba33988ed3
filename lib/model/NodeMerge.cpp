/*
 * Merges two inputs under a routing word: mark peeks at the head letter, and execute serves that
 * same input and then advances the word.
 */
#include "model/NodeMerge.h"

#include "model/Place.h"

NodeMerge::~NodeMerge() = default;

void NodeMerge::mark()
{
    const Place *chosen = routed(inputs, scheduler.getHead());
    // A letter that picks a missing or unconnected input can never be served.
    if (!chosen) {
        _execute = false;
        return;
    }
    _execute = inputs.size() < 2 || chosen->tokens() >= 1;
}

void NodeMerge::execute()
{
    if (mayFire()) {
        if (!outputs.empty() && outputs.front())
            outputs.front()->tokensInc();
        if (inputs.size() >= 2)
            if (Place *source = routed(inputs, scheduler.getHead()))
                source->tokensDec();
        // The head must stay put until the source is looked up above; a step without firing leaves
        // it for the next try.
        scheduler.iterate();
        spendFiring();
    } else {
        appendTrace(false);
    }
    _execute = false;
}

void NodeMerge::unmark() { _execute = false; }
