#ifndef VAXLOR_MODEL_ROUTINGNODE_H
#define VAXLOR_MODEL_ROUTINGNODE_H

#include "model/NodeMerge.h"
#include "model/NodeSelect.h"

#include <typeinfo>

namespace vaxlor {

/// The node as a select or merge node, or null for any other KMEG node.
/// Exact dynamic types on purpose: a class derived from a select or merge
/// counts as a plain node.
inline const NodeKMEGSchedule *routingNode(const NodeKMEG &node)
{
    const std::type_info &type = typeid(node);
    if (type != typeid(NodeSelect) && type != typeid(NodeMerge))
        return nullptr;
    return &static_cast<const NodeKMEGSchedule &>(node);
}

} // namespace vaxlor

#endif
