/*
 * Checks getGraph, which builds graphs of six kinds from the instances and wires of an IP-XACT
 * design. The tests write a design around one shared component, let the fixture's parser read it,
 * build the graph through legacy and compare its text dump and the console output. Reading has to
 * come first, since legacy builds from whatever the parser holds at that moment.
 */
#include "wizard/IPXACTGraphBuilder.h"

#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"

#include "readers/BuilderFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace vaxlor::test;

// Expected for two inout ports and for two ports that the component does not have, as well as for
// two in or two out ports.
const std::string sameDirectionLine =
    "Issue cannot have a wire connected to two ports on the same direction both inout are not managed\n";

/// Ports o (out), i (in), io (inout) and t (transactional).
std::string cellComponent()
{
    return componentXml("cell", "",
                        wirePortXml("o", "out") + wirePortXml("i", "in") + wirePortXml("io", "inout")
                            + "<spirit:port><spirit:name>t</spirit:name><spirit:transactional/></spirit:port>",
                        "");
}

class LegacyGraphBuilder : public BuilderTest {
protected:
    void readCells(const std::string &instances, const std::string &interconnections)
    {
        read({designXml("wires", instances, interconnections), cellComponent()});
    }

    void readTwoCells(const std::string &interconnections)
    {
        readCells(instanceXml("A", "cell") + instanceXml("B", "cell"), interconnections);
    }

    /// getGraph of kind (G, N, P) with the console captured.
    template <typename G, typename N, typename P>
    OwnedGraph<G> legacy(unsigned int designIndex = 0)
    {
        // Both captures have to exist before the call and be read before they go out of scope. The
        // texts replace those of the previous call, so a test sees the output of its latest build
        // only.
        StreamCapture outCapture(std::cout);
        StreamCapture errCapture(std::cerr);
        // The null pointers carry no data; their static types alone select the kind of graph to
        // build.
        G *graph = parser.getGraph(static_cast<G *>(nullptr), static_cast<N *>(nullptr),
                                   static_cast<P *>(nullptr), designIndex);
        out = outCapture.text();
        err = errCapture.text();
        return OwnedGraph<G>(graph);
    }

    template <typename G, typename N, typename P>
    std::string described()
    {
        // A null graph becomes a text of its own, so a comparison fails with a readable difference
        // instead of a null dereference.
        const OwnedGraph<G> graph = legacy<G, N, P>();
        return graph ? describe(*graph) : "null";
    }
};

// w0 is listed producer first, w1 consumer first, s loops on A, and the last
// joins an in port to an inout port, which no direction rule orients.
TEST_F(LegacyGraphBuilder, EveryKindWiresEachPlaceFromItsOutPortToItsInPort)
{
    // Arcs are numbered in the order of the wires: w0 is 0, w1 is 1, s is 2 and left is 3. A
    // drives the first three and receives only s, hence in[2] out[0,1,2], while B receives w0 and
    // w1. Arc 3 exists too, but no node lists it.
    readTwoCells(interconnectionXml("w0", "A", "o", "B", "i") + interconnectionXml("w1", "B", "i", "A", "o")
                 + interconnectionXml("s", "A", "o", "A", "i") + interconnectionXml("left", "A", "i", "B", "io"));

    struct Case {
        const char *kind;
        // Each kind is a different template instantiation; std::function gives them one type, so
        // that they fit in one table.
        std::function<std::string()> build;
        std::string nodeA, nodeB, arc;
    };
    const Case cases[] = {
        {"MG", [this] { return described<GraphMG, NodeMG, Place>(); },
         "NodeMG \"A\" in[2] out[0,1,2]", "NodeMG \"B\" in[0,1] out[]", "Place initial 0 tokens 0"},
        {"MG capacity",
         [this] { return described<GraphMGCapacity, NodeMGCapacity, PlaceCapacity>(); },
         "NodeMGCapacity \"A\" in[2] out[0,1,2]", "NodeMGCapacity \"B\" in[0,1] out[]",
         "PlaceCapacity initial 0 tokens 0 capacity 0"},
        {"SDF", [this] { return described<GraphSDF, NodeSDF, Place>(); },
         "NodeSDF \"A\" in[2] out[0,1,2] inputWeights[1] outputWeights[1,1,1]",
         "NodeSDF \"B\" in[0,1] out[] inputWeights[1,1] outputWeights[]", "Place initial 0 tokens 0"},
        {"SDF capacity",
         [this] { return described<GraphSDFCapacity, NodeSDFCapacity, PlaceCapacity>(); },
         "NodeSDFCapacity \"A\" in[2] out[0,1,2] inputWeights[1] outputWeights[1,1,1]",
         "NodeSDFCapacity \"B\" in[0,1] out[] inputWeights[1,1] outputWeights[]",
         "PlaceCapacity initial 0 tokens 0 capacity 0"},
        {"uniform SDF", [this] { return described<GraphUniformSDF, NodeUniformSDF, Place>(); },
         "NodeUniformSDF \"A\" in[2] out[0,1,2] weight 1", "NodeUniformSDF \"B\" in[0,1] out[] weight 1",
         "Place initial 0 tokens 0"},
        {"uniform SDF capacity",
         [this] {
             return described<GraphUniformSDFCapacity, NodeUniformSDFCapacity, PlaceCapacity>();
         },
         "NodeUniformSDFCapacity \"A\" in[2] out[0,1,2] weight 1",
         "NodeUniformSDFCapacity \"B\" in[0,1] out[] weight 1", "PlaceCapacity initial 0 tokens 0 capacity 0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string text = c.build();
        // The design names no tokens or capacities, so all arcs of a kind share one description
        // with zeros, and the node weights are 1.
        EXPECT_EQ(text, "node " + c.nodeA + "\nnode " + c.nodeB + "\narc 0 w0 " + c.arc + "\narc 1 w1 " + c.arc
                            + "\narc 2 s " + c.arc + "\narc 3 left " + c.arc + "\n");
        // This also covers the wire left: an in port joined to an inout port stays unconnected
        // without a message.
        EXPECT_EQ(out + err, "");
    }
}

TEST_F(LegacyGraphBuilder, PortsThatGiveNoDirectionLeaveThePlaceUnconnected)
{
    struct Case {
        const char *what;
        std::string interconnection;
        std::string printed;
    };
    // The message does not go with every unconnected place: a transactional port and a missing
    // instance leave the place just as loose but print nothing.
    const Case cases[] = {
        {"two in ports", interconnectionXml("w", "A", "i", "B", "i"), sameDirectionLine},
        {"two out ports", interconnectionXml("w", "A", "o", "B", "o"), sameDirectionLine},
        {"two inout ports", interconnectionXml("w", "A", "io", "B", "io"), sameDirectionLine},
        {"a transactional port", interconnectionXml("w", "A", "o", "B", "t"), ""},
        {"an instance that does not exist", interconnectionXml("w", "A", "o", "ghost", "i"), ""},
        {"two ports that do not exist", interconnectionXml("w", "A", "x", "B", "y"), sameDirectionLine},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The parser is used again for each case. The dump expects a single arc numbered 0, so a
        // wire kept from the case before would show.
        readTwoCells(c.interconnection);
        EXPECT_EQ((described<GraphSDF, NodeSDF, Place>()),
                  "node NodeSDF \"A\" in[] out[] inputWeights[] outputWeights[]\n"
                  "node NodeSDF \"B\" in[] out[] inputWeights[] outputWeights[]\n"
                  "arc 0 w Place initial 0 tokens 0\n");
        EXPECT_EQ(out, c.printed);
        EXPECT_EQ(err, "");
    }
}

TEST_F(LegacyGraphBuilder, AnEmptyDesignGivesAnEmptyGraphAndAMissingDesignNull)
{
    // The component is still read, but with no instance and no wire the graph exists and holds
    // nothing.
    readCells("", "");
    const OwnedGraph<GraphMG> empty = legacy<GraphMG, NodeMG, Place>();
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->nodes.empty());
    EXPECT_TRUE(empty->arcs.empty());

    // One design was read, so index 1 is past the last. The extra parentheses keep the commas
    // between the template arguments from splitting the macro's argument.
    EXPECT_FALSE((legacy<GraphSDF, NodeSDF, Place>(1)));
    EXPECT_EQ(out + err, "");
}

} // namespace
