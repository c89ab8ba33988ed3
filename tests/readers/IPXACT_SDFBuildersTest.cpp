/*
 * Feeds composed IP-XACT text to the parser and checks the graphs that its four weight-carrying
 * builders make of it. A test hands its documents to read(), passes build() a pointer to the
 * builder, and compares describe()'s text with the expected nodes and arcs. The strings out and
 * err hold what the latest build printed, so a test compares them before it builds again. One
 * read() can serve several builds.
 */
#include "readers/IPXACT_Parser.h"

#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"

#include "BuilderFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vaxlor::test;

// The port counts and the weight lists are independent, so a caller can give three inputs and two
// weights. Both list elements are written even when their vector is empty: an absent list would
// keep the component from becoming an SDF node, while an empty one does not.
std::string sdfNodeXml(const std::string &name, unsigned int inputs, unsigned int outputs,
                       const std::vector<std::string> &inputWeights, const std::vector<std::string> &outputWeights)
{
    return dataflowComponentXml(name, inputs, outputs,
                                typeXml("computation") + "<pelta:schedule>(1)</pelta:schedule>"
                                    + weightsXml("inputWeights", "inputWeight", inputWeights)
                                    + weightsXml("outputWeights", "outputWeight", outputWeights));
}

// The weight is text rather than a number so that malformed values such as "letters" can reach the
// parser.
std::string uniformNodeXml(const std::string &name, unsigned int inputs, unsigned int outputs,
                           const std::string &weight)
{
    return dataflowComponentXml(name, inputs, outputs,
                                typeXml("computation") + "<pelta:weight>" + weight + "</pelta:weight>");
}

/// Producer P (one output) feeds consumer C (one input) through place p.
std::vector<std::string> pipeline(const std::string &producer, const std::string &consumer,
                                  const std::string &place)
{
    // The design comes first and the components follow in parameter order; the capacity test below
    // reuses entries 1 to 3 by index. The components must be named producer, consumer and p for
    // the instances to find them. Both interconnections name the node before the place, even C_p,
    // where tokens leave the place; the expected "first case" lines depend on that.
    return {designXml("pipeline", instanceXml("P", "producer") + instanceXml("p", "p") + instanceXml("C", "consumer"),
                      interconnectionXml("P_p", "P", "output_0", "p", "input_0")
                          + interconnectionXml("C_p", "C", "input_0", "p", "output_0")),
            producer, consumer, place};
}

using SDFBuilders = BuilderTest;

TEST_F(SDFBuilders, SDFNodesCarryTheirWeightsInElementOrder)
{
    read(pipeline(sdfNodeXml("producer", 0, 1, {}, {"2"}), sdfNodeXml("consumer", 1, 0, {"3"}, {}),
                  placeComponentXml("p", "4")));
    const OwnedGraph<GraphSDF> graph = build(&IPXACT_Parser::getSDF_NEW);
    // Numbers in in[] and out[] are arc indices: P writes arc 0 and C reads the same arc. The
    // place's 4 is both the initial and the current count because nothing has fired.
    EXPECT_EQ(describe(*graph), "node NodeSDF \"P\" in[] out[0] inputWeights[] outputWeights[2]\n"
                                "node NodeSDF \"C\" in[0] out[] inputWeights[3] outputWeights[]\n"
                                "arc 0 p Place initial 4 tokens 4\n");
    EXPECT_EQ(schedules(*graph), (std::vector<std::string>{"(1)", "(1)"}));
    // One group of lines per interconnection, in document order. Nodes are counted apart from
    // places, so the place instance between P and C does not shift C from node@1.
    EXPECT_EQ(out, "first case: node@0\nfirst case: place@0\n out \nfirst case: node@1\nfirst case: place@0\n in \n");
    EXPECT_EQ(err, "");

    // With no interconnection the port counts alone size the node: two inputs and one output give
    // open slots, shown as "-", and the weights are stored all the same.
    read({designXml("one", instanceXml("N", "n"), ""), sdfNodeXml("n", 2, 1, {"2", "3"}, {"1"})});
    const OwnedGraph<GraphSDF> single = build(&IPXACT_Parser::getSDF_NEW);
    EXPECT_EQ(describe(*single), "node NodeSDF \"N\" in[-,-] out[-] inputWeights[2,3] outputWeights[1]\n");
}

TEST_F(SDFBuilders, AComputationWithoutItsWeightsIsNoNodeOfTheKind)
{
    // A marked-graph node: the SDF builders make nothing of it and stay
    // silent about its interconnections; so do the uniform builders for a
    // computation without a weight.
    const std::string weightsOnOneSide = dataflowComponentXml(
        "producer", 0, 1, typeXml("computation") + weightsXml("inputWeights", "inputWeight", {"1"}));
    // The consumer's output list is empty, not absent, so it still becomes a node. With P dropped,
    // C is node 0, while the place stays an arc without a producer.
    read(pipeline(weightsOnOneSide, sdfNodeXml("consumer", 1, 0, {"1"}, {}), placeComponentXml("p", "0")));
    const OwnedGraph<GraphSDF> sdf = build(&IPXACT_Parser::getSDF_NEW);
    EXPECT_EQ(describe(*sdf), "node NodeSDF \"C\" in[0] out[] inputWeights[1] outputWeights[]\n"
                              "arc 0 p Place initial 0 tokens 0\n");
    EXPECT_EQ(err, "");

    const OwnedGraph<GraphUniformSDF> uniform = build(&IPXACT_Parser::getUniformSDF_NEW);
    EXPECT_EQ(describe(*uniform), "arc 0 p Place initial 0 tokens 0\n");
    EXPECT_EQ(out + err, "");
}

TEST_F(SDFBuilders, UniformNodesCarryTheirOneWeight)
{
    struct Case {
        std::string text;
        unsigned int weight;
        std::string complaint;
    };
    // Text that is no unsigned number costs the node its weight, not its existence: it stays in
    // the graph with weight 0, and the complaint names the element and the instance.
    const Case cases[] = {
        {"4", 4, ""},
        {"letters", 0, "invalid number 'letters' in pelta:weight of N\n"},
        {"-2", 0, "invalid number '-2' in pelta:weight of N\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        read({designXml("one", instanceXml("N", "n"), ""), uniformNodeXml("n", 1, 1, c.text)});
        const OwnedGraph<GraphUniformSDF> graph = build(&IPXACT_Parser::getUniformSDF_NEW);
        ASSERT_EQ(graph->nodes.size(), 1u);
        EXPECT_EQ(graph->nodes[0]->weight, c.weight);
        EXPECT_EQ(err, c.complaint);
    }
}

TEST_F(SDFBuilders, EachWeightStaysWithItsPortWhateverTheInterconnectionOrder)
{
    // The design joins C's second input before its first: the place on
    // input_1 still sits at slot 1, under the weight 5.
    read({designXml("ports",
                    instanceXml("C", "consumer") + instanceXml("a", "p") + instanceXml("b", "p"),
                    interconnectionXml("C_b", "C", "input_1", "b", "output_0")
                        + interconnectionXml("C_a", "C", "input_0", "a", "output_0")),
          sdfNodeXml("consumer", 2, 0, {"2", "5"}, {}), placeComponentXml("p", "5")});
    const OwnedGraph<GraphSDF> graph = build(&IPXACT_Parser::getSDF_NEW);
    // Arcs are numbered by instance order, a before b, although C_b is the first interconnection.
    // Filling slots in order of arrival would give in[1,0] and pair b with the weight 2.
    EXPECT_EQ(describe(*graph), "node NodeSDF \"C\" in[0,1] out[] inputWeights[2,5] outputWeights[]\n"
                                "arc 0 a Place initial 5 tokens 5\n"
                                "arc 1 b Place initial 5 tokens 5\n");

    // One firing takes each port's own weight.
    NodeSDF &consumer = *graph->nodes[0];
    consumer.mark();
    consumer.execute();
    // Place a loses 2 of its 5 tokens and b loses all 5. With the weights swapped the counts would
    // be 0 and 3, so these two checks tell the pairings apart.
    EXPECT_EQ(graph->arcs[0]->tokens(), 3u);
    EXPECT_EQ(graph->arcs[1]->tokens(), 0u);
}

TEST_F(SDFBuilders, MissingWeightsArePaddedWithOneAndSpareWeightsKept)
{
    // N has three inputs but two input weights; M has three input weights
    // but one joined input.
    read({designXml("pad",
                    instanceXml("N", "n") + instanceXml("M", "m") + instanceXml("a", "p") + instanceXml("b", "p")
                        + instanceXml("c", "p") + instanceXml("d", "p"),
                    interconnectionXml("N_a", "N", "input_0", "a", "output_0")
                        + interconnectionXml("N_b", "N", "input_1", "b", "output_0")
                        + interconnectionXml("N_c", "N", "input_2", "c", "output_0")
                        + interconnectionXml("M_d", "M", "input_0", "d", "output_0")),
          sdfNodeXml("n", 3, 0, {"2", "3"}, {}), sdfNodeXml("m", 3, 0, {"4", "5", "6"}, {}),
          placeComponentXml("p", "0")});
    const OwnedGraph<GraphSDF> graph = build(&IPXACT_Parser::getSDF_NEW);
    // Three places are joined to N but only 2 and 3 are given, so the third slot gets weight 1. M
    // has one place, on input_0, and keeps 4, 5 and 6 without a message.
    EXPECT_EQ(graph->nodes[0]->inputWeights, (std::vector<unsigned int>{2, 3, 1}));
    EXPECT_EQ(graph->nodes[1]->inputWeights, (std::vector<unsigned int>{4, 5, 6}));
    EXPECT_EQ(err, "weights of N padded with 1: more places attached than weights given\n");
}

TEST_F(SDFBuilders, WeightTextsFollowTheNumberRule)
{
    read({designXml("one", instanceXml("N", "n"), ""), sdfNodeXml("n", 2, 1, {" 2", "+3"}, {"4294967296"})});
    const OwnedGraph<GraphSDF> graph = build(&IPXACT_Parser::getSDF_NEW);
    EXPECT_EQ(graph->nodes[0]->inputWeights, (std::vector<unsigned int>{2, 0}));
    // 4294967296 is one more than a 32-bit unsigned value can hold. Unlike the malformed "+3",
    // which gives 0, it ends at the maximum, yet it is reported in the same words.
    EXPECT_EQ(graph->nodes[0]->outputWeights, (std::vector<unsigned int>{4294967295u}));
    EXPECT_EQ(err, "invalid number '+3' in pelta:inputWeight of N\n"
                   "invalid number '4294967296' in pelta:outputWeight of N\n");
}

TEST_F(SDFBuilders, CapacityKindsTakeCapacityPlacesAndReportInTheirOwnWords)
{
    // Each component carries a single weight and both lists, so one read() serves the per-port
    // builder and the uniform one. C has weight 2 but input weight 3, which shows the element each
    // builder used.
    const std::vector<std::string> documents =
        pipeline(dataflowComponentXml("producer", 0, 1,
                                      typeXml("computation") + "<pelta:weight>2</pelta:weight>"
                                          + weightsXml("inputWeights", "inputWeight", {})
                                          + weightsXml("outputWeights", "outputWeight", {"2"})),
                 dataflowComponentXml("consumer", 1, 0,
                                      typeXml("computation") + "<pelta:weight>2</pelta:weight>"
                                          + weightsXml("inputWeights", "inputWeight", {"3"})
                                          + weightsXml("outputWeights", "outputWeight", {})),
                 placeComponentXml("p", "1", "place_capacity", "6"));
    read(documents);

    const OwnedGraph<GraphSDFCapacity> sdf = build(&IPXACT_Parser::getSDFCapacity_NEW);
    EXPECT_EQ(describe(*sdf), "node NodeSDFCapacity \"P\" in[] out[0] inputWeights[] outputWeights[2]\n"
                              "node NodeSDFCapacity \"C\" in[0] out[] inputWeights[3] outputWeights[]\n"
                              "arc 0 p PlaceCapacity initial 1 tokens 1 capacity 6\n");
    EXPECT_EQ(out, "first case: node@0\nfirst case: place@0\n out \nfirst case: node@1\nfirst case: place@0\n in \n");

    const OwnedGraph<GraphUniformSDFCapacity> uniform = build(&IPXACT_Parser::getUniformSDFCapacity_NEW);
    EXPECT_EQ(describe(*uniform), "node NodeUniformSDFCapacity \"P\" in[] out[0] weight 2\n"
                                  "node NodeUniformSDFCapacity \"C\" in[0] out[] weight 2\n"
                                  "arc 0 p PlaceCapacity initial 1 tokens 1 capacity 6\n");
    EXPECT_EQ(out, "first node@0\nfirst place@0\n out \nfirst node@1\nfirst place@0\n in \n");
    EXPECT_EQ(err, "");

    // The same, the place named first.
    read({designXml("pipeline", instanceXml("P", "producer") + instanceXml("p", "p") + instanceXml("C", "consumer"),
                    interconnectionXml("P_p", "p", "input_0", "P", "output_0")),
          documents[1], documents[2], documents[3]});
    const OwnedGraph<GraphUniformSDFCapacity> second = build(&IPXACT_Parser::getUniformSDFCapacity_NEW);
    // Naming the place first changes the wording to "second case", but the line still says "out",
    // the node's side of the connection. C has no interconnection this time and prints nothing.
    EXPECT_EQ(out, "second case : node@0\nsecond case : place@0\n out \n");
}

TEST_F(SDFBuilders, EveryBuilderNamesItselfWhenAnInterconnectionMissesItsPlaces)
{
    // What the builder prints on standard error.
    const auto errorsOf = [this](auto builder) {
        build(builder);
        return err;
    };
    // A capacity place for the plain kinds, a plain place for the others.
    struct Kind {
        std::string placeType;
        std::string capacity;
        // Held as a call, not a string: the table is filled before its documents are read, and the
        // build must run after the read() in the loop below.
        std::function<std::string()> errors;
        std::string signature;
    };
    const Kind kinds[] = {
        {"place_capacity", "2", [&] { return errorsOf(&IPXACT_Parser::getSDF_NEW); },
         " GraphSDF *IPXACT_Parser::getSDF_NEW(unsigned int designIndex) const { "},
        {"place", "", [&] { return errorsOf(&IPXACT_Parser::getSDFCapacity_NEW); },
         " GraphSDFCapacity *IPXACT_Parser::getSDFCapacity_NEW(unsigned int designIndex) const { "},
        {"place_capacity", "2", [&] { return errorsOf(&IPXACT_Parser::getUniformSDF_NEW); },
         " GraphUniformSDF *IPXACT_Parser::getUniformSDF_NEW(unsigned int designIndex) const { "},
        {"place", "", [&] { return errorsOf(&IPXACT_Parser::getUniformSDFCapacity_NEW); },
         " GraphUniformSDFCapacity *IPXACT_Parser::getUniformSDFCapacity_NEW(unsigned int designIndex) const { "},
    };
    // Both kinds of weight: a node for all four builders.
    const std::string node = dataflowComponentXml("producer", 0, 1,
                                                  typeXml("computation") + "<pelta:weight>1</pelta:weight>"
                                                      + weightsXml("inputWeights", "inputWeight", {})
                                                      + weightsXml("outputWeights", "outputWeight", {"1"}));
    for (const Kind &kind : kinds) {
        SCOPED_TRACE(kind.signature);
        read({designXml("one", instanceXml("P", "producer") + instanceXml("p", "p"),
                        interconnectionXml("P_p", "P", "output_0", "p", "input_0")),
              node, placeComponentXml("p", "0", kind.placeType, kind.capacity)});
        // The build happens inside kind.errors(). The blanks around the signature and the two
        // after "error" are part of the compared text.
        EXPECT_EQ(kind.errors(), kind.signature + "\n error  \n");
    }
}

TEST_F(SDFBuilders, ADesignIndexOutOfRangeGivesNullSilently)
{
    // One design without instances: index 0 exists, so 1 is the first index out of range.
    read({designXml("empty", "", "")});
    EXPECT_FALSE(build(&IPXACT_Parser::getSDF_NEW, 1));
    EXPECT_FALSE(build(&IPXACT_Parser::getSDFCapacity_NEW, 1));
    EXPECT_FALSE(build(&IPXACT_Parser::getUniformSDF_NEW, 1));
    EXPECT_FALSE(build(&IPXACT_Parser::getUniformSDFCapacity_NEW, 1));
    EXPECT_EQ(out + err, "");
}

} // namespace
