// The seven instances of the fix-point template, compiled once here.

#include "engine/ExecutionFixPoint.h"

#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"

// The header declares these instances extern, so code that uses one links to the copy made here. A
// new graph kind needs a line in both places, and its header above so that the type is complete.
template class ExecutionFixPoint<GraphMG, Place>;
template class ExecutionFixPoint<GraphMGCapacity, PlaceCapacity>;
template class ExecutionFixPoint<GraphSDF, Place>;
template class ExecutionFixPoint<GraphSDFCapacity, PlaceCapacity>;
template class ExecutionFixPoint<GraphUniformSDF, Place>;
template class ExecutionFixPoint<GraphUniformSDFCapacity, PlaceCapacity>;
template class ExecutionFixPoint<GraphLID, RelayStation>;
