/*
 * Finds the node item behind an arc's end and tells whether that end is really one of its ports.
 * nodeItemOf goes from the end to the parent of its graphics item, classOf sorts that parent by
 * its exact class, and isPort asks the node for its own ports. Null passes through all three
 * steps, so an end without a parent node is no port.
 */
#include "items/ArcWiring.h"

#include "items/DiagramItemMerge.h"
#include "items/DiagramItemSelect.h"
#include "items/DiagramItemTransportation.h"
#include "scene/DiagramItem.h"
#include "scene/DiagramItemRect.h"

#include <algorithm>
#include <initializer_list>
#include <typeinfo>

namespace {

bool isAmong(const DiagramItem *end, std::initializer_list<const DiagramItemRect *> ports)
{
    // Null ports are passed over, so a null end never matches a missing port.
    return std::any_of(ports.begin(), ports.end(),
                       [end](const DiagramItemRect *port) { return port && port == end; });
}

} // namespace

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
    // typeid of the dereferenced item gives its run-time class, so a class derived from one of
    // these counts as Other.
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

bool isPort(const DiagramItem *end)
{
    const QGraphicsItem *nodeItem = nodeItemOf(end);
    // A node's name label is its child too: only its port list tells.
    switch (classOf(nodeItem)) {
    case NodeClass::Computation:
    case NodeClass::Transportation: {
        const auto &node = dynamic_cast<const DiagramItemComputation &>(*nodeItem);
        // inputIndex and outputIndex take a non-const pointer and only compare it, hence the
        // const_cast. An end that is no rectangle becomes null here and is refused.
        auto *port = dynamic_cast<DiagramItemRect *>(const_cast<DiagramItem *>(end));
        return port && (node.inputIndex(port) >= 0 || node.outputIndex(port) >= 0);
    }
    case NodeClass::Select: {
        const auto &select = dynamic_cast<const DiagramItemSelect &>(*nodeItem);
        return isAmong(end, {select.input(), select.output0(), select.output1()});
    }
    case NodeClass::Merge: {
        const auto &merge = dynamic_cast<const DiagramItemMerge &>(*nodeItem);
        return isAmong(end, {merge.input0(), merge.input1(), merge.output()});
    }
    case NodeClass::Other:
        break;
    }
    return false;
}

bool isDrawnOn(const DiagramItem *item, const QGraphicsScene *scene)
{
    const QGraphicsItem *graphics = item ? item->graphicsItem() : nullptr;
    return graphics && scene && graphics->scene() == scene;
}

} // namespace ArcWiring
