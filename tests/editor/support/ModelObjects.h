#ifndef VAXLOR_TESTS_EDITOR_SUPPORT_MODELOBJECTS_H
#define VAXLOR_TESTS_EDITOR_SUPPORT_MODELOBJECTS_H

#include "model/Place.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace vaxlor::test {

/// Owns nodes and arcs that a test puts into graphs, as the diagram items own
/// them in the program. Declare it before whatever holds the graphs, so the
/// objects outlive them.
class ModelObjects {
public:
    /// A new named object; an arc starts with the tokens as its initial and
    /// current marking.
    template <typename T>
    T *make(const std::string &name, unsigned int tokens = 0)
    {
        auto object = std::make_unique<T>();
        T *raw = object.get();
        raw->name = name;
        if constexpr (std::is_base_of_v<Place, T>)
            raw->setInitialTokens(tokens);
        else if constexpr (std::is_same_v<T, RelayStation>)
            raw->initialTokens = raw->tokens = tokens;
        _owned.push_back(std::shared_ptr<void>(std::move(object)));
        return raw;
    }

private:
    std::vector<std::shared_ptr<void>> _owned;
};

/// Joins the graph's first two nodes A and B into the ring A -> B -> A with
/// one token on B -> A (both arcs of capacity 1 in the capacity kinds), the
/// graph's only arcs: A fires at steps 1, 3, 5 ... and B at steps 2, 4 ...,
/// so the states repeat from index 0 with period 2.
template <typename G>
void joinIntoTurnTakingRing(G &graph, ModelObjects &objects)
{
    using Arc = std::remove_pointer_t<typename decltype(G::arcs)::value_type>;
    auto *a = graph.nodes.at(0);
    auto *b = graph.nodes.at(1);
    Arc *ab = objects.make<Arc>("ab", 0);
    Arc *ba = objects.make<Arc>("ba", 1);
    a->outputs = {ab};
    b->inputs = {ab};
    b->outputs = {ba};
    a->inputs = {ba};
    graph.arcs = {ab, ba};
    if constexpr (std::is_same_v<Arc, PlaceCapacity>) {
        ab->setCapacity(1);
        ba->setCapacity(1);
        graph.init();
    }
}

/// A new graph of two nodes A and B that take turns (joinIntoTurnTakingRing).
template <typename G, typename Node>
G *turnTakingRing(ModelObjects &objects)
{
    auto *graph = new G;
    graph->nodes = {objects.make<Node>("A"), objects.make<Node>("B")};
    joinIntoTurnTakingRing(*graph, objects);
    return graph;
}

} // namespace vaxlor::test

#endif
