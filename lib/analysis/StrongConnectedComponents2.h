#ifndef VAXLOR_ANALYSIS_STRONGCONNECTEDCOMPONENTS2_H
#define VAXLOR_ANALYSIS_STRONGCONNECTEDCOMPONENTS2_H

#include <boost/graph/adjacency_list.hpp>

#include <vector>

/// Strongly connected components of an adjacency list (one successor list
/// per node, one entry per arc). The components are numbered as Boost's
/// strong_components numbers them (in the order its depth-first search, roots
/// by ascending vertex and arcs in list order, completes them); the analyses
/// keep and print these numbers, so they must not change.
class StrongConnectedComponents2 {
public:
    using AdjacencyList = std::vector<std::vector<int>>;
    using BoostGraph = boost::adjacency_list<boost::vecS, boost::vecS, boost::bidirectionalS,
                                             boost::property<boost::vertex_index_t, unsigned int>,
                                             boost::no_property, boost::no_property, boost::listS>;

    BoostGraph boostGraph;
    AdjacencyList adjList;
    std::vector<int> component;
    std::vector<int> discoverTime;
    std::vector<boost::default_color_type> color;
    std::vector<unsigned int> root;
    int numComponents = 0;

    /// Entries whose target is not a node of the list belong to no arc.
    void init(const AdjacencyList &adjList);
    /// Rebuilds boostGraph from adjList: vertex u per list u, arcs in order.
    void createGraph();
    /// adjList restricted to the component of s: one list per node, empty
    /// outside the component. All lists are empty when s is not a node.
    AdjacencyList getAdjacencyList(int s) const;
    void dumpGraph() const;
};

#endif
