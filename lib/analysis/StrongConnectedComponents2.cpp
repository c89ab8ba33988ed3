/*
 * Copies an adjacency list into a Boost graph, labels its strongly connected components, and cuts
 * the list down to one component on request. init must run first: it fills the component labels
 * that getAdjacencyList reads together with adjList. createGraph alone rebuilds the graph but
 * leaves those labels as they were.
 */
#include "analysis/StrongConnectedComponents2.h"

#include <boost/graph/strong_components.hpp>

#include <iostream>

void StrongConnectedComponents2::init(const AdjacencyList &list)
{
    // Must precede createGraph, which reads the member and not the argument.
    adjList = list;
    createGraph();
    numComponents = 0;
    const std::size_t n = boost::num_vertices(boostGraph);
    component.assign(n, 0);
    discoverTime.assign(n, 0);
    color.assign(n, boost::default_color_type{});
    root.assign(n, 0);

    const auto index = boost::get(boost::vertex_index, boostGraph);
    numComponents = static_cast<int>(boost::strong_components(
        boostGraph, boost::make_iterator_property_map(component.begin(), index),
        boost::root_map(boost::make_iterator_property_map(root.begin(), index))
            .color_map(boost::make_iterator_property_map(color.begin(), index))
            .discover_time_map(boost::make_iterator_property_map(discoverTime.begin(), index))));
}

void StrongConnectedComponents2::createGraph()
{
    // Starting afresh keeps a second init from doubling the vertices, which
    // would leave the component maps too short for the search.
    boostGraph.clear();
    const int n = static_cast<int>(adjList.size());
    for (int u = 0; u < n; ++u)
        boost::add_vertex(boostGraph);
    // Vertices already exist for every list, so vertex numbers equal list indexes.
    for (int u = 0; u < n; ++u) {
        for (int w : adjList[u]) {
            // add_edge would grow the graph up to an unknown target.
            if (w >= 0 && w < n)
                boost::add_edge(u, w, boostGraph);
        }
    }
}

StrongConnectedComponents2::AdjacencyList StrongConnectedComponents2::getAdjacencyList(int s) const
{
    const int n = static_cast<int>(adjList.size());
    AdjacencyList result(adjList.size());
    // The size test also catches a call before init on a non-empty adjList, when component has no
    // labels to read.
    if (s < 0 || s >= n || component.size() != adjList.size())
        return result;
    const int c = component[s];
    // adjList still holds the targets that createGraph skipped, so the range test must come before
    // component[w] is read.
    const auto inComponent = [&](int w) { return w >= 0 && w < n && component[w] == c; };
    // With lists {1}, {0, 2}, {} and s = 0, nodes 0 and 1 share a component, giving {1}, {0}, {}.
    for (int u = 0; u < n; ++u) {
        if (component[u] != c)
            continue;
        for (int w : adjList[u]) {
            if (inComponent(w))
                result[u].push_back(w);
        }
    }
    return result;
}

void StrongConnectedComponents2::dumpGraph() const
{
    for (const auto v : boost::make_iterator_range(boost::vertices(boostGraph))) {
        std::cout << "Vertex: " << v << " ";
        // Parallel arcs print their target once per arc.
        for (const auto arc : boost::make_iterator_range(boost::out_edges(v, boostGraph)))
            std::cout << boost::target(arc, boostGraph) << " ";
        std::cout << std::endl;
    }
}
