/*
 * Checks the builders that make graphs from plain wired components: an instance becomes a node, an
 * interconnection an arc, and an out port facing an in port ties that arc to the two nodes.
 * readWires() reads a design of two instances plus their shared component; a test then runs one or
 * more builders on it and compares describe()'s text and the captured output. An interconnection
 * that cannot be wired still yields its arc, so the node lines show whether wiring took place.
 */
#include "readers/IPXACT_Parser.h"

#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"

#include "BuilderFixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace vaxlor::test;

const std::string sameDirectionLine =
    "Issue cannot have a wire connected to two ports on the same direction both inout are not managed\n";

/// One component of every kind of port: o (out), i (in), io (inout),
/// t (transactional) and u (a wire without a direction).
std::string wiresComponent(const std::string &name)
{
    return componentXml(name, "",
                        wirePortXml("o", "out") + wirePortXml("i", "in") + wirePortXml("io", "inout")
                            + "<spirit:port><spirit:name>t</spirit:name><spirit:transactional/></spirit:port>"
                            + "<spirit:port><spirit:name>u</spirit:name><spirit:wire/></spirit:port>",
                        "");
}

class WireBuilders : public BuilderTest {
protected:
    void readWires(const std::string &interconnections)
    {
        // A and B share one component, so either end of an interconnection can name any kind of
        // port.
        read({designXml("wires", instanceXml("A", "cell") + instanceXml("B", "cell"), interconnections),
              wiresComponent("cell")});
    }
};

TEST_F(WireBuilders, WiresOnlyFromAnOutPortToAnInPort)
{
    // first and second are the ends in document order, not source and sink. nodes holds the node
    // lines alone, since the arc line is the same for every case.
    struct Case {
        const char *what;
        std::string first, firstBus, second, secondBus;
        std::string nodes;
        std::string printed;
    };
    const std::string unwired = "node NodeMG \"A\" in[] out[]\nnode NodeMG \"B\" in[] out[]\n";
    // The out port is the producing end whichever side it is named on: the second case makes B
    // feed A. Inout against out is silent because the printed line is for equal directions. In the
    // last case neither end yields a direction, and the line appears although there is no instance
    // called ghost.
    const Case cases[] = {
        {"out to in", "A", "o", "B", "i", "node NodeMG \"A\" in[] out[0]\nnode NodeMG \"B\" in[0] out[]\n", ""},
        {"in to out", "A", "i", "B", "o", "node NodeMG \"A\" in[0] out[]\nnode NodeMG \"B\" in[] out[0]\n", ""},
        {"both in", "A", "i", "B", "i", unwired, sameDirectionLine},
        {"both inout", "A", "io", "B", "io", unwired, sameDirectionLine},
        {"inout and out", "A", "io", "B", "o", unwired, ""},
        {"transactional end", "A", "t", "B", "i", unwired, ""},
        {"unknown instance", "ghost", "o", "B", "i", unwired, ""},
        {"unknown instance facing a wire without direction", "ghost", "o", "B", "u", unwired, sameDirectionLine},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        readWires(interconnectionXml("w", c.first, c.firstBus, c.second, c.secondBus));
        const OwnedGraph<GraphMG> graph = build(&IPXACT_Parser::getMG);
        ASSERT_TRUE(graph);
        EXPECT_EQ(describe(*graph), c.nodes + "arc 0 w Place initial 0 tokens 0\n");
        EXPECT_EQ(out, c.printed);
        EXPECT_EQ(err, "");
    }
}

TEST_F(WireBuilders, EveryKindMakesItsOwnClassesInInstanceAndInterconnectionOrder)
{
    // w0 and w1 form a ring, so each node has one input and one output. left starts at a
    // transactional port and stays unattached, but still takes arc index 2.
    readWires(interconnectionXml("w0", "A", "o", "B", "i") + interconnectionXml("w1", "B", "o", "A", "i")
              + interconnectionXml("left", "A", "t", "B", "i"));

    const OwnedGraph<GraphMG> mg = build(&IPXACT_Parser::getMG);
    EXPECT_EQ(describe(*mg), "node NodeMG \"A\" in[1] out[0]\nnode NodeMG \"B\" in[0] out[1]\n"
                             "arc 0 w0 Place initial 0 tokens 0\narc 1 w1 Place initial 0 tokens 0\n"
                             "arc 2 left Place initial 0 tokens 0\n");
    // The component gives no schedule, which shows as "()".
    EXPECT_EQ(schedules(*mg), (std::vector<std::string>{"()", "()"}));

    const OwnedGraph<GraphLID> lid = build(&IPXACT_Parser::getLID);
    EXPECT_EQ(describe(*lid), "node ShellNode \"A\" in[1] out[0]\nnode ShellNode \"B\" in[0] out[1]\n"
                              "arc 0 w0 RelayStation initial 0 tokens 0\narc 1 w1 RelayStation initial 0 tokens 0\n"
                              "arc 2 left RelayStation initial 0 tokens 0\n");

    const OwnedGraph<GraphKMEG> kmeg = build(&IPXACT_Parser::getKMEG);
    EXPECT_EQ(describe(*kmeg),
              "node NodeTransitionKMEG \"A\" in[1] out[0]\nnode NodeTransitionKMEG \"B\" in[0] out[1]\n"
              "arc 0 w0 Place initial 0 tokens 0\narc 1 w1 Place initial 0 tokens 0\n"
              "arc 2 left Place initial 0 tokens 0\n");
    EXPECT_EQ(out + err, "");
}

TEST_F(WireBuilders, ADesignIndexOutOfRangeGivesNullSilently)
{
    readWires("");
    EXPECT_FALSE(build(&IPXACT_Parser::getMG, 1));
    EXPECT_FALSE(build(&IPXACT_Parser::getLID, 1));
    EXPECT_FALSE(build(&IPXACT_Parser::getKMEG, 1));
    EXPECT_EQ(out + err, "");

    const OwnedGraph<GraphMG> unconnected = build(&IPXACT_Parser::getMG);
    EXPECT_EQ(describe(*unconnected), "node NodeMG \"A\" in[] out[]\nnode NodeMG \"B\" in[] out[]\n");
}

// A component whose identity is empty is what a missing instance's empty
// reference finds; its end still has no node to wire.
TEST_F(WireBuilders, AnEndWithoutInstanceIsNeverWiredEvenWhenItFindsAPort)
{
    // The port is called o, like the one the interconnections ask of ghost, so the port lookup
    // succeeds and only the missing node prevents the wire.
    const std::string anonymous =
        xmlDocument("spirit:component", "<spirit:vendor/><spirit:library/><spirit:name/><spirit:version/>"
                                        "<spirit:model><spirit:ports>"
                                            + wirePortXml("o", "out") + "</spirit:ports></spirit:model>");
    read({designXml("wires", instanceXml("A", "cell") + instanceXml("B", "cell"),
                    interconnectionXml("w", "ghost", "o", "B", "i") + interconnectionXml("v", "B", "i", "ghost", "o")),
          wiresComponent("cell"), anonymous});
    // Guards the premise: the last component read has the identity of a default-constructed
    // identifier. Otherwise ghost would find no port, and the test would only repeat the
    // unknown-instance case.
    ASSERT_EQ(parser.components.back().id, IPXACT_IDENTIFIER{});

    const OwnedGraph<GraphMG> graph = build(&IPXACT_Parser::getMG);
    EXPECT_EQ(describe(*graph), "node NodeMG \"A\" in[] out[]\nnode NodeMG \"B\" in[] out[]\n"
                                "arc 0 w Place initial 0 tokens 0\narc 1 v Place initial 0 tokens 0\n");
    EXPECT_EQ(out + err, "");
}

} // namespace
