#ifndef VAXLOR_VAXLORSIMU_H
#define VAXLOR_VAXLORSIMU_H

// The library's public interface in one include, for generated code and
// programs written against libvaxlorSimu.

#include "model/BinaryWord.h"
#include "model/NSynchronousScheduler.h"
#include "model/NSynchronousWord.h"
#include "model/Place.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"

#endif
