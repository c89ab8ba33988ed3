#ifndef VAXLOR_MODEL_GRAPHCLASSES_H
#define VAXLOR_MODEL_GRAPHCLASSES_H

// The eight graph classes, one per graph kind, for headers that only name
// them through pointers or references.

class GraphMG;
class GraphMGCapacity;
class GraphSDF;
class GraphSDFCapacity;
class GraphUniformSDF;
class GraphUniformSDFCapacity;
class GraphLID;
class GraphKMEG;

#endif
