#ifndef VAXLOR_VAXLORSIMU_H
#define VAXLOR_VAXLORSIMU_H

// The library's public interface in one include, for generated code and
// programs written against libvaxlorSimu.

#include "analysis/DepthCluster_Cost.h"
#include "analysis/StaticSchedulesClustering.h"
#include "model/BinaryWord.h"
#include "model/NSynchronousScheduler.h"
#include "model/NSynchronousWord.h"
#include "model/Node.h"
#include "model/NodeExecutable.h"
#include "model/NodeKMEG.h"
#include "model/NodeKMEGSchedule.h"
#include "model/NodeLI.h"
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/NodeMerge.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeSDF_base.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/NodeUniformSDF_base.h"
#include "model/Place.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"
#include "model/ShellNode.h"
#include "model/TransportationNode.h"

#endif
