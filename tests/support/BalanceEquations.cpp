/*
 * Finds the least whole firing counts of a dataflow graph in exact arithmetic, and reads the rates
 * of routing and transition nodes. The solver enters every constraining edge in the neighbour
 * lists of both its ends, walks each connected component from a root with count 1, and narrows the
 * 128-bit counts to 64 bits at the end. A count of 0 marks a node not reached yet, so the counts
 * start at zero and stay positive once set. A graph without a positive solution gives nothing,
 * while counts that are too large throw.
 */
#include "support/BalanceEquations.h"

#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"

#include <limits>
#include <stdexcept>
#include <typeinfo>

namespace vaxlor::test {

namespace {

// Wide enough that the products of two 64-bit rates never overflow silently;
// every product is checked anyway.
using Wide = unsigned __int128;

// Euclid's algorithm. gcd(0, b) is b, which lets a running gcd start at 0.
Wide gcd(Wide a, Wide b)
{
    while (b != 0) {
        const Wide r = a % b;
        a = b;
        b = r;
    }
    return a;
}

Wide times(Wide a, Wide b)
{
    Wide product;
    if (__builtin_mul_overflow(a, b, &product))
        throw std::overflow_error("balance equations: counts beyond 128 bits");
    return product;
}

struct Neighbour {
    std::size_t node;
    /// count[node] * below = count[this node] * above.
    unsigned long long above;
    // Not zero in any stored entry, which the division in solveComponent relies on.
    unsigned long long below;
};

/// False when an edge alone rules out every positive solution.
bool buildNeighbours(std::size_t nodeCount, const std::vector<BalanceEdge> &edges,
                     std::vector<std::vector<Neighbour>> &neighbours)
{
    neighbours.assign(nodeCount, {});
    for (const BalanceEdge &edge : edges) {
        // 0 = 0 holds for any counts, so this edge neither limits its nodes nor joins them into
        // one component.
        if (edge.produced == 0 && edge.consumed == 0)
            continue;
        // A single zero rate would force the count at the other end to 0, which is not positive.
        if (edge.produced == 0 || edge.consumed == 0)
            return false;
        // On a self-loop the count cancels out, so the two rates must be equal and nothing is left
        // to propagate.
        if (edge.producer == edge.consumer) {
            if (edge.produced != edge.consumed)
                return false;
            continue;
        }
        // The rates swap places between the two entries, so the walk can cross the edge from
        // either end.
        neighbours[edge.producer].push_back({edge.consumer, edge.produced, edge.consumed});
        neighbours[edge.consumer].push_back({edge.producer, edge.consumed, edge.produced});
    }
    return true;
}

/// Whole counts for the component of root, found by walking it breadth first:
/// a neighbour's count is this count * above / below, and when that is no
/// whole number every count found so far is scaled up until it is. The
/// result is checked against every edge and reduced by the gcd.
bool solveComponent(std::size_t root, const std::vector<std::vector<Neighbour>> &neighbours,
                    std::vector<Wide> &counts)
{
    std::vector<std::size_t> component = {root};
    counts[root] = 1;
    // The component grows inside the loop and serves as the queue, hence the index instead of
    // iterators.
    for (std::size_t next = 0; next < component.size(); ++next) {
        const std::size_t node = component[next];
        for (const Neighbour &neighbour : neighbours[node]) {
            if (counts[neighbour.node] != 0)
                continue;
            // With count 1, above 3 and below 2, scaled is 3 and missing is 2. Every count so far
            // doubles, the root's to 2, scaled becomes 6 and the neighbour gets 3, so 3 * 2 = 2 *
            // 3. scaled needs the factor too, as it was taken from the count before the doubling.
            Wide scaled = times(counts[node], neighbour.above);
            const Wide missing = neighbour.below / gcd(scaled, neighbour.below);
            if (missing > 1) {
                for (std::size_t member : component)
                    counts[member] = times(counts[member], missing);
                scaled = times(scaled, missing);
            }
            counts[neighbour.node] = scaled / neighbour.below;
            component.push_back(neighbour.node);
        }
    }
    Wide divisor = 0;
    for (std::size_t node : component) {
        // The walk sets a count from the first edge that reaches a node. Further edges, such as
        // those closing a cycle, are only tested here and may contradict it.
        for (const Neighbour &neighbour : neighbours[node])
            if (times(counts[neighbour.node], neighbour.below) != times(counts[node], neighbour.above))
                return false;
        divisor = gcd(divisor, counts[node]);
    }
    for (std::size_t node : component)
        counts[node] /= divisor;
    return true;
}

// For a period of false, true, true, port 0 gets 1 and port 1 gets 2, while the single side moves
// 3.
unsigned long long routedLetters(const BinaryWord &period, std::size_t port)
{
    return port == 0 ? period.occOfFalse() : period.occOfTrue();
}

} // namespace

unsigned long long inputRate(const NodeKMEG &node, std::size_t port)
{
    // typeid compares the exact dynamic type, which is what makes the static_cast valid. The port
    // plays no part on the single side.
    if (typeid(node) == typeid(NodeSelect))
        return static_cast<const NodeSelect &>(node).scheduler.word.periodic.size();
    if (typeid(node) == typeid(NodeMerge))
        return routedLetters(static_cast<const NodeMerge &>(node).scheduler.word.periodic, port);
    return typeid(node) == typeid(NodeTransitionKMEG) ? 1 : 0;
}

unsigned long long outputRate(const NodeKMEG &node, std::size_t port)
{
    if (typeid(node) == typeid(NodeSelect))
        return routedLetters(static_cast<const NodeSelect &>(node).scheduler.word.periodic, port);
    if (typeid(node) == typeid(NodeMerge))
        return static_cast<const NodeMerge &>(node).scheduler.word.periodic.size();
    return typeid(node) == typeid(NodeTransitionKMEG) ? 1 : 0;
}

std::optional<std::vector<unsigned long long>> solveBalanceEquations(std::size_t nodeCount,
                                                                     const std::vector<BalanceEdge> &edges)
{
    std::vector<std::vector<Neighbour>> neighbours;
    if (!buildNeighbours(nodeCount, edges, neighbours))
        return std::nullopt;
    std::vector<Wide> counts(nodeCount, 0);
    // A node that still has count 0 starts a new component; one without neighbours keeps the count
    // 1. With no nodes at all the result is an empty vector, not nothing.
    for (std::size_t root = 0; root < nodeCount; ++root)
        if (counts[root] == 0 && !solveComponent(root, neighbours, counts))
            return std::nullopt;
    std::vector<unsigned long long> result;
    for (Wide count : counts) {
        // Tested only after the division by the gcd, so larger values on the way are allowed.
        if (count > std::numeric_limits<unsigned long long>::max())
            throw std::overflow_error("balance equations: a count beyond 64 bits");
        result.push_back(static_cast<unsigned long long>(count));
    }
    return result;
}

} // namespace vaxlor::test
