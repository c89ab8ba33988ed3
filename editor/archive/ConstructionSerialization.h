#ifndef VAXLOR_EDITOR_ARCHIVE_CONSTRUCTIONSERIALIZATION_H
#define VAXLOR_EDITOR_ARCHIVE_CONSTRUCTIONSERIALIZATION_H

// How reading builds the scene, its mode object and every item, and how it
// frees them when the read fails: each built object is recorded at once, and
// the items of a failed read let go of each other before any is deleted.

#include "archive/ArchiveAccess.h"
#include "archive/BuiltObjects.h"

#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "items/DiagramItemSelect.h"
#include "items/DiagramItemTransportation.h"
#include "items/DiagramItemVaxlorSimu.h"
#include "scene/DiagramItem.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemLine.h"
#include "scene/DiagramItemPath.h"
#include "scene/DiagramItemPixmap.h"
#include "scene/DiagramItemPolygon.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramItemRoundRect.h"
#include "scene/DiagramItemSvg.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramLinkArrow.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <new>
#include <type_traits>

namespace boost::serialization {

// The scene made for reading comes without a mode object: "mode" brings it.
template <class Archive>
void load_construct_data(Archive &ar, DiagramScene *scene, const unsigned int)
{
    ::new (scene) DiagramScene(nullptr);
    delete scene->mode;
    scene->mode = nullptr;
    builtObjects(ar).add(scene, [](DiagramScene &built) {
        built.mode = nullptr;
        built.restoreDiagramItems({});
    });
}

template <class Archive>
void load_construct_data(Archive &ar, DiagramSceneMyMode *mode, const unsigned int)
{
    ::new (mode) DiagramSceneMyMode();
    builtObjects(ar).add(mode, [](DiagramSceneMyMode &built) { built.clearGraphs(); });
}

// The model objects of a failed read are deleted with the other built
// objects, not by the items bound to them; nor do those items reach for
// the scene, which goes first.
inline void releaseBindings(DiagramItemComputation &item)
{
    item.DiagramItemComputation::clearNodes();
    item.setInputs({});
    item.setOutputs({});
}

inline void releaseBindings(DiagramItemSelect &item)
{
    item.clearNodeSelect();
}

inline void releaseBindings(DiagramItemMerge &item)
{
    item.clearNodeMerge();
}

inline void releaseBindings(DiagramItemPlace &item)
{
    item.clearPlaces();
}

inline void releaseBindings(DiagramItemRelayStation &item)
{
    item.clearRelayStation();
}

/// Items of a failed read let go of each other before any is deleted: no
/// parent deletes a child, no link or end reaches for the other.
template <class Item>
void releaseItem(Item &item)
{
    item.links.clear();
    if constexpr (std::is_base_of_v<DiagramLink, Item>) {
        ArchiveAccess::from(item) = nullptr;
        ArchiveAccess::to(item) = nullptr;
    }
    if constexpr (std::is_base_of_v<DiagramItemVaxlorSimu, Item>) {
        item.setDiagramScene(nullptr);
        releaseBindings(item);
    }
    item.setParentItem(nullptr);
}

/// Records a built item, also for the item and link pointers of the
/// registry, the link ends and the link lists.
template <class Archive, class Item>
void recordBuiltItem(Archive &ar, Item *item)
{
    BuiltObjects &built = builtObjects(ar);
    built.add(item, [](Item &read) { releaseItem(read); });
    built.template addBaseView<DiagramItem>(item);
    if constexpr (std::is_base_of_v<DiagramLink, Item>)
        built.template addBaseView<DiagramLink>(item);
}

#define VAXLOR_RECORD_BUILT_ITEM(Item)                                                                   \
    template <class Archive>                                                                         \
    void load_construct_data(Archive &ar, Item *item, const unsigned int)                            \
    {                                                                                                \
        ::new (item) Item();                                                                         \
        recordBuiltItem(ar, item);                                                                   \
    }

VAXLOR_RECORD_BUILT_ITEM(DiagramItemLine)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemRect)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemGroup)
VAXLOR_RECORD_BUILT_ITEM(DiagramLink)
VAXLOR_RECORD_BUILT_ITEM(DiagramLinkArrow)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemEllipse)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemPolygon)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemPath)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemRoundRect)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemText)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemComputation)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemTransportation)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemSelect)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemMerge)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemPlace)
VAXLOR_RECORD_BUILT_ITEM(DiagramItemRelayStation)
#undef VAXLOR_RECORD_BUILT_ITEM

// The picture items are built without their file dialogs.
template <class Archive>
void load_construct_data(Archive &ar, DiagramItemPixmap *item, const unsigned int)
{
    ::new (item) DiagramItemPixmap(true);
    recordBuiltItem(ar, item);
}

template <class Archive>
void load_construct_data(Archive &ar, DiagramItemSvg *item, const unsigned int)
{
    ::new (item) DiagramItemSvg(true);
    recordBuiltItem(ar, item);
}

} // namespace boost::serialization

#endif
