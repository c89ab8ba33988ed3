/*
 * Builds the sample graphs that writers are tested with, one for each of the modes 1 to 8. The
 * constructor fills the six place-based graphs through one template and the LID and KMEG graphs
 * through builders of their own; attach() then passes them to a writer, and dump() gives the text
 * of one of them for comparison. The mode numbers tie dump() and modeName() together, so a new
 * kind needs an entry in both.
 */
#include "support/WriterSamples.h"

#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/ShellNode.h"
#include "model/TransportationNode.h"
#include "support/GraphDump.h"
#include "writers/CodeGen.h"

#include <iterator>
#include <type_traits>

namespace vaxlor::test {

namespace {

// One builder serves six graph types; the if constexpr blocks add weights and capacities just
// where the node or place type has them. The last two arguments of connect are the producer's
// output weight and the consumer's input weight.
template <typename G>
void buildPlaceSample(GraphFixture<G> &f)
{
    using N = typename GraphFixture<G>::NodeType;
    using P = typename GraphFixture<G>::ArcType;
    N *a = f.template add<N>("plain");
    N *b = f.template add<N>("say \"hi\" \\ back");
    N *c = f.template add<N>("tab\there\nnext line");
    f.template add<N>("");
    f.connect(a, b, 1, 2, 3);
    f.connect(b, c, 0, 1, 2);
    // Starts with 2 initial tokens and is then set to 1 current token, so a writer that mixes up
    // the two counts shows a difference.
    P *back = f.connect(c, a, 2, 3, 1);
    back->setTokens(1);
    b->inputs.insert(b->inputs.begin(), nullptr);
    c->outputs.push_back(nullptr);
    // arcs().add() makes a place without wiring it or listing it in the graph. Both are done by
    // hand here, on the consumer side alone, which leaves the place without a producer.
    P *source = f.arcs().add(4);
    a->inputs.push_back(source);
    f.graph.arcs.push_back(source);
    // Port and weight lists must stay parallel, so the ports added by hand get weights at the same
    // positions: b's inputs are null and the arc from a, with weights 5 and 3.
    if constexpr (std::is_base_of_v<NodeSDF_base, N>) {
        b->inputWeights.insert(b->inputWeights.begin(), 5u);
        c->outputWeights.push_back(6u);
        a->inputWeights.push_back(7u);
    }
    if constexpr (std::is_base_of_v<NodeUniformSDF_base, N>) {
        a->weight = 2;
        b->weight = 3;
    }
    // The four places get the distinct capacities 3, 4, 5 and 6 in arc order, so a swapped pair is
    // noticed.
    if constexpr (std::is_base_of_v<PlaceCapacity, P>) {
        unsigned int capacity = 3;
        for (P *place : f.graph.arcs)
            place->setCapacity(capacity++);
    }
}

void buildLIDSample(GraphFixture<GraphLID> &f)
{
    // Transportation nodes and shells interleaved: each class is numbered
    // among itself.
    NodeLI *wire = f.add<TransportationNode>("T \"wire\"");
    NodeLI *first = f.add<ShellNode>("S1\\");
    NodeLI *second = f.add<ShellNode>("S2\t");
    f.add<TransportationNode>("idle");
    f.connect(first, wire, 1);
    f.connect(wire, second, 0);
    RelayStation *back = f.connect(second, first, 2);
    back->tokens = 1;
    first->outputs.push_back(nullptr);
    // The counterpart of the place without a producer: second gives to this relay station, but no
    // node takes from it.
    RelayStation *open = f.arcs().add(1);
    second->outputs.push_back(open);
    f.graph.arcs.push_back(open);
}

// The order of the connect calls fixes the port order that the routing words refer to: select's
// outputs lead to merge, then y, and merge's inputs come from select, then y. The node "unrouted"
// keeps the word it was created with and has no ports.
void buildKMEGSample(GraphFixture<GraphKMEG> &f)
{
    NodeKMEG *x = f.add<NodeTransitionKMEG>("X \"source\"");
    auto *select = f.add<NodeSelect>("S\\sel");
    select->scheduler.word.fromString("1(01)");
    auto *merge = f.add<NodeMerge>("M\tmerge");
    merge->scheduler.word.fromString("(10)");
    NodeKMEG *y = f.add<NodeTransitionKMEG>("Y");
    f.add<NodeMerge>("unrouted");
    f.connect(x, select, 1);
    f.connect(select, merge, 0);
    f.connect(select, y, 0);
    f.connect(y, merge, 1);
    Place *loop = f.connect(merge, x, 2);
    loop->setTokens(0);
    y->outputs.push_back(nullptr);
}

} // namespace

WriterSamples::WriterSamples()
{
    buildPlaceSample(mg);
    buildPlaceSample(mgCapacity);
    buildPlaceSample(sdf);
    buildPlaceSample(sdfCapacity);
    buildPlaceSample(uniformSdf);
    buildPlaceSample(uniformSdfCapacity);
    buildLIDSample(lid);
    buildKMEGSample(kmeg);
}

// Passes the addresses of this object's own graphs, so it must live as long as the writer may read
// them.
void WriterSamples::attach(CodeGen &writer)
{
    writer.setGraphMG(&mg.graph);
    writer.setGraphMGCapacity(&mgCapacity.graph);
    writer.setGraphSDF(&sdf.graph);
    writer.setGraphSDFCapacity(&sdfCapacity.graph);
    writer.setGraphUniformSDF(&uniformSdf.graph);
    writer.setGraphUniformSDFCapacity(&uniformSdfCapacity.graph);
    writer.setGraphLID(&lid.graph);
    writer.setGraphKMEG(&kmeg.graph);
}

// A mode outside 1 to 8 gives an empty string.
std::string WriterSamples::dump(unsigned int mode) const
{
    switch (mode) {
    case 1: return canonicalDump(mg.graph);
    case 2: return canonicalDump(mgCapacity.graph);
    case 3: return canonicalDump(sdf.graph);
    case 4: return canonicalDump(sdfCapacity.graph);
    case 5: return canonicalDump(uniformSdf.graph);
    case 6: return canonicalDump(uniformSdfCapacity.graph);
    case 7: return canonicalDump(lid.graph);
    case 8: return canonicalDump(kmeg.graph);
    default: return {};
    }
}

void buildWithNullEntries(GraphFixture<GraphMG> &f)
{
    NodeMG *a = f.add<NodeMG>("A");
    f.graph.nodes.push_back(nullptr);
    NodeMG *b = f.add<NodeMG>("B");
    f.graph.arcs.push_back(nullptr);
    f.connect(a, b, 0);
}

// Index 0 and anything past the table give "none": the table has nine entries, so mode 8 is the
// last with a name of its own.
const char *modeName(unsigned int mode)
{
    static const char *const names[] = {"none", "mg",         "mgCapacity",         "sdf", "sdfCapacity",
                                        "uniformSdf", "uniformSdfCapacity", "lid", "kmeg"};
    return mode < std::size(names) ? names[mode] : "none";
}

} // namespace vaxlor::test
