#include "items/ArcWiring.h"

#include "items/DiagramItemMerge.h"
#include "items/DiagramItemSelect.h"
#include "items/DiagramItemTransportation.h"
#include "scene/DiagramItem.h"

#include <typeinfo>

namespace ArcWiring {

QGraphicsItem *nodeItemOf(const DiagramItem *end)
{
    const QGraphicsItem *graphics = end ? end->graphicsItem() : nullptr;
    return graphics ? graphics->parentItem() : nullptr;
}

NodeClass classOf(const QGraphicsItem *nodeItem)
{
    if (!nodeItem)
        return NodeClass::Other;
    const std::type_info &type = typeid(*nodeItem);
    if (type == typeid(DiagramItemComputation))
        return NodeClass::Computation;
    if (type == typeid(DiagramItemTransportation))
        return NodeClass::Transportation;
    if (type == typeid(DiagramItemSelect))
        return NodeClass::Select;
    if (type == typeid(DiagramItemMerge))
        return NodeClass::Merge;
    return NodeClass::Other;
}

} // namespace ArcWiring
