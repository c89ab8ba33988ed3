/*
 * Checks the two steps that lead from a parsed IP-XACT model to a graph kind: count sorts
 * components into roles, and infer turns the totals into a code and a name. The first test hands
 * infer made-up totals and needs no files. The second parses real component files and checks count
 * through the text that summary makes of it.
 */
#include "wizard/IPXACTModelInference.h"

#include "readers/BuilderFixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vaxlor::test;
using Counts = IPXACTModelInference::Counts;

/// Counts given in the report's order: P, C, R, N, K, S, U.
Counts counts(unsigned int p, unsigned int c, unsigned int r, unsigned int n, unsigned int k, unsigned int s,
              unsigned int u)
{
    Counts counts;
    counts.places = p;
    counts.placeCapacities = c;
    counts.relayStations = r;
    counts.nodes = n;
    counts.kmegNodes = k;
    counts.sdfNodes = s;
    counts.uniformSDFNodes = u;
    return counts;
}

TEST(IPXACTModelInference, TheFirstRuleThatHoldsNamesTheKind)
{
    struct Case {
        const char *what;
        Counts counts;
        int code;
        std::string name;
    };
    // Rows with mixed totals pin down the order of the rules. One place and one capacity place
    // with three plain nodes give MG; adding one routing node rules MG out, and the capacity place
    // then wins over KMEG. Routing nodes need plain ones beside them: two places with two routing
    // nodes alone give None.
    const Case cases[] = {
        {"nothing read", counts(0, 0, 0, 0, 0, 0, 0), WizardKind::None, "NO IDEA"},
        {"plain nodes and places", counts(2, 0, 0, 3, 0, 0, 0), WizardKind::MG, "MG"},
        {"plain nodes and capacity places", counts(0, 2, 0, 3, 0, 0, 0), WizardKind::MGCapacity, "MG Capacity"},
        {"routing nodes among plain ones", counts(2, 0, 0, 3, 1, 0, 0), WizardKind::KMEG, "KMEG"},
        {"SDF nodes and places", counts(2, 0, 0, 0, 0, 2, 0), WizardKind::SDF, "SDF"},
        {"SDF nodes and capacity places", counts(0, 2, 0, 0, 0, 2, 0), WizardKind::SDFCapacity, "SDF Capacity"},
        {"plain nodes and relay stations", counts(0, 0, 2, 3, 0, 0, 0), WizardKind::LID, "LID"},
        {"uniform nodes and places", counts(2, 0, 0, 0, 0, 0, 2), WizardKind::UniformSDF, "Uniform SDF"},
        {"uniform nodes and capacity places", counts(0, 2, 0, 0, 0, 0, 2), WizardKind::UniformSDFCapacity,
         "Uniform SDF Capacity"},
        {"SDF nodes win over plain ones", counts(2, 0, 0, 3, 0, 1, 0), WizardKind::SDF, "SDF"},
        {"places win over capacity places", counts(1, 1, 0, 3, 0, 0, 0), WizardKind::MG, "MG"},
        {"places win over relay stations", counts(1, 0, 1, 3, 0, 0, 0), WizardKind::MG, "MG"},
        {"capacity places win over routing nodes", counts(1, 1, 0, 3, 1, 0, 0), WizardKind::MGCapacity,
         "MG Capacity"},
        {"nodes without arcs", counts(0, 0, 0, 3, 1, 1, 1), WizardKind::None, "NO IDEA"},
        {"routing nodes alone", counts(2, 0, 0, 0, 2, 0, 0), WizardKind::None, "NO IDEA"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const IPXACTModelInference::Kind kind = IPXACTModelInference::infer(c.counts);
        EXPECT_EQ(kind.code, c.code);
        EXPECT_EQ(kind.name, c.name);
    }
}

TEST(IPXACTModelInference, EachComponentCountsInItsMostSpecificNodeRoleAndArcRole)
{
    // These two lists are what make an SDF node of a computation component; the uniform one
    // carries a single weight instead.
    const std::string both = weightsXml("inputWeights", "inputWeight", {"1"})
        + weightsXml("outputWeights", "outputWeight", {"2"});
    const std::vector<std::string> components = {
        placeComponentXml("plain", "1"),
        placeComponentXml("capacity", "1", "place_capacity", "4"),
        placeComponentXml("station", "0", "rs"),
        // A place needs its initial tokens to count.
        componentXml("tokenless", "", "", typeXml("place")),
        componentXml("node", "", "", typeXml("computation")),
        componentXml("sdf", "", "", typeXml("computation") + both),
        componentXml("uniform", "", "", typeXml("computation") + "<pelta:weight>2</pelta:weight>"),
        componentXml("select", "", "", typeXml("select")),
        componentXml("merge", "", "", typeXml("merge")),
    };
    TempDir dir;
    std::vector<std::pair<std::string, std::string>> files;
    for (std::size_t k = 0; k < components.size(); ++k)
        files.emplace_back("c" + std::to_string(k) + ".xml", components[k]);
    IPXACT_Parser parser;
    // Keeps the parser's output off the test log; nothing reads the captured text.
    StreamCapture quiet(std::cout);
    parser.parse(writeFiles(dir, files));
    parser.buildIPXACT();
    // A component lost while parsing would otherwise show only as a wrong total further down.
    ASSERT_EQ(parser.components.size(), components.size());

    // Nine components add up to eight: tokenless counts nowhere, and select and merge share
    // NodesKMEG. The capacity place is not counted again under Places, nor are the sdf and uniform
    // components under Nodes, which is why those totals stay at 1.
    EXPECT_EQ(IPXACTModelInference::summary(IPXACTModelInference::count(parser)),
              "Places[1]<br>PlaceCapacity[1]<br>RSs[1]<br>Nodes[1]<br>NodesKMEG[2]<br>NodeSDF[1]<br>"
              "NodeUniformSDF[1]<br>");
}

} // namespace
