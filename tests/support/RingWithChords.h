#ifndef VAXLOR_TESTS_SUPPORT_RINGWITHCHORDS_H
#define VAXLOR_TESTS_SUPPORT_RINGWITHCHORDS_H

#include "model/GraphMG.h"
#include "model/NodeMG.h"

#include "support/GraphFixture.h"

#include <random>
#include <string>
#include <vector>

namespace vaxlor::test {

/// A marked graph of nodes 0 to n - 1 on a ring (arcs 0 to n - 1, arc i from
/// node i to node i + 1), a token on about one ring arc in ten (on arc 0 at
/// least), and chords between random nodes with 1 or 2 tokens each (arcs n
/// and up). Every circuit holds a token, and long stretches of the ring lie
/// on the same circuits: the shape that makes equalization programs hard.
struct RingWithChords {
    RingWithChords(int nodes, int chords, unsigned int seed)
    {
        std::mt19937 random(seed);
        std::bernoulli_distribution ringToken(0.1);
        std::uniform_int_distribution<int> anyNode(0, nodes - 1);
        std::uniform_int_distribution<unsigned int> chordTokens(1, 2);
        for (int i = 0; i < nodes; ++i)
            node.push_back(f.add<NodeMG>("n" + std::to_string(i)));
        for (int i = 0; i < nodes; ++i)
            f.connect(node[i], node[(i + 1) % nodes], i == 0 || ringToken(random) ? 1 : 0);
        for (int k = 0; k < chords; ++k) {
            NodeMG *from = node[anyNode(random)];
            f.connect(from, node[anyNode(random)], chordTokens(random));
        }
    }

    GraphFixture<GraphMG> f;
    std::vector<NodeMG *> node;
};

} // namespace vaxlor::test

#endif
