#ifndef VAXLOR_WRITERS_EXPORTRULES_H
#define VAXLOR_WRITERS_EXPORTRULES_H

#include <cstddef>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

// What every writer writes of a graph, and the lookups it needs, built once
// per text so that naming an object costs constant time on large graphs.
//
// Objects are named by the position of their first occurrence in the vector
// they come from. A null entry of a graph's nodes or arcs is left out with one
// line on stderr, and the entries after it keep their positions. In a node's
// ports a null entry is an unconnected port and keeps its slot, so the ports
// after it keep their numbers. A port entry that is not one of the graph's
// arcs is left out together with its weight: init() of the capacity kinds
// and of the LID graph appends back arcs after the forward slots, and an
// export must not depend on whether init() ran.
namespace vaxlor::writers {

/// The position of the first occurrence of every non-null object of a vector.
template <typename T>
class FirstPositions {
public:
    FirstPositions() = default;
    explicit FirstPositions(const std::vector<T *> &items)
    {
        _first.reserve(items.size());
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k])
                _first.try_emplace(items[k], k);
    }

    std::optional<std::size_t> find(const T *item) const
    {
        const auto it = _first.find(item);
        if (it == _first.end())
            return std::nullopt;
        return it->second;
    }

    bool contains(const T *item) const { return item && _first.count(item) != 0; }

private:
    std::unordered_map<const T *, std::size_t> _first;
};

/// One line on stderr for a null entry that a writer leaves out.
void reportNullEntry(std::string_view writer, std::string_view vectorName, std::size_t position);

/// Calls f(item, position) for every non-null entry, in order, and reports
/// every null one.
template <typename T, typename F>
void forEachEntry(const std::vector<T *> &items, std::string_view writer, std::string_view vectorName, F f)
{
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (items[k])
            f(items[k], k);
        else
            reportNullEntry(writer, vectorName, k);
    }
}

/// Whether a port slot is written: an unconnected one is, and a connected
/// one when its arc is one of the graph's arcs.
template <typename P>
bool writesPort(const P *entry, const FirstPositions<P> &arcs)
{
    return !entry || arcs.contains(entry);
}

/// The slots of a port vector that are written, in port order.
template <typename P>
std::vector<std::size_t> writtenPorts(const std::vector<P *> &ports, const FirstPositions<P> &arcs)
{
    std::vector<std::size_t> slots;
    slots.reserve(ports.size());
    for (std::size_t s = 0; s < ports.size(); ++s)
        if (writesPort(ports[s], arcs))
            slots.push_back(s);
    return slots;
}

/// Where an arc meets a node: the node's position in nodes and the arc's
/// slot in that node's inputs or outputs.
struct ArcEnd {
    std::size_t node;
    std::size_t slot;
};

/// For every arc of the graph, the position in nodes of its producer and of
/// its consumer: the first node, in nodes order, whose outputs, respectively
/// inputs, hold it, with the first slot that holds it there. That position is
/// also the node's first occurrence.
template <typename N, typename P>
class ArcEnds {
public:
    ArcEnds(const std::vector<N *> &nodes, const FirstPositions<P> &arcs)
    {
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            if (!nodes[i])
                continue;
            record(_consumers, nodes[i]->inputs, arcs, i);
            record(_producers, nodes[i]->outputs, arcs, i);
        }
    }

    std::optional<std::size_t> producer(const P *arc) const { return nodeOf(producerEnd(arc)); }
    std::optional<std::size_t> consumer(const P *arc) const { return nodeOf(consumerEnd(arc)); }
    std::optional<ArcEnd> producerEnd(const P *arc) const { return find(_producers, arc); }
    std::optional<ArcEnd> consumerEnd(const P *arc) const { return find(_consumers, arc); }

private:
    using Ends = std::unordered_map<const P *, ArcEnd>;

    static void record(Ends &ends, const std::vector<P *> &ports, const FirstPositions<P> &arcs, std::size_t node)
    {
        for (std::size_t slot = 0; slot < ports.size(); ++slot)
            if (arcs.contains(ports[slot]))
                ends.try_emplace(ports[slot], ArcEnd{node, slot});
    }

    static std::optional<ArcEnd> find(const Ends &ends, const P *arc)
    {
        const auto it = ends.find(arc);
        if (it == ends.end())
            return std::nullopt;
        return it->second;
    }

    static std::optional<std::size_t> nodeOf(const std::optional<ArcEnd> &end)
    {
        if (!end)
            return std::nullopt;
        return end->node;
    }

    Ends _producers;
    Ends _consumers;
};

} // namespace vaxlor::writers

#endif
