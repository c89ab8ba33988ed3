#include "items/ItemBinding.h"

#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "items/DiagramItemSelect.h"
#include "items/DiagramItemTransportation.h"
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/NodeMerge.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/ShellNode.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramSceneGraphKind.h"

#include <QBrush>

#include <typeinfo>

namespace {

/// The item as T when T is its exact type.
template <typename T>
T *exactly(DiagramItem &item)
{
    return typeid(item) == typeid(T) ? dynamic_cast<T *>(&item) : nullptr;
}

template <typename T>
const T *exactly(const DiagramItem &item)
{
    return typeid(item) == typeid(T) ? dynamic_cast<const T *>(&item) : nullptr;
}

const NodeExecutable *computationNode(const DiagramItemComputation &item, int graphKind)
{
    switch (graphKind) {
    case GraphKind::MG: return item.nodeMG();
    case GraphKind::MGCapacity: return item.nodeMGCapacity();
    case GraphKind::SDF: return item.nodeSDF();
    case GraphKind::SDFCapacity: return item.nodeSDFCapacity();
    case GraphKind::UniformSDF: return item.nodeUniformSDF();
    case GraphKind::UniformSDFCapacity: return item.nodeUniformSDFCapacity();
    case GraphKind::LID: return item.nodeShell();
    case GraphKind::KMEG: return item.nodeKMEG();
    default: return nullptr;
    }
}

bool isCapacityKind(int graphKind)
{
    return graphKind == GraphKind::MGCapacity || graphKind == GraphKind::SDFCapacity ||
           graphKind == GraphKind::UniformSDFCapacity;
}

bool isPlaceKind(int graphKind)
{
    return graphKind >= GraphKind::MG && graphKind <= GraphKind::KMEG && graphKind != GraphKind::LID;
}

} // namespace

const NodeExecutable *ItemBinding::node(const DiagramItem &item, int graphKind)
{
    if (const auto *computation = exactly<DiagramItemComputation>(item))
        return computationNode(*computation, graphKind);
    if (graphKind != GraphKind::KMEG)
        return nullptr;
    if (const auto *select = exactly<DiagramItemSelect>(item))
        return select->nodeSelect();
    if (const auto *merge = exactly<DiagramItemMerge>(item))
        return merge->nodeMerge();
    return nullptr;
}

const NodeExecutable *ItemBinding::steppedNode(const DiagramItem &item, int graphKind)
{
    if (const auto *transportation = exactly<DiagramItemTransportation>(item))
        return computationNode(*transportation, graphKind);
    return node(item, graphKind);
}

const void *ItemBinding::arc(const DiagramItem &item, int graphKind)
{
    if (const auto *place = exactly<DiagramItemPlace>(item)) {
        if (isCapacityKind(graphKind))
            return place->placeCapacity();
        return isPlaceKind(graphKind) ? place->place() : nullptr;
    }
    if (const auto *station = exactly<DiagramItemRelayStation>(item))
        return graphKind == GraphKind::LID ? station->relayStation() : nullptr;
    return nullptr;
}

bool ItemBinding::paintArcMark(DiagramItem &item, const QColor &color)
{
    QAbstractGraphicsShapeItem *mark = nullptr;
    if (auto *place = exactly<DiagramItemPlace>(item))
        mark = place->circle();
    else if (auto *station = exactly<DiagramItemRelayStation>(item))
        mark = station->rectangle();
    if (!mark)
        return false;
    mark->setBrush(QBrush(color));
    return true;
}
