#include "model/GraphKMEG.h"

#include "model/FiringBudgets.h"
#include "model/NodeMerge.h"
#include "model/NodeSelect.h"

#include <typeinfo>

template class Graph<NodeKMEG, Place>;

namespace {

// Exact dynamic type on purpose: a class derived from a select or merge
// counts as a plain node.
unsigned int reloadValue(const NodeKMEG &node, std::size_t)
{
    const std::type_info &type = typeid(node);
    if (type != typeid(NodeSelect) && type != typeid(NodeMerge))
        return node.repetitionCount;
    const auto &routing = static_cast<const NodeKMEGSchedule &>(node);
    return static_cast<unsigned int>(routing.scheduler.word.periodic.size()) * node.repetitionCount;
}

} // namespace

GraphKMEG::~GraphKMEG() = default;

void GraphKMEG::step(bool callCallbacks) { stepPhases(callCallbacks); }

void GraphKMEG::mark() { markNodes(); }

void GraphKMEG::execute() { executeNodes(); }

void GraphKMEG::unmark()
{
    vaxlor::budgets::applyPolicy(nodes, periodicScheduling, reloadValue);
    unmarkNodes();
}

void GraphKMEG::basicKPeriodicAlgorithm() {}
