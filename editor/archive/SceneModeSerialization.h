#ifndef VAXLOR_EDITOR_ARCHIVE_SCENEMODESERIALIZATION_H
#define VAXLOR_EDITOR_ARCHIVE_SCENEMODESERIALIZATION_H

// The archive form of the scene and its mode object: the current mode and
// graph kind, the eight graph pointers and the scene's item list.

#include "archive/ArchiveAccess.h"
#include "archive/ArchiveFault.h"
#include "archive/ClassVersion.h"
#include "archive/ItemSerializationCommon.h"
#include "archive/ModelSerialization.h"
#include "archive/PointerChecks.h"

#include "model/GraphKind.h"
#include "model/GraphTraits.h"

#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/vector.hpp>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

BOOST_SERIALIZATION_SPLIT_FREE(DiagramScene)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramSceneMyMode)

namespace boost::serialization {

template <class Archive>
void serialize(Archive &ar, DiagramSceneMode &mode, unsigned int version)
{
    requireClassVersion(version);
    int value = mode.mode();
    ar &make_nvp("_mode", value);
    mode.setMode(value);
}

template <class Archive>
void serialize(Archive &ar, DiagramSceneGraphKind &kind, unsigned int version)
{
    requireClassVersion(version);
    int value = kind.graphKind();
    ar &make_nvp("_graphKind", value);
    // Under a kind the editor does not know, every command would find no
    // graph and quietly do nothing.
    if (Archive::is_loading::value && value != GraphKind::None && !visitGraph(value, [](auto) {}))
        throw ArchiveFault("the graph kind " + std::to_string(value) + " is not one that the editor knows");
    kind.setGraphKind(value);
}

template <class Archive>
void save(Archive &ar, const DiagramSceneMyMode &mode, unsigned int)
{
    auto &m = const_cast<DiagramSceneMyMode &>(mode);
    const DiagramScene *scene = m.diagramScene();
    ar << make_nvp("DiagramSceneMode", base_object<DiagramSceneMode>(mode))
       << make_nvp("DiagramSceneGraphKind", base_object<DiagramSceneGraphKind>(mode)) << make_nvp("_scene", scene)
       << make_nvp("_graphMG", ArchiveAccess::graphMG(m))
       << make_nvp("_graphMGCapacity", ArchiveAccess::graphMGCapacity(m))
       << make_nvp("_graphSDF", ArchiveAccess::graphSDF(m))
       << make_nvp("_graphSDFCapacity", ArchiveAccess::graphSDFCapacity(m))
       << make_nvp("_graphUniformSDF", ArchiveAccess::graphUniformSDF(m))
       << make_nvp("_graphUniformSDFCapacity", ArchiveAccess::graphUniformSDFCapacity(m))
       << make_nvp("_graphLID", ArchiveAccess::graphLID(m)) << make_nvp("_graphKMEG", ArchiveAccess::graphKMEG(m));
}

template <class Archive>
void load(Archive &ar, DiagramSceneMyMode &mode, unsigned int version)
{
    requireClassVersion(version);
    DiagramScene *scene = nullptr;
    ar >> make_nvp("DiagramSceneMode", base_object<DiagramSceneMode>(mode))
        >> make_nvp("DiagramSceneGraphKind", base_object<DiagramSceneGraphKind>(mode)) >> make_nvp("_scene", scene);
    PointerChecks::requireRoot(ar, scene, "_scene");
    mode.setDiagramScene(scene);
    PointerChecks::read(ar, "_graphMG", ArchiveAccess::graphMG(mode));
    PointerChecks::read(ar, "_graphMGCapacity", ArchiveAccess::graphMGCapacity(mode));
    PointerChecks::read(ar, "_graphSDF", ArchiveAccess::graphSDF(mode));
    PointerChecks::read(ar, "_graphSDFCapacity", ArchiveAccess::graphSDFCapacity(mode));
    PointerChecks::read(ar, "_graphUniformSDF", ArchiveAccess::graphUniformSDF(mode));
    PointerChecks::read(ar, "_graphUniformSDFCapacity", ArchiveAccess::graphUniformSDFCapacity(mode));
    PointerChecks::read(ar, "_graphLID", ArchiveAccess::graphLID(mode));
    PointerChecks::read(ar, "_graphKMEG", ArchiveAccess::graphKMEG(mode));
}

/// The registry entries that the canvas shows. Edit > Delete and Cut take
/// an item off the canvas and out of the registry, but its parts (ports,
/// labels, arrow strokes, the members of a group) stay registered: written
/// as entries, they would come back on their own as stray shapes.
inline std::vector<DiagramItem *> drawnEntries(const DiagramScene &scene)
{
    std::vector<DiagramItem *> drawn;
    drawn.reserve(scene.diagramItems().size());
    for (DiagramItem *item : scene.diagramItems()) {
        const QGraphicsItem *graphics = item ? item->graphicsItem() : nullptr;
        if (!graphics || graphics->scene() == &scene)
            drawn.push_back(item);
    }
    return drawn;
}

template <class Archive>
void save(Archive &ar, const DiagramScene &scene, unsigned int)
{
    const DiagramSceneMyMode *mode = scene.mode;
    const std::vector<DiagramItem *> items = drawnEntries(scene);
    ar << make_nvp("mode", mode) << make_nvp("diagramItems", items);
}

template <class Archive>
void load(Archive &ar, DiagramScene &scene, unsigned int version)
{
    requireClassVersion(version);
    PointerChecks::read(ar, "mode", scene.mode);
    std::vector<DiagramItem *> items;
    ar >> make_nvp("diagramItems", items);
    PointerChecks::requireEach(ar, items, "diagramItems");
    // The registry takes a null entry as any other, so files may hold one;
    // it stands for nothing, and the commands that walk the registry take
    // every entry for an item.
    items.erase(std::remove(items.begin(), items.end(), nullptr), items.end());
    scene.restoreDiagramItems(std::move(items));
}

} // namespace boost::serialization

#endif
