#include "model/NSynchronousScheduler.h"

#include <iostream>

unsigned int NSynchronousScheduler::getIndex() const
{
    const auto initLength = word.init.size();
    if (steps < initLength)
        return steps;
    // Past the initial part of a word without periodic part there is no
    // letter to point at; 0 keeps callers in range instead of dividing by 0.
    if (word.periodic.empty())
        return 0;
    return static_cast<unsigned int>((steps - initLength) % word.periodic.size());
}

void NSynchronousScheduler::iterate() { ++steps; }

bool NSynchronousScheduler::getHead()
{
    if (word.periodic.empty()) {
        std::cerr << "Error in bool NSynchronousScheduler::getHead()\n";
        std::cerr << "No periodic word, returning 0\n";
        return false;
    }
    if (steps < word.init.size())
        return word.init[steps];
    return word.periodic[(steps - word.init.size()) % word.periodic.size()];
}

std::string NSynchronousScheduler::toString() const { return word.toString(); }
