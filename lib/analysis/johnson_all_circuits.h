#ifndef VAXLOR_ANALYSIS_JOHNSON_ALL_CIRCUITS_H
#define VAXLOR_ANALYSIS_JOHNSON_ALL_CIRCUITS_H

#include "analysis/CircuitSearch.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// Elementary circuits of a directed multigraph given as an adjacency list
/// (one successor list per local node index, one entry per arc, parallel arcs
/// repeated). The arc index of an entry is its position in the flattened list.
///
/// Every circuit is reported once, starting at its least local index; the
/// list is ordered by start node and, for one start node, in depth-first
/// order over the entries in list order. Callers (the equalization record,
/// capacity sizing) rely on that order and on the arc indexes.
///
/// Usage: init, initEdges, then any number of getElementaryCycles... calls.
///
/// A graph can have exponentially many circuits: every search that stores
/// circuits stops once they would pass limits.memoryLimit, and progress may
/// cancel any search. Then stop says why, the list holds the circuits found
/// until then, and one line on standard error gives the count and the limit.
class johnson_all_circuits {
public:
    using AdjacencyList = std::vector<std::vector<int>>;
    /// (node id, arc index) of one arc of a circuit, in path order.
    using ArcCircuit = std::vector<std::pair<int, int>>;
    using CircuitFilter = bool (*)(const ArcCircuit &);

    std::vector<std::vector<int>> circuits;
    std::vector<ArcCircuit> circuitsEdges;
    /// (source, target) local indexes of every adjacency entry, flattened.
    std::vector<std::pair<int, int>> edges;
    AdjacencyList adjList;
    /// The node id reported for each local index.
    std::vector<int> graphNodes;
    /// Johnson's state, as the single-search operations and unblock use and
    /// leave it; each enumeration starts it afresh.
    std::vector<bool> blocked;
    std::vector<std::vector<int>> blockedBy;
    std::vector<int> stack;
    /// (source local index, arc index) of the arcs of the current path.
    std::vector<std::pair<int, int>> edgeStack;
    /// The circuits that the last enumeration reached (those it stored and
    /// those its filter left out), the count that progress heard last and
    /// the line of a stop gives, whatever its list holds.
    std::uint64_t circuitCount = 0;
    /// The memory limit and progress of every search.
    CircuitSearch limits;
    /// Why the last search ended early; None when it went through.
    CircuitSearchStop stop = CircuitSearchStop::None;

    /// Lists of different sizes are reported and leave every enumeration
    /// empty, since node ids would be missing for some local indexes.
    void init(const AdjacencyList &adjList, const std::vector<int> &graphNodes);
    /// Appends the arc table of adjList; call once, after init.
    void initEdges();
    /// Arc index in edges of every entry of sub, a list whose successor lists
    /// are sub-sequences of those of adjList keeping parallel arcs together.
    std::vector<int> mapEdgesFromAdjList(const AdjacencyList &sub) const;
    /// Arc index of entry i of node's list in adj, or -1.
    int getEdgeIndex(int node, unsigned int i, const AdjacencyList &adj, const std::vector<int> &mapEdges) const;

    /// Unblocks u and, transitively, every blocked node waiting on it.
    void unblock(int u);

    // One search from v for circuits through s over the nodes above s, using
    // and leaving the search state (blocked, blockedBy, stack) as it is.
    // True when a circuit was closed below v. The circuits are appended to
    // the list; one that would take the list past the memory limit, or a
    // cancel, ends the search where it stands.
    bool findCircuits(int v, int s, const AdjacencyList &adj);
    bool findCircuitsEdges(int v, int s, const AdjacencyList &adj, const std::vector<int> &mapEdges);
    bool findCircuitsEdgesFuncPtr(int v, int s, const AdjacencyList &adj, const std::vector<int> &mapEdges,
                                  CircuitFilter filter);
    bool findCircuitsENUM(int v, int s, const AdjacencyList &adj);

    // Each keeps its list in the object and returns a copy; called on an
    // object about to go (std::move(johnson).getElementaryCyclesEdges()) it
    // moves the list out instead, which halves the cost of storing the
    // circuits on graphs that have many. The search keeps its circuits in
    // flat arrays, each as the part that differs from the circuit before it,
    // and the list is built from them once at the end; the limit charges a
    // circuit both there and in the list.
    std::vector<std::vector<int>> getElementaryCycles() &;
    std::vector<std::vector<int>> getElementaryCycles() &&;
    std::vector<ArcCircuit> getElementaryCyclesEdges() &;
    std::vector<ArcCircuit> getElementaryCyclesEdges() &&;
    /// Stores only the circuits that filter accepts; the search is the same.
    std::vector<ArcCircuit> getElementaryCyclesEdgesFuncPtr(CircuitFilter filter) &;
    std::vector<ArcCircuit> getElementaryCyclesEdgesFuncPtr(CircuitFilter filter) &&;
    /// Counts the circuits without storing them.
    std::uint64_t getElementaryCyclesENUM();

private:
    class Search;

    template <typename Form>
    void enumerate(Form &form, const std::vector<int> *mapEdges);
    template <typename Form>
    bool searchOnce(int v, int s, const AdjacencyList &adj, const std::vector<int> *mapEdges, Form &form);
    void findNodeCircuits();
    /// filter may be null (keep every circuit); caller names the search in
    /// the missing-arc report.
    void findArcCircuits(CircuitFilter filter, const char *caller);
    bool searchArcsOnce(int v, int s, const AdjacencyList &adj, const std::vector<int> &mapEdges,
                        CircuitFilter filter, const char *caller);
    void resetSearchState(std::size_t nodeCount, bool withArcs);
    void growSearchState(std::size_t nodeCount);
    void release(int u);
    void loadBlockedFlags(std::size_t nodeCount);
    void storeBlockedFlags(std::size_t nodeCount);

    // The searches read the blocked flags on every step, so they work on
    // ints (a bit vector costs twice the time, and a store through a byte
    // type may alias anything, which makes the compiler reload every vector
    // after it), with one more flag, always set, for the targets outside the
    // graph. The single-search operations and unblock load them from blocked
    // and store them back; an enumeration keeps them to itself.
    std::vector<int> _blockedFlags;

    // A node's blockedBy list holds a node at most once. Membership is a
    // stamp per arc (on its first parallel copy) compared with the target's
    // epoch, which every clearing of the target's list moves on: clearing
    // stays O(1) per entry and membership never needs a scan.
    std::vector<std::uint64_t> _blockedByEpoch;
    std::vector<int> _unblockPending;
};

/// Prints each node's successors, the label first, then an empty line.
void dumpAdjList(const johnson_all_circuits::AdjacencyList &adjList, const std::string &label);
/// Prints one line per arc-form circuit.
void dumpCircuits(const std::vector<johnson_all_circuits::ArcCircuit> &circuits);

#endif
