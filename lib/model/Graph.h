#ifndef VAXLOR_MODEL_GRAPH_H
#define VAXLOR_MODEL_GRAPH_H

#include <string>
#include <utility>
#include <vector>

/// The common part of every graph kind over a node type N and an arc type P:
/// the nodes and arcs that callers fill directly, and snapshot tables built
/// from them on request. The graph owns none of its nodes and arcs.
///
/// A step is synchronous: every node is marked, then every node executes,
/// then every node is unmarked, in nodes order.
template <typename N, typename P>
class Graph {
public:
    Graph() = default;
    virtual ~Graph();

    virtual void step(bool callCallbacks) = 0;
    virtual void mark() = 0;
    virtual void execute() = 0;
    virtual void unmark() = 0;

    /// Per arc index, the node that produces into it and the node that
    /// consumes from it (null when none; a later node overwrites an earlier).
    virtual void buildSrcAndTgt();
    /// (arc, index in arcs) pairs ordered by the arc's address.
    virtual void initSortedArcs();
    /// (node, index in nodes) pairs ordered by the node's address.
    virtual void initSortedNodes();

    /// A listing of nodes, ports and arcs by address and class, for debugging.
    std::string getStats() const;

    std::vector<N *> nodes;
    std::vector<P *> arcs;
    std::vector<N *> srcNodes;
    std::vector<N *> tgtNodes;
    std::vector<std::pair<P *, unsigned int>> sortedArcs;
    std::vector<std::pair<N *, unsigned int>> sortedNodes;

protected:
    // The loops walk nodes by index and read its size again after every call,
    // because a callback may change the vector.
    void markNodes();
    void executeNodes();
    void unmarkNodes();
    void runCallbacks();
    /// mark, then every callback when asked, then execute, then unmark.
    void stepPhases(bool callCallbacks);
};

template <typename P>
bool sortedArcFunction(const std::pair<P *, unsigned int> &a, const std::pair<P *, unsigned int> &b);

template <typename N>
bool sortedNodeFunction(const std::pair<N *, unsigned int> &a, const std::pair<N *, unsigned int> &b);

#include "model/Graph.tpp"

#endif
