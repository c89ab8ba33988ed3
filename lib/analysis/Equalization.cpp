#include "analysis/Equalization.h"

Equalization::Equalization() { resetGraphMode(); }

Equalization::~Equalization() { resetGraphMode(); }

void Equalization::resetGraphMode()
{
    graphMG = nullptr;
    graphMGCapacity = nullptr;
    graphLID = nullptr;
    graphSDF = nullptr;
    graphSDFCapacity = nullptr;
    graphUniformSDF = nullptr;
    graphUniformSDFCapacity = nullptr;
    graphKMEG = nullptr;
    adjList.clear();
    arcsPlace.clear();
    arcsPlaceCapacity.clear();
    arcsRelayStation.clear();
    sccCount = 0;
    lpModel = nullptr;
}
