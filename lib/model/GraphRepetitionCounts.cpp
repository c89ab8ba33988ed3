// The repetition counts of the SDF-like kinds: the least positive firing
// counts that bring every place back to its marking (the balance equations),
// solved as an integer program with lp_solve and settled by the exact
// solution. The five kinds share one run and differ only in where a place's
// rates come from and in what they report.

#include "model/ArcIndex.h"
#include "model/ExactRepetitionCounts.h"
#include "model/GraphKMEG.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/LpModel.h"
#include "model/NodeTransitionKMEG.h"
#include "model/PortTokens.h"
#include "model/RoutingNode.h"
#include "model/TraceFlush.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using vaxlor::LpModel;
using vaxlor::RateEquation;
using vaxlor::ExactRepetitionCounts;

/// The optional steps of a run, by kind.
enum Step : unsigned int {
    FunctionLineOnObjectiveFailure = 1u << 0,
    PrintModel = 1u << 1,
    LimitBranchAndBoundDepth = 1u << 2,
    WriteModelFiles = 1u << 3,
};

/// What a kind prints and which optional steps it takes.
struct KindProfile {
    const char *functionName;
    const char *missingConsumer;
    const char *missingProducer;
    unsigned int steps;
    bool takes(Step step) const { return (steps & step) != 0; }
};

constexpr unsigned int sdfSteps = FunctionLineOnObjectiveFailure | PrintModel | LimitBranchAndBoundDepth;
constexpr unsigned int capacitySteps = FunctionLineOnObjectiveFailure | LimitBranchAndBoundDepth;

// The rates of a kind: std::nullopt for a node whose kind has no rate.
struct PortRates {
    template <typename N>
    static std::optional<unsigned int> consumption(const N &node, std::size_t port)
    {
        return vaxlor::ports::weightAt(node.inputWeights, port);
    }
    template <typename N>
    static std::optional<unsigned int> production(const N &node, std::size_t port)
    {
        return vaxlor::ports::weightAt(node.outputWeights, port);
    }
};

struct UniformRates {
    template <typename N>
    static std::optional<unsigned int> consumption(const N &node, std::size_t)
    {
        return node.weight;
    }
    template <typename N>
    static std::optional<unsigned int> production(const N &node, std::size_t)
    {
        return node.weight;
    }
};

/// Nodes that fire once per unit of their count. The kinds with a firing
/// policy (budgets) spend their counts per iteration.
template <bool Budgets>
struct PlainNodes {
    static constexpr bool hasBudgets = Budgets;
    template <typename N>
    static std::uint64_t firingsPerCount(const N &)
    {
        return 1;
    }
    template <typename N>
    static void describe(std::ostream &, const N &)
    {
    }
};

template <typename G>
struct Kind;

template <>
struct Kind<GraphSDF> : PortRates, PlainNodes<true> {
    static constexpr KindProfile profile{"void GraphSDF::checkSafetyAndGetMinSumFiring",
                                         "No such consummer: issue in graphSDF",
                                         "No such producer: issue in graphSDF", sdfSteps};
};

template <>
struct Kind<GraphSDFCapacity> : PortRates, PlainNodes<false> {
    static constexpr KindProfile profile{"void GraphSDFCapacity::checkSafetyAndGetMinSumFiring",
                                         "No such consummer: issue in graphSDF",
                                         "No such producer: issue in graphSDF", capacitySteps};
};

template <>
struct Kind<GraphUniformSDF> : UniformRates, PlainNodes<true> {
    static constexpr KindProfile profile{"void GraphUniformSDF::checkSafetyAndGetMinSumFiring",
                                         "No such consummer: issue in graphUniformSDF",
                                         "No such producer: issue in graphUniformSDF",
                                         sdfSteps | WriteModelFiles};
    static void describe(std::ostream &out, const NodeUniformSDF &node) { out << " with weight = " << node.weight; }
};

template <>
struct Kind<GraphUniformSDFCapacity> : UniformRates, PlainNodes<false> {
    static constexpr KindProfile profile{"void GraphUniformSDFCapacity::checkSafetyAndGetMinSumFiring",
                                         "No such consummer: issue in graphUniformSDFCapacity",
                                         "No such producer: issue in graphUniformSDFCapacity", capacitySteps};
};

/// A routing node's variable counts periods of its routing word, a plain
/// node's counts firings. Node types are exact: a class derived from a
/// select, merge or transition has no rate.
template <>
struct Kind<GraphKMEG> {
    static constexpr KindProfile profile{"void GraphKMEG::checkSafetyAndGetMinSumFiring()",
                                         "No such consummer: issue in graphKMEG",
                                         "No such producer: issue in graphKMEG", PrintModel};
    static constexpr bool hasBudgets = true;

    static const BinaryWord *routingPeriod(const NodeKMEG &node)
    {
        const NodeKMEGSchedule *routing = vaxlor::routingNode(node);
        return routing ? &routing->scheduler.word.periodic : nullptr;
    }
    static unsigned int routedShare(const BinaryWord &period, std::size_t port)
    {
        return port == 0 ? period.occOfFalse() : period.occOfTrue();
    }
    static std::optional<unsigned int> consumption(const NodeKMEG &node, std::size_t port)
    {
        if (typeid(node) == typeid(NodeSelect))
            return static_cast<unsigned int>(routingPeriod(node)->size());
        if (typeid(node) == typeid(NodeMerge))
            return routedShare(*routingPeriod(node), port);
        if (typeid(node) == typeid(NodeTransitionKMEG))
            return 1u;
        return std::nullopt;
    }
    static std::optional<unsigned int> production(const NodeKMEG &node, std::size_t port)
    {
        if (typeid(node) == typeid(NodeSelect))
            return routedShare(*routingPeriod(node), port);
        if (typeid(node) == typeid(NodeMerge))
            return static_cast<unsigned int>(routingPeriod(node)->size());
        if (typeid(node) == typeid(NodeTransitionKMEG))
            return 1u;
        return std::nullopt;
    }
    static std::uint64_t firingsPerCount(const NodeKMEG &node)
    {
        const BinaryWord *period = routingPeriod(node);
        return period ? period->size() : 1u;
    }
    static void describe(std::ostream &, const NodeKMEG &) {}
};

/// The node that lists a place on one side (the last one, when several do)
/// and its rate there. A node whose kind has no rate still counts as the
/// match but leaves the rate found so far.
struct PortMatch {
    static constexpr std::size_t none = std::numeric_limits<std::size_t>::max();
    std::size_t node = none;
    unsigned int weight = 0;
    unsigned int unknownTypes = 0;
    bool found() const { return node != none; }
};

enum class Side { Consumer, Producer };

template <typename G>
using ArcIndexOf = vaxlor::ArcIndex<std::remove_pointer_t<typename decltype(G::arcs)::value_type>>;

template <typename G>
std::vector<PortMatch> matchPorts(const G &graph, const ArcIndexOf<G> &index, Side side)
{
    using K = Kind<G>;
    std::vector<PortMatch> matches(graph.arcs.size());
    for (std::size_t j = 0; j < graph.nodes.size(); ++j) {
        const auto *node = graph.nodes[j];
        if (!node)
            continue;
        const auto &ports = side == Side::Consumer ? node->inputs : node->outputs;
        for (std::size_t k = 0; k < ports.size(); ++k) {
            if (!index.contains(ports[k]))
                continue;
            const std::optional<unsigned int> rate =
                side == Side::Consumer ? K::consumption(*node, k) : K::production(*node, k);
            index.forEachPosition(ports[k], [&](std::size_t a) {
                PortMatch &match = matches[a];
                match.node = j;
                if (rate)
                    match.weight = *rate;
                else
                    ++match.unknownTypes;
            });
        }
    }
    return matches;
}

void reportMatch(const PortMatch &match, const char *missingLine)
{
    for (unsigned int i = 0; i < match.unknownTypes; ++i)
        std::cerr << "Error: Unknown dynamic type\n";
    if (!match.found())
        std::cerr << missingLine << '\n';
}

/// The ends of every place of arcs and the balance equation of each place
/// that has both, in the order of arcs. Found silently, so that the lines
/// naming places without an end come where the run walks the places.
template <typename G>
class Balance {
public:
    explicit Balance(const G &graph)
    {
        const ArcIndexOf<G> index(graph.arcs);
        _consumers = matchPorts(graph, index, Side::Consumer);
        _producers = matchPorts(graph, index, Side::Producer);
        equations.reserve(graph.arcs.size());
        for (std::size_t a = 0; a < graph.arcs.size(); ++a)
            if (_consumers[a].found() && _producers[a].found())
                equations.push_back(
                    {_producers[a].node, _consumers[a].node, _producers[a].weight, _consumers[a].weight});
    }

    /// The lines that name each place without an end, in the order of arcs.
    void reportLooseEnds() const
    {
        const KindProfile &profile = Kind<G>::profile;
        for (std::size_t a = 0; a < _consumers.size(); ++a) {
            reportMatch(_consumers[a], profile.missingConsumer);
            reportMatch(_producers[a], profile.missingProducer);
        }
    }

    std::vector<RateEquation> equations;

private:
    std::vector<PortMatch> _consumers;
    std::vector<PortMatch> _producers;
};

/// The row of one equation; nothing when both ends are the same node with
/// equal rates.
std::optional<std::vector<LpModel::Term>> balanceRow(const RateEquation &e)
{
    const double produced = e.produced;
    const double consumed = e.consumed;
    if (e.consumer != e.producer)
        return std::vector<LpModel::Term>{{static_cast<int>(e.consumer), -consumed},
                                          {static_cast<int>(e.producer), produced}};
    if (e.produced == e.consumed)
        return std::nullopt;
    // A self-loop that only consumes can never balance; its row must say so
    // rather than collapse to 0 = 0.
    return std::vector<LpModel::Term>{{static_cast<int>(e.producer), e.produced != 0 ? produced : -consumed}};
}

bool addBalanceRows(const std::vector<RateEquation> &equations, LpModel &model)
{
    for (const RateEquation &e : equations) {
        const auto row = balanceRow(e);
        if (row && !model.addConstraint(*row, LpModel::RowType::Equal, 0.0)) {
            std::cerr << "lp_solve: cannot add_constraint()\n";
            return false;
        }
    }
    return true;
}

/// Minimise the sum of all counts, each a whole number.
bool setCountObjective(LpModel &model)
{
    model.setMinimise();
    if (!model.setObjective(std::vector<double>(static_cast<std::size_t>(model.columns()), 1.0)))
        return false;
    for (int column = 0; column < model.columns(); ++column)
        model.setInteger(column);
    return true;
}

bool setObjective(LpModel &model, const KindProfile &profile)
{
    if (!setCountObjective(model)) {
        if (profile.takes(FunctionLineOnObjectiveFailure))
            std::cerr << profile.functionName << '\n';
        std::cerr << "lp_solve: Cannot set objective function \n";
        return false;
    }
    std::cout << "lp_solve: Objective function set \n";
    return true;
}

void boundColumns(LpModel &model)
{
    for (int column = 0; column < model.columns(); ++column)
        if (!model.setBounds(column, 1.0, model.infinity()))
            std::cerr << "lp_solve: cannot set_bound()\n";
}

constexpr std::uint64_t largestCount = std::numeric_limits<unsigned int>::max();

/// lp_solve's value rounded to the nearest whole number (2.9999999 is 3), or
/// nothing when that is no unsigned 32-bit count.
std::optional<unsigned int> wholeCount(double value)
{
    const double rounded = std::round(value);
    if (!(rounded >= 0.0 && rounded <= static_cast<double>(largestCount)))
        return std::nullopt;
    return static_cast<unsigned int>(rounded);
}

template <typename N>
void reportTooLarge(const char *what, std::size_t j, const N *node, const std::string &value)
{
    std::cerr << what << " too large for node " << j << " (" << (node ? node->name : std::string()) << "): " << value
              << '\n';
}

/// lp_solve's objective and values, as lp_solve found them: these lines
/// trace the solver, whatever is stored afterwards.
template <typename G>
std::optional<std::vector<double>> reportSolverValues(const G &graph, const LpModel &model)
{
    std::cout << "Objective = " << model.objective() << '\n';
    std::optional<std::vector<double>> values = model.variables();
    if (!values) {
        std::cerr << "lp_solve: cannot get_variables()\n";
        return std::nullopt;
    }
    for (std::size_t j = 0; j < values->size(); ++j) {
        std::cout << "Var[" << j << "] = " << (*values)[j];
        if (const auto *node = graph.nodes[j])
            Kind<G>::describe(std::cout, *node);
        std::cout << '\n';
    }
    return values;
}

/// Every node's count as a 32-bit count, or nothing (after one line naming
/// the node) when a count or the budget made from it does not fit.
template <typename G>
std::optional<std::vector<unsigned int>> checkedCounts(const G &graph, const std::vector<std::uint64_t> &exact)
{
    using K = Kind<G>;
    std::vector<unsigned int> counts(exact.size(), 0);
    for (std::size_t j = 0; j < exact.size(); ++j) {
        const auto *node = graph.nodes[j];
        if (!node)
            continue;
        if (exact[j] > largestCount) {
            reportTooLarge("Repetition count", j, node, std::to_string(exact[j]));
            return std::nullopt;
        }
        const std::uint64_t firings = K::firingsPerCount(*node);
        if (exact[j] != 0 && firings > largestCount / exact[j]) {
            reportTooLarge("Firing budget", j, node, std::to_string(firings * exact[j]));
            return std::nullopt;
        }
        counts[j] = static_cast<unsigned int>(exact[j]);
    }
    return counts;
}

/// The first node whose count lp_solve got wrong, if any.
template <typename G>
std::optional<std::size_t> firstWrongValue(const G &graph, const std::vector<double> &values,
                                           const std::vector<unsigned int> &counts)
{
    for (std::size_t j = 0; j < counts.size(); ++j)
        if (graph.nodes[j] && wholeCount(values[j]) != counts[j])
            return j;
    return std::nullopt;
}

/// What lp_solve answered, when it was asked.
struct SolverAnswer {
    bool asked = false;
    bool foundCounts = false;
    /// Its value of every column, when it found counts and gave them.
    std::optional<std::vector<double>> values;
};

/// Says on one line why the stored counts are not lp_solve's.
template <typename G>
void reportCorrection(const G &graph, const SolverAnswer &answer, const std::vector<unsigned int> &counts)
{
    if (!answer.asked)
        return;
    if (!answer.values) {
        std::cerr << "lp_solve gave no repetition counts, but the balance equations have a positive solution: "
                     "the exact counts are stored\n";
        return;
    }
    const std::optional<std::size_t> wrong = firstWrongValue(graph, *answer.values, counts);
    if (!wrong)
        return;
    std::cerr << "lp_solve's repetition counts are not exact (node " << *wrong << " (" << graph.nodes[*wrong]->name
              << "): " << (*answer.values)[*wrong] << " instead of " << counts[*wrong]
              << "): the exact counts are stored\n";
}

/// Says on one line why no counts are stored, unless lp_solve's status line
/// already did.
void reportInconsistent(const SolverAnswer &answer)
{
    if (!answer.asked)
        std::cerr << "The balance equations have no positive solution: no repetition counts are stored\n";
    else if (answer.foundCounts)
        std::cerr << "lp_solve gave repetition counts, but the balance equations have no positive solution: "
                     "none are stored\n";
}

/// Stores the results, all or nothing.
template <typename G>
void storeCounts(G &graph, unsigned int sum, const std::vector<unsigned int> &counts)
{
    using K = Kind<G>;
    graph.lpSolved = true;
    graph.minSumFiring = sum;
    for (std::size_t j = 0; j < counts.size(); ++j) {
        auto *node = graph.nodes[j];
        if (!node)
            continue;
        node->repetitionCount = counts[j];
        if constexpr (K::hasBudgets)
            if (graph.periodicScheduling)
                node->remainingFirings = static_cast<unsigned int>(K::firingsPerCount(*node) * counts[j]);
    }
}

/// The counts stored are the exact least solution of the balance equations,
/// whatever lp_solve answered: its floating-point values drift on large or
/// nearly equal rates, and it can find counts where none exist.
template <typename G>
void settleCounts(G &graph, const std::vector<RateEquation> &equations, const SolverAnswer &answer)
{
    const ExactRepetitionCounts exact = ExactRepetitionCounts::solve(graph.nodes.size(), equations);
    switch (exact.outcome) {
    case ExactRepetitionCounts::Outcome::Inconsistent:
        reportInconsistent(answer);
        return;
    case ExactRepetitionCounts::Outcome::TooLarge:
        reportTooLarge("Repetition count", exact.node, graph.nodes[exact.node], "more than 64 bits");
        return;
    case ExactRepetitionCounts::Outcome::Solved:
        break;
    }
    const std::optional<std::vector<unsigned int>> counts = checkedCounts(graph, exact.counts);
    if (!counts)
        return;
    std::uint64_t sum = 0;
    for (std::uint64_t count : exact.counts)
        sum += count;
    if (sum > largestCount) {
        std::cerr << "Sum of repetition counts too large: " << sum << '\n';
        return;
    }
    reportCorrection(graph, answer, *counts);
    storeCounts(graph, static_cast<unsigned int>(sum), *counts);
}

/// Shows the model in the graph's lp field while a run holds it.
class ExposedModel {
public:
    ExposedModel(_lprec *&field, const LpModel &model) : _field(field) { _field = model.handle(); }
    ~ExposedModel() { _field = nullptr; }
    ExposedModel(const ExposedModel &) = delete;
    ExposedModel &operator=(const ExposedModel &) = delete;

private:
    _lprec *&_field;
};

// On these models every branch-and-bound node has one child whose bound
// contradicts the balance equations, so lp_solve's search is a single dive
// that raises the counts a step at a time: its depth is its cost, some tens
// of microseconds a level at the printed size. Most graphs are solved a few
// hundred levels deep; dives of tens of thousands of levels took seconds and
// often ended in "infeasible" all the same, while the exact solution decides
// either way.
constexpr int branchAndBoundDepth = 1000;

// Failures to write them are not reported: the run goes on without them.
void writeModelFiles(LpModel &model)
{
    model.writeLp("GraphUniformSDF.lp");
    model.writeMps("GraphUniformSDF.mps");
}

/// The model files of a kind that writes them are rewritten on every run,
/// also where lp_solve is not asked, so that they never show another graph.
/// The model is built without a trace: the run's lines say what it decides.
template <typename G>
void writeUnsolvedModel(G &graph, const Balance<G> &balance)
{
    LpModel model(static_cast<int>(graph.nodes.size()));
    const ExposedModel exposed(graph.lp, model);
    if (!model.valid() || !setCountObjective(model) || !addBalanceRows(balance.equations, model))
        return;
    boundColumns(model);
    writeModelFiles(model);
}

/// lp_solve's run on the model, traced; nothing when the model cannot be
/// made or its rows cannot be added.
template <typename G>
std::optional<SolverAnswer> askLpSolve(G &graph, const Balance<G> &balance)
{
    const KindProfile &profile = Kind<G>::profile;
    LpModel model(static_cast<int>(graph.nodes.size()));
    if (!model.valid()) {
        std::cerr << profile.functionName << '\n';
        std::cerr << "lp_solve error, unable to create new LP model\n";
        return std::nullopt;
    }
    const ExposedModel exposed(graph.lp, model);
    if (!setObjective(model, profile))
        return std::nullopt;
    balance.reportLooseEnds();
    if (!addBalanceRows(balance.equations, model))
        return std::nullopt;
    boundColumns(model);
    if (profile.takes(LimitBranchAndBoundDepth))
        model.setBranchAndBoundDepthLimit(branchAndBoundDepth);
    if (profile.takes(WriteModelFiles))
        writeModelFiles(model);
    const int status = model.solve();
    vaxlor::reportLpSolveStatus(status);
    if (profile.takes(PrintModel))
        model.print(std::cout);
    SolverAnswer answer;
    answer.asked = true;
    answer.foundCounts = vaxlor::lpSolveHasSolution(status);
    if (answer.foundCounts)
        answer.values = reportSolverValues(graph, model);
    return answer;
}

std::size_t rowCount(const std::vector<RateEquation> &equations)
{
    std::size_t rows = 0;
    for (const RateEquation &e : equations)
        rows += balanceRow(e) ? 1 : 0;
    return rows;
}

/// lp_solve is asked only for a model small enough to be printed: beyond
/// that nobody reads its trace, and its time grows with the square of the
/// graph while the exact solution stays linear.
bool worthAskingLpSolve(std::size_t columns, std::size_t rows)
{
    return columns <= static_cast<std::size_t>(LpModel::printableColumns)
        && rows <= static_cast<std::size_t>(LpModel::printableRows);
}

/// A run that fails anywhere leaves lpSolved false and every count as it was.
template <typename G>
void solveRepetitionCounts(G &graph)
{
    const vaxlor::TraceFlush flush(std::cout);
    graph.lpSolved = false;
    const Balance<G> balance(graph);
    const std::size_t columns = graph.nodes.size();
    const std::size_t rows = rowCount(balance.equations);
    if (worthAskingLpSolve(columns, rows)) {
        if (const std::optional<SolverAnswer> answer = askLpSolve(graph, balance))
            settleCounts(graph, balance.equations, *answer);
        return;
    }
    balance.reportLooseEnds();
    if (Kind<G>::profile.takes(WriteModelFiles))
        writeUnsolvedModel(graph, balance);
    std::cout << "lp_solve not run on a model of " << rows << " rows and " << columns << " columns (larger than "
              << LpModel::printableRows << " rows or " << LpModel::printableColumns
              << " columns): the exact solution of the balance equations decides\n";
    settleCounts(graph, balance.equations, SolverAnswer{});
}

} // namespace

void GraphSDF::checkSafetyAndGetMinSumFiring() { solveRepetitionCounts(*this); }

void GraphUniformSDF::checkSafetyAndGetMinSumFiring() { solveRepetitionCounts(*this); }

void GraphSDFCapacity::checkSafetyAndGetMinSumFiring() { solveRepetitionCounts(*this); }

void GraphUniformSDFCapacity::checkSafetyAndGetMinSumFiring() { solveRepetitionCounts(*this); }

void GraphKMEG::checkSafetyAndGetMinSumFiring() { solveRepetitionCounts(*this); }
