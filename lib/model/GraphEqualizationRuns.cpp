// The equalization runs of the marked and LID graphs and the marked graph's
// pre-simulation. They stand in until the analyses behind them are in place:
// each says so and changes nothing.

#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/NotBuiltYet.h"

void GraphMG::equalization(bool) { vaxlor::reportNotBuiltYet(); }

void GraphMGCapacity::equalization(bool) { vaxlor::reportNotBuiltYet(); }

void GraphLID::equalization(bool) { vaxlor::reportNotBuiltYet(); }

void GraphMG::preSimulation() { vaxlor::reportNotBuiltYet(); }
