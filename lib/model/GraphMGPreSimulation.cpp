// The marked graph's pre-simulation. When arcs join strongly connected
// components (SCCs), ASAP firing lets the upstream ones run ahead and the
// places between them grow without bound. Each SCC i fires k_i times every
// p_i steps; over a hyperperiod every SCC must produce the same number of
// tokens H, so every node gets the firing quota H per cycle of the weighted
// firing mode, which keeps the places between SCCs bounded.

#include "analysis/CountArithmetic.h"
#include "analysis/Equalization.h"
#include "model/GraphMG.h"
#include "model/TraceFlush.h"

#include <cstdint>
#include <iostream>
#include <optional>
#include <string>

namespace {

using vaxlor::counts::fits32;
using CountPair = Equalization::CountPair;

void reportNoWeights(std::size_t scc, const std::string &why)
{
    std::cerr << "Pre-simulation: SCC " << scc << ": " << why << "; weights and firing mode unchanged\n";
}

void reportTooLarge(std::size_t scc, const std::string &quantity)
{
    reportNoWeights(scc, quantity + " does not fit in 32 bits");
}

/// The running least common multiple of one value of every pair. Reports the
/// SCC at which it stops fitting in 32 bits.
std::optional<std::uint64_t> lcmOf(const std::vector<CountPair> &pairs, unsigned int CountPair::*value,
                                   const char *quantity)
{
    std::uint64_t lcm = pairs.front().*value;
    for (std::size_t s = 1; s < pairs.size(); ++s) {
        lcm = vaxlor::counts::lcm(lcm, pairs[s].*value);
        if (!fits32(lcm)) {
            reportTooLarge(s, quantity);
            return std::nullopt;
        }
    }
    return lcm;
}

/// The tokens H that every SCC produces in one hyperperiod, with its trace;
/// nothing when some SCC has no usable pair.
std::optional<unsigned int> tokensPerHyperperiod(const std::vector<CountPair> &pairs)
{
    if (pairs.empty())
        return std::nullopt;
    for (std::size_t s = 0; s < pairs.size(); ++s) {
        // (0, 0) is a pair too large for 32 bits, already reported.
        if (pairs[s] == CountPair{0, 0})
            return std::nullopt;
        if (pairs[s].first == 0) {
            reportNoWeights(s, "a critical circuit holds no token, the hyperperiod is undefined");
            return std::nullopt;
        }
    }

    const std::optional<std::uint64_t> fakeLength = lcmOf(pairs, &CountPair::second, "the fake hyperperiod length");
    if (!fakeLength)
        return std::nullopt;
    std::cout << "Fake Hyperperiod length = " << *fakeLength << '\n';

    // The slowest SCC produces the fewest tokens in the fake hyperperiod.
    std::size_t slowest = 0;
    std::uint64_t fewest = 0;
    for (std::size_t s = 0; s < pairs.size(); ++s) {
        const std::uint64_t produced = (*fakeLength / pairs[s].second) * pairs[s].first;
        if (s == 0 || produced < fewest) {
            fewest = produced;
            slowest = s;
        }
    }
    if (!fits32(fewest)) {
        reportTooLarge(slowest, "the token count of a fake hyperperiod");
        return std::nullopt;
    }
    std::cout << "Number of tokens produced in a fake hyperperiod = " << fewest << '\n';

    const std::optional<std::uint64_t> tokens = lcmOf(pairs, &CountPair::first, "the token count of a hyperperiod");
    if (!tokens)
        return std::nullopt;
    const std::uint64_t length = (*tokens * *fakeLength) / fewest;
    if (!fits32(length)) {
        reportTooLarge(slowest, "the hyperperiod length");
        return std::nullopt;
    }
    std::cout << "Hyperperiod length = " << length << '\n';
    std::cout << "Number of tokens produced in an hyperperiod = " << *tokens << '\n';
    return static_cast<unsigned int>(*tokens);
}

void dumpWeights(const char *vectorName, const char *entryName, const std::vector<unsigned int> &weights)
{
    std::cout << vectorName << ".size() = " << weights.size() << '\n';
    for (std::size_t i = 0; i < weights.size(); ++i)
        std::cout << entryName << "[" << i << "] = " << weights[i] << '\n';
}

} // namespace

void GraphMG::preSimulation()
{
    const vaxlor::TraceFlush flush(std::cout);
    delete lastEqualization;
    lastEqualization = nullptr;
    lastEqualization = new Equalization();
    Equalization &record = *lastEqualization;
    record.buildAdjListFromMG(this);
    std::cout << "Graph conversion done\n";

    record.findStronglyConnectedComponents();
    std::cout << "There is " << record.sccCount << " SCCs \n";
    if (record.isAcyclic()) {
        std::cout << "The graph is acyclic\n";
        std::cout << "Pure ASAP firing rule works - NOTHING TO DO\n";
        return;
    }
    if (record.isSetOfDisjointSCCs()) {
        std::cout << "The graph is a set of disjoint sccs\n";
        std::cout << "Pure ASAP firing rule works - NOTHING TO DO\n";
        return;
    }
    std::cout << "The graph contains at least a DAG of sccs\n";
    std::cout << "Pure ASAP firing rule does not work - need Uniform SDF abstraction\n";

    record.circuitSearch = circuitSearch;
    record.findCircuits();
    // The graph's progress callbacks serve this run only; the record outlives it.
    record.circuitSearch.progress = nullptr;
    record.circuitSearch.solveProgress = nullptr;
    if (!record.circuitsComplete()) {
        std::cerr << "Pre-simulation: the circuit search stopped before the end; weights and firing mode "
                     "unchanged\n"
                  << std::flush;
        return;
    }
    record.criticalCircuits = record.findCriticalCircuits(record.circuits);
    const std::vector<CountPair> pairs = record.getKPeriodicities();
    for (const auto &[k, p] : pairs)
        std::cout << " KPeriod " << k << "/" << p << '\n';

    const std::optional<unsigned int> weight = tokensPerHyperperiod(pairs);
    if (!weight)
        return;
    for (std::size_t s = 0; s < pairs.size(); ++s)
        std::cout << "weights[i] " << *weight << '\n';

    // Every SCC has the same weight, so every node gets it.
    initialWeightsExecution.assign(nodes.size(), *weight);
    currentWeightsExecution.assign(nodes.size(), *weight);
    dumpWeights("initialWeightsExecution", "initialWeight", initialWeightsExecution);
    dumpWeights("currentWeightsExecution", "currentWeight", currentWeightsExecution);
    firingMode = 2;
}
