// The repetition counts of the SDF-like kinds. They stand in until the
// solver behind them is in place: each says so and changes nothing.

#include "model/GraphKMEG.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NotBuiltYet.h"

void GraphSDF::checkSafetyAndGetMinSumFiring() { vaxlor::reportNotBuiltYet(); }

void GraphUniformSDF::checkSafetyAndGetMinSumFiring() { vaxlor::reportNotBuiltYet(); }

void GraphSDFCapacity::checkSafetyAndGetMinSumFiring() { vaxlor::reportNotBuiltYet(); }

void GraphUniformSDFCapacity::checkSafetyAndGetMinSumFiring() { vaxlor::reportNotBuiltYet(); }

void GraphKMEG::checkSafetyAndGetMinSumFiring() { vaxlor::reportNotBuiltYet(); }
