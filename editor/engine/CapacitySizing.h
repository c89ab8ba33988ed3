#ifndef VAXLOR_EDITOR_ENGINE_CAPACITYSIZING_H
#define VAXLOR_EDITOR_ENGINE_CAPACITYSIZING_H

#include "analysis/CircuitSearch.h"
#include "model/LpModel.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class GraphLID;
class GraphMGCapacity;
class PlaceCapacity;
class RelayStation;

/// Optimal capacity sizing of a marked graph with place capacities or of a
/// latency-insensitive design: the least total of extra capacity units on
/// the back-pressure arcs that lets every circuit through a back arc run as
/// fast as the graph would with unbounded capacities. Circuits come from
/// Johnson's enumeration; the units from an integer program (lp_solve, in
/// the equivalent form that CircuitProgram solves).
///
/// The object is the sizing state of the editor: it keeps what the last run
/// found until the next one, and the capacity-sizing display reads its edge
/// maps. A run traces on standard output, lp_solve errors on standard error.
class CapacitySizing {
public:
    /// (tokens, length) of a circuit: a throughput as a ratio.
    using Ratio = std::pair<unsigned int, unsigned int>;
    using Circuit = std::vector<std::pair<int, int>>;

    CapacitySizing();
    virtual ~CapacitySizing();
    CapacitySizing(const CapacitySizing &) = delete;
    CapacitySizing &operator=(const CapacitySizing &) = delete;

    /// Empties the state before a command: both graphs, edge maps, flags,
    /// results, the failure text and the search stop (not circuitSearch).
    void reset();
    /// Runs on sizingGraphMGCapacity, then on sizingGraphLID; a null graph
    /// does nothing. Results land in additionalCapacities.
    void sizeCapacitiesMGCapacity();
    void sizeCapacitiesLID();
    void deleteSizingModel();

    std::unique_ptr<vaxlor::LpModel> sizingModel;
    GraphMGCapacity *sizingGraphMGCapacity = nullptr;
    GraphLID *sizingGraphLID = nullptr;
    std::vector<std::vector<int>> adjList;
    std::vector<Circuit> sizingCircuits;
    std::vector<PlaceCapacity *> mapEdgesPlace;
    std::vector<RelayStation *> mapEdgesRelayStation;
    std::vector<bool> backpressureEdgesPlace;
    std::vector<bool> backpressureEdgesRelayStation;
    /// Extra capacity per back arc, in the order of the graph's back arcs.
    std::vector<int> additionalCapacities;
    Ratio maxThroughput{0, 0};
    /// The program's optimum of the last solved run.
    double objective = 0.0;
    /// Why the last run found no sizing although it needed one (lp_solve's
    /// status text, or that the model could not be made); empty otherwise.
    std::string failure;
    /// The memory limit and progress of both circuit searches.
    CircuitSearch circuitSearch;
    /// Why the last run's circuit search ended early; then the run sized
    /// nothing, sizingCircuits holds the circuits found until the stop, and
    /// the graph has its back arcs as before.
    CircuitSearchStop circuitsStop = CircuitSearchStop::None;
    /// The circuits that the last search reached, as its progress heard
    /// last (those the filter of slow circuits left out too).
    std::uint64_t circuitsFound = 0;

    /// The limit after which lp_solve gives up a round with its timeout
    /// result.
    static constexpr long solverTimeoutSeconds = 60;

protected:
    /// A new program of that many columns; null or not valid when lp_solve
    /// cannot make one.
    virtual std::unique_ptr<vaxlor::LpModel> makeModel(int columns);
    /// lp_solve's result code for the program.
    virtual int solve(vaxlor::LpModel &model);
    /// The column values of a solved program, or nothing.
    virtual std::optional<std::vector<double>> solution(const vaxlor::LpModel &model);

private:
    template <typename G, typename Arc>
    struct Run;
    class Rounds;

    template <typename G, typename Arc>
    void size(Run<G, Arc> &run);
    /// Builds and solves the program over the slow circuits; fills
    /// additionalCapacities, objective or failure.
    template <typename G, typename Arc>
    void optimise(Run<G, Arc> &run);
};

#endif
