// Periodicity of a graph and the K-periodicity of each of its strongly
// connected components, from the critical circuits of an Equalization.

#include "analysis/CountArithmetic.h"
#include "analysis/Equalization.h"

#include <cstdint>
#include <iostream>
#include <unordered_map>

namespace {

using vaxlor::counts::fits32;

/// The SCC of a circuit is that of its first node; -1 when there is none.
int sccOf(const Equalization::Circuit &circuit, const std::vector<int> &sccIndex)
{
    if (circuit.empty())
        return -1;
    const int node = circuit.front().first;
    // The node number is checked against the map before it is used as an index. Callers take -1 as
    // belonging to no SCC and leave the circuit out of their grouping.
    if (node < 0 || static_cast<std::size_t>(node) >= sccIndex.size())
        return -1;
    return sccIndex[node];
}

bool inRange(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

// This only reports; the callers choose what an overflowing value becomes, 0 in periodicity() and
// the pair {0, 0} in disjointSccPairs().
void reportTooLarge(const char *what, std::size_t scc)
{
    std::cerr << what << " of SCC " << scc << " does not fit in 32 bits" << std::endl;
}

/// Marks the nodes of one circuit, so that other circuits can be checked
/// against it in time linear in their length.
class NodeMarks {
public:
    void mark(const Equalization::Circuit &circuit, unsigned int stamp)
    {
        for (const auto &entry : circuit) {
            if (entry.first < 0)
                continue;
            // New slots are filled with 0, so stamps have to start at 1, as the i + 1 in
            // sccClusteringPass() does. A stamp of 0 would match nodes that were never marked.
            if (static_cast<std::size_t>(entry.first) >= _stamps.size())
                _stamps.resize(static_cast<std::size_t>(entry.first) + 1, 0);
            // A later stamp overwrites an earlier one, so nothing has to be cleared between seeds.
            // In return, a circuit can only be tested reliably against the circuit marked last.
            _stamps[entry.first] = stamp;
        }
    }

    bool meets(const Equalization::Circuit &circuit, unsigned int stamp) const
    {
        // One common node is enough. A node beyond the stamped range was never marked, so it
        // counts as no match.
        for (const auto &entry : circuit)
            if (inRange(entry.first, _stamps.size()) && _stamps[entry.first] == stamp)
                return true;
        return false;
    }

private:
    std::vector<unsigned int> _stamps;
};

} // namespace

// Takes the gcd of the token counts within an SCC, then the lcm of these values over the SCCs.
// With critical circuits of 4 and 6 tokens in one SCC and one of 3 tokens in another, the gcds are
// 2 and 3 and the result is 6. The result is 0 when the circuits are refused as incomplete, when
// no critical circuit maps to an SCC, or when the lcm outgrows 32 bits.
unsigned int Equalization::periodicity()
{
    if (refusesIncompleteCircuits("Periodicity"))
        return 0;
    // The SCCs of the critical circuits in order of first occurrence, with
    // the token counts of their circuits.
    std::vector<int> sccs;
    // Runs parallel to sccs: tokens[i] belongs to sccs[i], and position maps an SCC number to that
    // i. The two vectors must grow together.
    std::vector<std::vector<unsigned int>> tokens;
    std::unordered_map<int, std::size_t> position;
    for (const Circuit &circuit : criticalCircuits) {
        const int scc = sccOf(circuit, sccNodeIndex);
        if (scc < 0)
            continue;
        // For a new SCC, sccs.size() is the slot it is about to take; for a known one, try_emplace
        // keeps the slot already stored.
        const auto [it, added] = position.try_emplace(scc, sccs.size());
        if (added) {
            sccs.push_back(scc);
            tokens.emplace_back();
        }
        tokens[it->second].push_back(countTokensCircuit(circuit));
    }

    std::cout << "GCD" << std::endl << std::endl;
    std::vector<std::uint64_t> values;
    for (std::size_t i = 0; i < sccs.size(); ++i) {
        // front() exists because a slot is created just before its first token count is pushed.
        std::uint64_t g = tokens[i].front();
        std::cout << "kc@0 : " << g << std::endl;
        for (std::size_t c = 1; c < tokens[i].size(); ++c) {
            std::cout << "k : " << tokens[i][c] << std::endl;
            g = vaxlor::counts::gcd(tokens[i][c], g);
            std::cout << "kc@" << i << " : " << g << std::endl;
        }
        std::cout << "Periodicity @" << i << ": " << g << std::endl;
        values.push_back(g);
    }

    std::cout << "LCM" << std::endl << std::endl;
    if (values.empty())
        return 0;
    std::uint64_t periodicity = values.front();
    std::cout << "kc@0 : " << periodicity << std::endl;
    for (std::size_t i = 1; i < values.size(); ++i) {
        // Both operands fit in 32 bits, since the loop returns at the first result that does not.
        // Their lcm is at most their product and so cannot wrap in 64 bits.
        periodicity = vaxlor::counts::lcm(periodicity, values[i]);
        if (!fits32(periodicity)) {
            reportTooLarge("Periodicity", static_cast<std::size_t>(sccs[i]));
            return 0;
        }
        std::cout << "kc@" << i << " : " << periodicity << std::endl;
    }
    std::cout << "Final Periodicity " << periodicity << std::endl;
    return static_cast<unsigned int>(periodicity);
}

// Splits the circuits into clusters of positions in list, filed by SCC, with the seed first in its
// cluster. For circuits over the nodes {1, 2}, {2, 3} and {3, 4}, the second joins the first,
// while the third shares no node with that seed and starts a cluster of its own. The outcome
// therefore depends on the order of list.
Equalization::SccClusters Equalization::sccClusteringPass(unsigned int, const CircuitList &list,
                                                          const std::vector<int> &sccIndex) const
{
    dumpCriticalCircuitsArcs(list);
    SccClusters clusters(sccCount);
    std::vector<bool> taken(list.size(), false);
    NodeMarks marks;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (taken[i])
            continue;
        taken[i] = true;
        // A circuit joins through a node of the seed, not of another member.
        const auto stamp = static_cast<unsigned int>(i + 1);
        marks.mark(list[i], stamp);
        std::vector<unsigned int> cluster{static_cast<unsigned int>(i)};
        // Starting at i + 1 is enough: earlier circuits were either seeds or taken by one.
        for (std::size_t j = i + 1; j < list.size(); ++j) {
            if (!taken[j] && marks.meets(list[j], stamp)) {
                taken[j] = true;
                cluster.push_back(static_cast<unsigned int>(j));
            }
        }
        // The seed decides the SCC for its whole cluster. If it maps to none, the cluster is
        // dropped, and its members stay taken.
        const int scc = sccOf(list[i], sccIndex);
        if (inRange(scc, clusters.size()))
            clusters[scc].push_back(std::move(cluster));
    }

    std::cout << "Dump sccs_connected" << std::endl;
    for (std::size_t s = 0; s < clusters.size(); ++s) {
        std::cout << "SCC: " << s << std::endl;
        for (std::size_t m = 0; m < clusters[s].size(); ++m) {
            std::cout << "Connected circuits " << m << std::endl;
            for (unsigned int x : clusters[s][m])
                std::cout << "Critical Circuit " << x << std::endl;
        }
    }
    return clusters;
}

std::vector<std::vector<Equalization::CountPair>>
Equalization::criticalConnectedSccPass(const SccClusters &clusters, const CircuitList &list) const
{
    std::vector<std::vector<CountPair>> pairs(sccCount);
    for (std::size_t s = 0; s < clusters.size() && s < pairs.size(); ++s) {
        for (const std::vector<unsigned int> &cluster : clusters[s]) {
            // The pair is the gcd of token counts and the gcd of lengths, taken separately.
            // Circuits with 2 tokens over 4 arcs and 3 tokens over 6 arcs give {1, 2}, which keeps
            // their common ratio.
            std::uint64_t k = 0;
            std::uint64_t p = 0;
            // gcd(0, x) = x, so starting from 0 takes the seed's values.
            for (unsigned int x : cluster) {
                if (x >= list.size())
                    continue;
                k = vaxlor::counts::gcd(countTokensCircuit(list[x]), k);
                p = vaxlor::counts::gcd(list[x].size(), p);
            }
            pairs[s].emplace_back(static_cast<unsigned int>(k), static_cast<unsigned int>(p));
        }
    }
    return pairs;
}

std::vector<Equalization::CountPair>
Equalization::criticalDisjointSccPass(unsigned int count, const std::vector<std::vector<CountPair>> &pairs) const
{
    // The flags are discarded here, so this caller sees {0, 0} both for an SCC without pairs and
    // for one that overflowed.
    std::vector<bool> overflowed;
    return disjointSccPairs(count, pairs, overflowed);
}

std::vector<Equalization::CountPair>
Equalization::disjointSccPairs(unsigned int count, const std::vector<std::vector<CountPair>> &pairs,
                               std::vector<bool> &overflowed) const
{
    std::vector<CountPair> result(count, CountPair{0, 0});
    overflowed.assign(count, false);
    for (std::size_t s = 0; s < pairs.size() && s < count; ++s) {
        if (pairs[s].empty())
            continue;
        std::uint64_t k = pairs[s].front().first;
        std::uint64_t p = pairs[s].front().second;
        // Stopping at the first overflow keeps the operands within 32 bits and the products within
        // 64. The pairs {2, 4} and {3, 6} combine to {6, 12}.
        for (std::size_t m = 1; m < pairs[s].size() && !overflowed[s]; ++m) {
            k = vaxlor::counts::lcm(k, pairs[s][m].first);
            p = vaxlor::counts::lcm(p, pairs[s][m].second);
            overflowed[s] = !fits32(k) || !fits32(p);
        }
        if (overflowed[s])
            reportTooLarge("K-periodicity", s);
        else
            result[s] = {static_cast<unsigned int>(k), static_cast<unsigned int>(p)};
    }
    return result;
}

std::vector<Equalization::CountPair> Equalization::sccPairsOf(const CircuitList &critical,
                                                              std::vector<bool> &overflowed) const
{
    const SccClusters clusters = sccClusteringPass(sccCount, critical, sccNodeIndex);
    return disjointSccPairs(sccCount, criticalConnectedSccPass(clusters, critical), overflowed);
}

std::vector<Equalization::CountPair> Equalization::getKPeriodicities() const
{
    const CountPair unset{0, 0};
    if (refusesIncompleteCircuits("K-periodicities"))
        return std::vector<CountPair>(sccCount, unset);
    std::vector<bool> overflowed;
    std::vector<CountPair> result = sccPairsOf(criticalCircuits, overflowed);

    std::cout << "Get back non critical SCCS BEGIN" << std::endl;
    // Circuits by SCC, gathered once for all the SCCs measured again.
    std::vector<std::vector<std::size_t>> circuitsOfScc(sccCount);
    for (std::size_t c = 0; c < circuits.size(); ++c) {
        const int scc = sccOf(circuits[c], sccNodeIndex);
        if (inRange(scc, circuitsOfScc.size()))
            circuitsOfScc[scc].push_back(c);
    }
    for (std::size_t s = 0; s < result.size(); ++s) {
        // An overflowed SCC also holds {0, 0}, so the flag is needed to tell it from one without
        // critical circuits. Only the latter is measured again, on its own circuits.
        if (result[s] != unset || overflowed[s])
            continue;
        CircuitList own;
        own.reserve(circuitsOfScc[s].size());
        for (std::size_t c : circuitsOfScc[s])
            own.push_back(circuits[c]);
        std::cout << "Found in scc " << s << " " << own.size() << " circuit(s) " << std::endl;
        const CircuitList ownCritical = findCriticalCircuits(own);
        dumpCriticalCircuitsArcs(ownCritical);
        std::vector<bool> ownOverflowed;
        // The pass returns pairs for the full range of SCCs, but own holds circuits of s alone, so
        // only entry s is of use.
        result[s] = sccPairsOf(ownCritical, ownOverflowed)[s];
        overflowed[s] = ownOverflowed[s];
    }
    std::cout << "Get back non critical SCCS END" << std::endl;

    // An SCC without any circuit is a node that fires at every step.
    for (std::size_t s = 0; s < result.size(); ++s)
        if (result[s] == unset && !overflowed[s])
            result[s] = {1, 1};
    // An SCC that overflowed in either round keeps {0, 0}, so callers can tell it from the {1, 1}
    // of an SCC without circuits.
    return result;
}
