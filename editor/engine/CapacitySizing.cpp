/*
 * Sizes buffers by comparing one graph with itself. A run drops the back arcs, enumerates the
 * circuits to get the slowest ratio as target, rebuilds the back arcs and enumerates again,
 * keeping just the circuits through a back arc that fall below the target. If some remain, each
 * becomes a row of an integer program with one column per back arc, and the rounded solution is
 * the capacity to add. Both graph kinds share the templates, which find an arc by its edge number.
 * Call reset() before a run, since a run that ends early leaves an older failure text and older
 * sizes in place.
 */
#include "engine/CapacitySizing.h"

#include "analysis/CircuitProgram.h"
#include "analysis/johnson_all_circuits.h"
#include "model/GraphLID.h"
#include "model/GraphMGCapacity.h"
#include "model/NodeLI.h"
#include "model/NodeMGCapacity.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace {

const char *const modelFailureText = "lp_solve error, unable to create new LP model";
const char *const objectiveFailureText = "lp_solve: Cannot set objective function ";

unsigned int tokensOf(const PlaceCapacity *place) { return place ? place->initialTokens() : 0; }
// Relay stations count by their current tokens, as the LID executes them.
unsigned int tokensOf(const RelayStation *station) { return station ? station->tokens : 0; }

/// a is slower than b: a.tokens / a.length < b.tokens / b.length.
bool slower(const CapacitySizing::Ratio &a, const CapacitySizing::Ratio &b)
{
    // Cross-multiplying avoids division and rounding, and the 64-bit products of two 32-bit values
    // cannot overflow. For 2/3 against 3/4 it compares 2 * 4 = 8 with 3 * 3 = 9, so 2/3 is slower.
    // With (0, 0) on either side both products are 0 and the answer is false.
    return std::uint64_t(a.first) * b.second < std::uint64_t(b.first) * a.second;
}

double ratioValue(const CapacitySizing::Ratio &ratio)
{
    // The ratio (0, 0) of an empty circuit list prints as 0 instead of dividing by zero.
    return ratio.second == 0 ? 0.0 : double(ratio.first) / double(ratio.second);
}

void printRatio(const char *label, const CapacitySizing::Ratio &ratio)
{
    std::cout << label << ratio.first << " / " << ratio.second << "(" << ratioValue(ratio) << ")" << std::endl;
}

/// The test of the slow-circuit search. The enumeration takes a plain
/// function, so the test of the running search is reached through here; it
/// is set only for the duration of one enumeration on this thread.
struct SlowCircuitTest {
    // Gives the tokens of an edge by its number; the function hides the arc type, so this struct
    // needs no template parameter.
    std::function<unsigned int(int)> edgeTokens;
    const std::vector<bool> *backEdges = nullptr;
    CapacitySizing::Ratio target{1, 1};
    bool trace = false;

    // Adds up the tokens and looks for a back arc in one pass. The second number of each pair is
    // an edge number, which must lie within backEdges.
    bool keeps(const CapacitySizing::Circuit &circuit) const
    {
        unsigned int tokens = 0;
        bool throughBackArc = false;
        for (const auto &[node, edge] : circuit) {
            tokens += edgeTokens(edge);
            throughBackArc = throughBackArc || (*backEdges)[static_cast<std::size_t>(edge)];
        }
        const CapacitySizing::Ratio ratio{tokens, static_cast<unsigned int>(circuit.size())};
        if (trace)
            print(circuit, ratio);
        // A circuit without a back arc is left out because the program has no column that could
        // add tokens to it. A circuit exactly at the target is left out too, as the comparison is
        // strict.
        return !circuit.empty() && throughBackArc && slower(ratio, target);
    }

    void print(const CapacitySizing::Circuit &circuit, const CapacitySizing::Ratio &ratio) const
    {
        std::cout << "Circuit:";
        for (std::size_t i = 0; i < circuit.size(); ++i) {
            const auto &[node, edge] = circuit[i];
            std::cout << (i ? "->" : "") << "[" << node << ":" << edge << "]"
                      << ((*backEdges)[static_cast<std::size_t>(edge)] ? "b" : "");
        }
        std::cout << " Throughput " << ratio.first << " / " << ratio.second << std::endl;
    }
};

// Points at a local object of size(), so it goes back to null before that object's block ends.
// Being thread_local, it keeps searches on different threads apart.
thread_local const SlowCircuitTest *activeSlowCircuitTest = nullptr;

bool keepSlowCircuit(const johnson_all_circuits::ArcCircuit &circuit)
{
    // With no test set, no circuit is kept.
    return activeSlowCircuitTest && activeSlowCircuitTest->keeps(circuit);
}

void printAdjacency(const std::vector<std::vector<int>> &adjList)
{
    for (std::size_t i = 0; i < adjList.size(); ++i) {
        std::cout << "Node [" << i << "]" << std::endl;
        for (std::size_t k = 0; k < adjList[i].size(); ++k)
            std::cout << (k ? "," : "") << "[" << adjList[i][k] << "]";
        std::cout << std::endl;
    }
}

void traceWritten(int units, std::size_t column, const PlaceCapacity *forward)
{
    std::cout << "Written  " << units << " at index " << column << std::endl;
    if (forward)
        std::cout << "Place has capacity " << forward->capacity() << std::endl;
}

// Overload resolution on the arc type picks the trace; this one ignores the column and the
// station.
void traceWritten(int units, std::size_t, const RelayStation *) { std::cout << "Written " << units << std::endl; }

// Only the marked graph has a dump of its structure.
void dumpGraph(const GraphMGCapacity &graph) { graph.dump(); }
void dumpGraph(const GraphLID &) {}

} // namespace

// One run's view of a graph. The edge vectors are references to members of CapacitySizing, so what
// a run writes there outlives it. Both are indexed by edge number and must be refilled whenever
// the arcs of the nodes change.
template <typename G, typename Arc>
struct CapacitySizing::Run {
    G &graph;
    std::vector<Arc *> &mapEdges;
    std::vector<bool> &backEdges;
    /// The LID run traces less and in its own words.
    bool lid;

    // A null arc counts as no tokens, through tokensOf().
    unsigned int circuitTokens(const Circuit &circuit) const
    {
        unsigned int tokens = 0;
        for (const auto &pair : circuit)
            tokens += tokensOf(mapEdges[static_cast<std::size_t>(pair.second)]);
        return tokens;
    }

    /// The first circuit of least tokens per arc; (0, 0) for none.
    Ratio throughput(const std::vector<Circuit> &circuits) const
    {
        Ratio result{0, 0};
        for (std::size_t c = 0; c < circuits.size(); ++c) {
            const Ratio ratio{circuitTokens(circuits[c]), static_cast<unsigned int>(circuits[c].size())};
            // The first circuit has to be taken without comparison, because no ratio is slower
            // than the starting (0, 0). Later ones replace it only when strictly slower, so a tie
            // keeps the earlier circuit.
            if (c == 0 || slower(ratio, result))
                result = ratio;
        }
        return result;
    }

    /// New back arcs for the graph, as its first init() makes them.
    void rebuildBackArcs()
    {
        graph.clean();
        graph.backpressure_initialized = false;
        // This clear frees nothing: size() calls here after dropBackArcs() has already deleted the
        // old arcs. The flag above must be false for init() to make new ones.
        graph.arcs_backpressure.clear();
        graph.init();
    }

    /// Takes the back arcs out of the nodes and frees them.
    void dropBackArcs()
    {
        // Detaching comes before deleting, so that no node is left with a pointer to a freed arc
        // when buildEdges() walks the nodes next.
        graph.clean();
        for (Arc *back : graph.arcs_backpressure)
            delete back;
        graph.arcs_backpressure.clear();
    }

    /// One edge i -> j per output arc of i found among the inputs of j, by
    /// producer, output slot, consumer and input slot: the numbering of
    /// Johnson's edges over the same lists.
    void buildEdges(std::vector<std::vector<int>> &adjList, bool traceEdges)
    {
        const std::size_t n = graph.nodes.size();
        adjList.assign(n, {});
        mapEdges.clear();
        // Maps each arc to the nodes that take it as input. Filling it with j ascending gives the
        // consumer order of the numbering, and an arc found in two input slots of one node is
        // listed twice, giving two edges.
        std::unordered_map<const Arc *, std::vector<int>> consumers;
        for (std::size_t j = 0; j < n; ++j)
            if (graph.nodes[j])
                for (const Arc *input : graph.nodes[j]->inputs)
                    if (input)
                        consumers[input].push_back(static_cast<int>(j));
        for (std::size_t i = 0; i < n; ++i) {
            if (!graph.nodes[i])
                continue;
            for (Arc *output : graph.nodes[i]->outputs) {
                const auto found = consumers.find(output);
                // An output that is null or that no node consumes gives no edge. Skipping it in
                // both lists keeps the numbering in step.
                if (!output || found == consumers.end())
                    continue;
                for (int j : found->second) {
                    // The two pushes belong together: an edge's number is its position when the
                    // lists of adjList are read one after another. With adjList {{1, 2}, {0}},
                    // edges 0 and 1 leave node 0 and edge 2 leaves node 1, so mapEdges[2] is the
                    // arc from node 1 to node 0.
                    adjList[i].push_back(j);
                    mapEdges.push_back(output);
                    if (traceEdges)
                        std::cout << " adjList[" << i << "].push_back(" << j << ");" << std::endl;
                }
            }
        }
    }
};

CapacitySizing::CapacitySizing() = default;

CapacitySizing::~CapacitySizing() = default;

void CapacitySizing::reset()
{
    // The graph pointers below are only forgotten; the graphs themselves are not deleted.
    sizingModel.reset();
    sizingGraphMGCapacity = nullptr;
    sizingGraphLID = nullptr;
    mapEdgesPlace.clear();
    mapEdgesRelayStation.clear();
    backpressureEdgesPlace.clear();
    backpressureEdgesRelayStation.clear();
    additionalCapacities.clear();
    objective = 0.0;
    failure.clear();
    circuitsStop = CircuitSearchStop::None;
    circuitsFound = 0;
}

void CapacitySizing::deleteSizingModel() { sizingModel.reset(); }

std::unique_ptr<vaxlor::LpModel> CapacitySizing::makeModel(int columns)
{
    return std::make_unique<vaxlor::LpModel>(columns);
}

int CapacitySizing::solve(vaxlor::LpModel &model) { return model.solve(); }

std::optional<std::vector<double>> CapacitySizing::solution(const vaxlor::LpModel &model)
{
    return model.variables();
}

void CapacitySizing::sizeCapacitiesMGCapacity()
{
    if (!sizingGraphMGCapacity)
        return;
    Run<GraphMGCapacity, PlaceCapacity> run{*sizingGraphMGCapacity, mapEdgesPlace, backpressureEdgesPlace, false};
    size(run);
}

void CapacitySizing::sizeCapacitiesLID()
{
    if (!sizingGraphLID)
        return;
    Run<GraphLID, RelayStation> run{*sizingGraphLID, mapEdgesRelayStation, backpressureEdgesRelayStation, true};
    size(run);
}

template <typename G, typename Arc>
void CapacitySizing::size(Run<G, Arc> &run)
{
    G &graph = run.graph;
    const std::size_t n = graph.nodes.size();
    // Each id equals the node's position in graph.nodes, the same number that adjList stores. Both
    // searches use this list, as only arcs change between them.
    std::vector<int> nodeIds(n);
    std::iota(nodeIds.begin(), nodeIds.end(), 0);

    // The target: the throughput of the graph without back pressure.
    if (run.lid)
        std::cout << " Nodes: " << n << std::endl
                  << " Arcs : " << graph.arcs.size() << std::endl
                  << " Backpressure Arcs : " << graph.arcs_backpressure.size() << std::endl;
    // Stays empty during the first search, which has no back arcs to flag, and after a run that
    // stops there.
    run.backEdges.clear();
    graph.backpressure_initialized = false;
    // The LID counts above were printed before this drop and show the back arcs the graph came
    // with; the marked graph's counts below come after it and show 0.
    run.dropBackArcs();
    if (!run.lid)
        std::cout << "Pointer " << static_cast<const void *>(&graph) << std::endl
                  << " Nodes: " << n << std::endl
                  << " Arcs: " << graph.arcs.size() << std::endl
                  << " Backpressure Arcs: " << graph.arcs_backpressure.size() << std::endl;
    run.buildEdges(adjList, !run.lid);
    if (run.lid)
        std::cout << "mapEdgesRelayStation.size() " << run.mapEdges.size() << std::endl;
    dumpGraph(graph);
    printAdjacency(adjList);

    {
        johnson_all_circuits johnson;
        johnson.init(adjList, nodeIds);
        johnson.initEdges();
        // The limits must be set before the enumeration starts. Its stop reason and count are read
        // from the same object afterwards.
        johnson.limits = circuitSearch;
        sizingCircuits = std::move(johnson).getElementaryCyclesEdges();
        circuitsStop = johnson.stop;
        circuitsFound = johnson.circuitCount;
    }
    if (circuitsStop != CircuitSearchStop::None) {
        // Without every circuit there is no target; the graph gets its back
        // arcs again, as a finished run leaves it.
        run.rebuildBackArcs();
        return;
    }
    // Without a circuit nothing limits the graph, so the target is one token per arc.
    maxThroughput = sizingCircuits.empty() ? Ratio{1, 1} : run.throughput(sizingCircuits);
    std::cout << "Circuits count: " << sizingCircuits.size() << std::endl;
    printRatio("Max Theoritical Throughput: ", maxThroughput);

    // The same graph with its back arcs.
    run.rebuildBackArcs();
    // The back arcs add edges and shift the numbers, so the maps of the first search no longer
    // apply.
    run.buildEdges(adjList, !run.lid);
    run.backEdges.assign(run.mapEdges.size(), false);
    const std::unordered_set<const Arc *> backArcs(graph.arcs_backpressure.begin(), graph.arcs_backpressure.end());
    for (std::size_t e = 0; e < run.mapEdges.size(); ++e)
        run.backEdges[e] = backArcs.count(run.mapEdges[e]) > 0;
    dumpGraph(graph);
    printAdjacency(adjList);

    {
        SlowCircuitTest test;
        test.edgeTokens = [&run](int edge) { return tokensOf(run.mapEdges[static_cast<std::size_t>(edge)]); };
        test.backEdges = &run.backEdges;
        test.target = maxThroughput;
        test.trace = run.lid;
        johnson_all_circuits johnson;
        johnson.init(adjList, nodeIds);
        johnson.initEdges();
        johnson.limits = circuitSearch;
        activeSlowCircuitTest = &test;
        // Replaces the circuits of the first search. From here on sizingCircuits holds just the
        // circuits that miss the target.
        sizingCircuits = std::move(johnson).getElementaryCyclesEdgesFuncPtr(&keepSlowCircuit);
        activeSlowCircuitTest = nullptr;
        circuitsStop = johnson.stop;
        circuitsFound = johnson.circuitCount;
    }
    // The back arcs are already in place here, so a stop needs no rebuilding.
    if (circuitsStop != CircuitSearchStop::None)
        return;
    std::cout << "Circuits count: " << sizingCircuits.size() << std::endl;
    const Ratio current = run.throughput(sizingCircuits);
    printRatio("Current Throughput ", current);
    std::cout << "There is " << graph.arcs_backpressure.size() << " arcs of backpressure" << std::endl;

    // If the filter kept nothing, current is (0, 0), which is not slower than the target, and the
    // run ends here. Any kept circuit is below the target, so one is enough to go on.
    if (!slower(current, maxThroughput)) {
        std::cout << "No need to optimize" << std::endl;
        return;
    }
    std::cout << "Need optimization" << std::endl;
    optimise(run);
}

/// The rounds of the sizing program, through the solver steps that a test
/// may answer in lp_solve's place.
class CapacitySizing::Rounds : public vaxlor::CircuitProgram::Rounds {
public:
    explicit Rounds(CapacitySizing &sizing) : _sizing(sizing) {}
    // Goes through the virtual steps of CapacitySizing, so a derived class that overrides them
    // answers every round.
    int solve(vaxlor::LpModel &model) override { return _sizing.solve(model); }
    std::optional<std::vector<double>> values(const vaxlor::LpModel &model) override
    {
        return _sizing.solution(model);
    }

private:
    CapacitySizing &_sizing;
};

template <typename G, typename Arc>
void CapacitySizing::optimise(Run<G, Arc> &run)
{
    const std::vector<Arc *> &backArcs = run.graph.arcs_backpressure;
    // Minimise the units added over all back arcs.
    std::vector<double> costs(backArcs.size(), 0.0);
    // Column j stands for back arc j throughout. A null arc keeps its column, to hold the
    // positions, but costs 0 and appears in no row.
    for (std::size_t j = 0; j < backArcs.size(); ++j) {
        if (backArcs[j])
            costs[j] = 1.0;
        else
            std::cerr << "memory issue at index of arc_backpressure[" << j + 1 << "] " << std::endl;
    }
    vaxlor::CircuitProgram program(vaxlor::CircuitProgram::Goal::MinimiseAtLeast, costs, true);

    std::unordered_map<const Arc *, int> columnOfBackArc;
    for (std::size_t j = 0; j < backArcs.size(); ++j)
        if (backArcs[j])
            columnOfBackArc.emplace(backArcs[j], static_cast<int>(j));
    // -1 marks an edge without a column. Forward arcs end up that way, so the mapping line below
    // is printed for each of them in an ordinary run.
    std::vector<int> columnOfEdge(run.mapEdges.size(), -1);
    for (std::size_t e = 0; e < run.mapEdges.size(); ++e) {
        const auto found = columnOfBackArc.find(run.mapEdges[e]);
        if (found == columnOfBackArc.end())
            std::cout << " issue in mapping " << std::endl;
        else
            columnOfEdge[e] = found->second;
    }

    // Every slow circuit gains, per unit on one of its back arcs, one token:
    // enough units bring its ratio up to the target.
    std::vector<int> columns;
    for (std::size_t c = 0; c < sizingCircuits.size(); ++c) {
        const Circuit &circuit = sizingCircuits[c];
        const unsigned int tokens = run.circuitTokens(circuit);
        const auto length = static_cast<unsigned int>(circuit.size());
        std::cout << "Circuit_" << c << " has throughput " << tokens << " / " << length << std::endl;
        columns.clear();
        for (const auto &pair : circuit) {
            const auto edge = static_cast<std::size_t>(pair.second);
            if (!run.backEdges[edge] || columnOfEdge[edge] < 0)
                continue;
            std::cout << " Found backpressure arc at index " << edge << std::endl;
            columns.push_back(columnOfEdge[edge]);
        }
        // With x units added, (tokens + x) / length >= first / second becomes second * x >= length
        // * first - tokens * second, which keeps the row in integers. For a target of 2/3 and a
        // circuit of 2/4 this is 3x >= 4 * 2 - 2 * 3 = 2, so x = 1 and the circuit reaches 3/4.
        // The right side is positive, because every circuit here is slower than the target.
        const std::int64_t rhs =
            std::int64_t(length) * maxThroughput.first - std::int64_t(tokens) * maxThroughput.second;
        std::cout << "Circuit_" << c << ": >= " << rhs << std::endl;
        program.addRow(columns, maxThroughput.second, rhs);
    }
    program.print(std::cout);

    const std::function<bool()> &keepGoing = circuitSearch.solveProgress;
    // Has to precede makeModel(), which takes its column count from the prepared program. A
    // refusal is reported as a user abort.
    if (!program.prepare(keepGoing)) {
        vaxlor::reportLpSolveStatus(vaxlor::lpSolveUserAbortStatus());
        failure = vaxlor::lpSolveStatusText(vaxlor::lpSolveUserAbortStatus());
        return;
    }
    sizingModel = makeModel(program.preparedColumns());
    if (!sizingModel || !sizingModel->valid()) {
        std::cerr << modelFailureText << std::endl;
        failure = modelFailureText;
        // Drops the unusable model, so that sizingModel is not left pointing at it.
        deleteSizingModel();
        return;
    }
    vaxlor::LpModel &model = *sizingModel;
    if (!program.load(model)) {
        // Sizes from a model without its objective would mean nothing.
        std::cerr << objectiveFailureText << std::endl;
        failure = objectiveFailureText;
        return;
    }
    model.setTimeout(solverTimeoutSeconds);
    Rounds rounds(*this);
    const vaxlor::CircuitProgram::Solution solution = program.solve(model, rounds, keepGoing);
    vaxlor::reportLpSolveStatus(solution.status);
    if (!vaxlor::lpSolveHasSolution(solution.status)) {
        failure = vaxlor::lpSolveStatusText(solution.status);
        return;
    }
    objective = solution.objective;
    std::cout << "Objective = " << objective << std::endl;
    // Sizes are matched to back arcs by position alone, so a list of another length is not used.
    // The objective is already stored by then.
    if (solution.values.size() != backArcs.size())
        return;
    additionalCapacities.clear();
    for (std::size_t j = 0; j < solution.values.size(); ++j) {
        const double value = solution.values[j];
        // Solver values sit a hair off the integers (2.9999): truncation
        // would under-size the buffer.
        const int units = static_cast<int>(std::lround(value));
        additionalCapacities.push_back(units);
        std::cout << "Var[" << j << "] = " << value << std::endl;
        // The trace pairs back arc j with forward arc j; when there is no such arc, null leaves
        // out the capacity line.
        traceWritten(units, j, j < run.graph.arcs.size() ? run.graph.arcs[j] : nullptr);
    }
}
