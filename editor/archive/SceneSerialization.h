#ifndef VAXLOR_EDITOR_ARCHIVE_SCENESERIALIZATION_H
#define VAXLOR_EDITOR_ARCHIVE_SCENESERIALIZATION_H

// The archive form of the scene, its mode object and the drawing items, for
// the code that reads or writes whole projects. Reading does more than
// assign: it pushes the values into the Qt graphics items (geometry, pen,
// brush, stacking, transform, flags) and places every shape at its stored
// scene corner. Element names and their order make the project file format.

#include "archive/ConstructionSerialization.h"
#include "archive/DataflowSerialization.h"
#include "archive/ItemSerializationCommon.h"
#include "archive/LinkSerialization.h"
#include "archive/ModelSerialization.h"
#include "archive/SceneModeSerialization.h"
#include "archive/ShapeSerialization.h"

#endif
