#ifndef VAXLOR_ANALYSIS_EQUALIZATION_H
#define VAXLOR_ANALYSIS_EQUALIZATION_H

#include <utility>
#include <vector>

class GraphKMEG;
class GraphLID;
class GraphMG;
class GraphMGCapacity;
class GraphSDF;
class GraphSDFCapacity;
class GraphUniformSDF;
class GraphUniformSDFCapacity;
class Place;
class PlaceCapacity;
class RelayStation;
// lp_solve's model type, under lp_solve's own name (see GraphSDF_safety.h).
struct _lprec;

/// The analysis record of one graph: its adjacency list over node indexes,
/// the arc object behind each arc index, and what the analyses found on it
/// (components, circuits, added latencies). It points to the graph, its
/// nodes and arcs without owning them.
class Equalization {
public:
    Equalization();
    virtual ~Equalization();

    /// Forgets the graph and its structure: graph pointers, adjacency list,
    /// arc tables, component count and LP model. The results of earlier
    /// searches (circuits, components, latencies) are kept.
    void resetGraphMode();

    // The graph of the last build, in the pointer of its kind.
    GraphMG *graphMG = nullptr;
    GraphMGCapacity *graphMGCapacity = nullptr;
    GraphLID *graphLID = nullptr;
    GraphSDF *graphSDF = nullptr;
    GraphSDFCapacity *graphSDFCapacity = nullptr;
    GraphUniformSDF *graphUniformSDF = nullptr;
    GraphUniformSDFCapacity *graphUniformSDFCapacity = nullptr;
    GraphKMEG *graphKMEG = nullptr;

    /// Successor node indexes per node index, one entry per arc.
    std::vector<std::vector<int>> adjList;
    /// Circuits as (node index, arc index) pairs in path order.
    std::vector<std::vector<std::pair<int, int>>> circuits;
    std::vector<std::vector<std::pair<int, int>>> criticalCircuits;
    /// The component number of every node index.
    std::vector<int> sccNodeIndex;
    // Arc index to arc object; only the table of the built kind is filled.
    std::vector<Place *> arcsPlace;
    std::vector<PlaceCapacity *> arcsPlaceCapacity;
    std::vector<RelayStation *> arcsRelayStation;
    /// Per arc index, the latency that equalization adds.
    std::vector<double> addLatencies;
    unsigned int sccCount = 0;
    /// Exists only while the equalization program is being solved.
    _lprec *lpModel = nullptr;
};

#endif
