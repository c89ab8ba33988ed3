#ifndef VAXLOR_ANALYSIS_EQUALIZATION_H
#define VAXLOR_ANALYSIS_EQUALIZATION_H

#include "analysis/CircuitSearch.h"
#include "model/GraphClasses.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class Place;
class PlaceCapacity;
class RelayStation;
// lp_solve's model type, under lp_solve's own name (see GraphSDF_safety.h).
struct _lprec;

/// The analysis record of one graph: its adjacency list over node indexes,
/// the arc object behind each arc index, and what the analyses found on it
/// (components, circuits, added latencies). It points to the graph, its
/// nodes and arcs without owning them.
///
/// Use: one builder, then findStronglyConnectedComponents() before the
/// structural tests and findCircuits() before the circuit analyses. Results
/// describe the adjacency list that was current when their search ran.
///
/// The circuit search stops at the memory limit of circuitSearch (or when its
/// progress cancels it): then circuitsComplete() is false, and every analysis
/// that needs the whole list reports that on standard error and answers
/// nothing (0, an empty list or text, latencies left as they were) instead
/// of a figure of the circuits it happens to hold. criticalRatio() needs no
/// list at all.
class Equalization {
public:
    /// (node index, arc index) per arc, in path order.
    using Circuit = std::vector<std::pair<int, int>>;
    using CircuitList = std::vector<Circuit>;
    /// (tokens, steps): k firings every p steps, or a ratio tokens/length.
    using CountPair = std::pair<unsigned int, unsigned int>;
    /// Per SCC, the circuits of one cluster as indexes into a circuit list;
    /// the first index is the circuit that seeded the cluster.
    using SccClusters = std::vector<std::vector<std::vector<unsigned int>>>;

    Equalization();
    virtual ~Equalization();

    /// Forgets the graph and its structure: graph pointers, adjacency list,
    /// arc tables, component count and LP model. The results of earlier
    /// searches (circuits, components, latencies) are kept.
    void resetGraphMode();

    // Builders: the adjacency list and arc table of a graph. An arc exists
    // where a producer's output slot and a consumer's input slot hold the
    // same place; arcs are numbered by producer, output slot, then ascending
    // consumer. The capacity kinds and LID first wire their back arcs
    // (init()) unless that was done before. A null graph changes nothing.
    // Both names of each builder do the same work.
    void buildAdjListFromMG(GraphMG *graph);
    void buildAdjListFromMGCapacity(GraphMGCapacity *graph);
    void buildAdjListFromLID(GraphLID *graph);
    void buildAdjListFromSDF(GraphSDF *graph);
    void buildAdjListFromSDFCapacity(GraphSDFCapacity *graph);
    void buildAdjListFromUniformSDF(GraphUniformSDF *graph);
    /// One arc per occurrence of a place in a consumer's inputs, where the
    /// other kinds make one per consumer node.
    void buildAdjListFromUniformSDFCapacity(GraphUniformSDFCapacity *graph);
    void buildAdjListFromKMEG(GraphKMEG *graph);
    void buildAdjListFromMG_Slow(GraphMG *graph);
    void buildAdjListFromMGCapacity_Slow(GraphMGCapacity *graph);
    void buildAdjListFromLID_Slow(GraphLID *graph);
    void buildAdjListFromSDF_Slow(GraphSDF *graph);
    void buildAdjListFromSDFCapacity_Slow(GraphSDFCapacity *graph);
    void buildAdjListFromUniformSDF_Slow(GraphUniformSDF *graph);
    void buildAdjListFromUniformSDFCapacity_Slow(GraphUniformSDFCapacity *graph);
    void buildAdjListFromKMEG_Slow(GraphKMEG *graph);

    /// Fills sccCount and sccNodeIndex (Boost's component numbers).
    void findStronglyConnectedComponents();
    /// Fills circuits: ordered by least node index, then depth first; sets
    /// circuitsStop.
    void findCircuits();
    /// Whether circuits holds every circuit: false after a search that
    /// stopped at the memory limit or was cancelled.
    bool circuitsComplete() const;

    /// Every SCC is a single node (self-loops do not count).
    bool isAcyclic() const;
    /// No arc joins two SCCs; false before any SCC search.
    bool isSetOfDisjointSCCs() const;
    bool existsDAGofSCCs() const;
    /// Some node index lies on both circuits.
    bool existCommonNode(const Circuit &a, const Circuit &b) const;
    void dumpAdjList();
    void dumpSccNodeIndex(const std::vector<int> &index) const;

    // Throughput. Token counts are initial tokens, except in LID, where the
    // relay stations' current tokens count. Ratios are compared by
    // cross-multiplication in 64 bits, so they never wrap.

    /// 0 for an empty circuit or when no graph is built.
    unsigned int countTokensCircuit(const Circuit &circuit) const;
    /// The (tokens, length) of the first circuit of least tokens per arc;
    /// (0, 0) for an empty list, and for the record's own list when it is
    /// incomplete.
    CountPair throughput(const CircuitList &list) const;
    /// Every circuit of the list at its critical ratio, in list order; none
    /// for the record's own list when it is incomplete.
    CircuitList findCriticalCircuits(const CircuitList &list) const;
    /// The least tokens per arc over every circuit of the built graph, found
    /// without listing circuits (Howard's policy iteration, then exact integer
    /// checks): the (tokens, length) of a critical circuit, which it stores in
    /// critical when given, found on the arcs of zero reduced cost. Its ratio
    /// is that of throughput(circuits) over a complete list. (0, 0) and no
    /// circuit when the graph has none.
    CountPair criticalRatio(Circuit *critical = nullptr) const;
    void dumpCriticalCircuitsArcs(const CircuitList &list) const;
    /// Steps that k firings take at the critical ratio of circuits: 0 when k
    /// is 0, not a multiple of the critical token count, when that count is 0
    /// (the critical circuit holds no token), and when the result does not
    /// fit in 32 bits (with a line on stderr), and over an incomplete list.
    unsigned int period(unsigned int k);
    /// One flag per circuit (it holds a token); first: all flags set. Over an
    /// incomplete list, first is whether every circuit of the graph holds a
    /// token (its critical ratio is not 0), the flags those of the circuits
    /// stored.
    std::pair<bool, std::vector<bool>> deadlockFreeness();
    /// The largest token count of a circuit; 0 over an incomplete list.
    unsigned int Ksafety();

    // Periodicity. Read sccNodeIndex, sccCount, circuits and the
    // criticalCircuits that the caller set. Least common multiples are formed
    // in 64 bits; one that does not fit in 32 bits is reported on stderr with
    // its SCC.

    /// The lcm over SCCs of the gcd of the token counts of each SCC's
    /// critical circuits; 0 when there are none, the lcm does not fit or the
    /// circuits are incomplete.
    unsigned int periodicity();
    /// (k, p) per SCC: k firings every p steps. An SCC without a critical
    /// circuit of the graph is measured by its own critical circuits; one
    /// without any circuit gets (1, 1). (0, 0) only for an SCC whose pair
    /// does not fit in 32 bits, and for every SCC when the circuits are
    /// incomplete.
    std::vector<CountPair> getKPeriodicities() const;
    /// Groups the circuits of list per SCC: a cluster is a seed and the later
    /// circuits that share a node with it. The count is not used: the result
    /// has sccCount entries.
    SccClusters sccClusteringPass(unsigned int count, const CircuitList &list,
                                  const std::vector<int> &sccIndex) const;
    /// (gcd of token counts, gcd of lengths) of every cluster.
    std::vector<std::vector<CountPair>> criticalConnectedSccPass(const SccClusters &clusters,
                                                                 const CircuitList &list) const;
    /// Per SCC, the lcm of its cluster pairs value by value; (0, 0) for an SCC
    /// without clusters or whose pair does not fit in 32 bits.
    std::vector<CountPair> criticalDisjointSccPass(unsigned int count,
                                                   const std::vector<std::vector<CountPair>> &pairs) const;

    // Latency equalization: the largest added latencies per arc that leave
    // every circuit at least as fast as the critical one.

    /// Builds and solves the program with lp_solve, tracing on stdout; on a
    /// solution refills addLatencies (rounded to whole numbers when integer).
    /// On any failure, and over incomplete circuits, addLatencies stays as it
    /// was.
    void buildAndSolveLP(bool integer, bool weighted);
    /// Per arc index, the number of circuits through the arc; empty over
    /// incomplete circuits.
    std::vector<unsigned int> weightedArcInACircuit();
    /// Per arc index, whether some circuit passes through the arc; empty over
    /// incomplete circuits.
    std::vector<bool> arcInACircuit();
    /// The sum of the floors of addLatencies.
    unsigned int overallAddLatencies();
    /// The program in lp_solve's LP format; empty over incomplete circuits.
    std::string lp_solveCodeGen(bool integer, bool weighted);
    /// The program in the CPLEX LP format; empty over incomplete circuits.
    std::string cplxCodeGen(bool integer);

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
    CircuitList circuits;
    CircuitList criticalCircuits;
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
    /// The memory limit and progress of findCircuits.
    CircuitSearch circuitSearch;
    /// Why the last findCircuits ended before it had every circuit.
    CircuitSearchStop circuitsStop = CircuitSearchStop::None;
    /// The circuits that the last findCircuits reached, as its progress
    /// heard last; more than circuits holds when it was cancelled while
    /// it listed them.
    std::uint64_t circuitsFound = 0;

private:
    /// When the record's circuits are incomplete, says on standard error that
    /// the analysis is not computed, after how many circuits the search
    /// stopped (those it reached), and is true.
    bool refusesIncompleteCircuits(const char *analysis) const;
    /// The length of the arc table of the built kind.
    std::size_t arcCount() const;
    /// The tokens that count on arc a; 0 for an index outside the table.
    unsigned int arcTokens(int arc) const;
    /// The node count of the built graph.
    std::size_t graphNodeCount() const;
    /// criticalDisjointSccPass that also tells which SCCs did not fit.
    std::vector<CountPair> disjointSccPairs(unsigned int count, const std::vector<std::vector<CountPair>> &pairs,
                                            std::vector<bool> &overflowed) const;
    /// The three passes over one list of critical circuits.
    std::vector<CountPair> sccPairsOf(const CircuitList &critical, std::vector<bool> &overflowed) const;
};

#endif
