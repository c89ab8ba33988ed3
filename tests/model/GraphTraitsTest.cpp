/*
 * Checks the compile-time table that ties a kind number to its graph class, node and arc types,
 * name and files. visitGraph turns a run-time kind into a call with a tag type, and describe
 * copies what the tag knows into a Visit, whose plain values can be compared. visitsOf collects
 * these, so the number of visits tells whether the callback ran. A new graph kind needs a row in
 * the first test and an entry in the ordered list.
 */
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphTraits.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace {

/// What one visit saw of the class it was handed.
struct Visit {
    int kind = GraphKind::None;
    // type_index has no default constructor; void stands for "no class seen".
    std::type_index graph = typeid(void);
    bool nodeAndArcMatch = false;
    std::string name;
    std::string importFile;
    std::string wizardFile;
};

template <typename Tag>
Visit describe(Tag)
{
    using G = typename Tag::Graph;
    using Traits = typename Tag::Traits;
    // The values follow the order of Visit's members. The base class test catches traits whose
    // node or arc type is not the one the graph class is built on.
    return {Traits::kind,
            typeid(G),
            std::is_base_of_v<Graph<typename Traits::Node, typename Traits::Arc>, G>,
            Traits::name,
            Traits::importFile,
            Traits::wizardFile};
}

std::vector<Visit> visitsOf(int kind, bool &known)
{
    std::vector<Visit> visits;
    // The generic lambda is compiled for every class visitGraph can pass, so describe has to work
    // for each of them.
    known = visitGraph(kind, [&visits](auto tag) { visits.push_back(describe(tag)); });
    return visits;
}

TEST(GraphTraitsTest, EveryKindVisitsItsOwnClassOnce)
{
    // The names are those that stored files and the generated roots carry.
    struct Case {
        int kind;
        std::type_index graph;
        const char *name;
        const char *importFile;
        const char *wizardFile;
    };
    // For the two uniform kinds the import and wizard names differ in case, Sdf against SDF, so
    // one cannot replace the other where file names are case-sensitive.
    const std::vector<Case> cases = {
        {GraphKind::MG, typeid(GraphMG), "MG", "import_mg.xml", "import_mg.xml"},
        {GraphKind::MGCapacity, typeid(GraphMGCapacity), "MGCapacity", "import_mgCapacity.xml",
         "import_mgCapacity.xml"},
        {GraphKind::SDF, typeid(GraphSDF), "SDF", "import_sdf.xml", "import_sdf.xml"},
        {GraphKind::SDFCapacity, typeid(GraphSDFCapacity), "SDFCapacity", "import_sdfCapacity.xml",
         "import_sdfCapacity.xml"},
        {GraphKind::UniformSDF, typeid(GraphUniformSDF), "UniformSDF", "import_uniformSdf.xml",
         "import_uniformSDF.xml"},
        {GraphKind::UniformSDFCapacity, typeid(GraphUniformSDFCapacity), "UniformSDFCapacity",
         "import_uniformSdfCapacity.xml", "import_uniformSDFCapacity.xml"},
        {GraphKind::LID, typeid(GraphLID), "LID", "import_lid.xml", "import_lid.xml"},
        {GraphKind::KMEG, typeid(GraphKMEG), "KMEG", "import_kmeg.xml", "import_kmeg.xml"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool known = false;
        const std::vector<Visit> visits = visitsOf(c.kind, known);
        EXPECT_TRUE(known);
        ASSERT_EQ(visits.size(), 1u);
        EXPECT_EQ(visits[0].kind, c.kind);
        EXPECT_EQ(visits[0].graph, c.graph);
        EXPECT_TRUE(visits[0].nodeAndArcMatch);
        EXPECT_EQ(visits[0].name, c.name);
        EXPECT_EQ(visits[0].importFile, c.importFile);
        EXPECT_EQ(visits[0].wizardFile, c.wizardFile);
    }
}

TEST(GraphTraitsTest, UnknownKindVisitsNothing)
{
    // int{} gives the braced list a single element type, which the loop needs to deduce it.
    for (const int kind : {int{GraphKind::None}, GraphKind::KMEG + 1, -1, 100}) {
        SCOPED_TRACE(kind);
        // Starting from true shows that visitGraph really answered false.
        bool known = true;
        EXPECT_TRUE(visitsOf(kind, known).empty());
        EXPECT_FALSE(known);
    }
}

TEST(GraphTraitsTest, EveryClassIsListedOnceInKindOrderAndVisitsBack)
{
    std::vector<int> kinds;
    forEachGraphClass([&kinds](auto tag) {
        const Visit own = describe(tag);
        bool known = false;
        const std::vector<Visit> back = visitsOf(own.kind, known);
        // A failed ASSERT leaves just this lambda call. The remaining classes are still visited,
        // and the skipped kind shows up as a difference in the final comparison.
        ASSERT_EQ(back.size(), 1u);
        EXPECT_EQ(back[0].graph, own.graph);
        kinds.push_back(own.kind);
    });
    const std::vector<int> expected = {GraphKind::MG,         GraphKind::MGCapacity,         GraphKind::SDF,
                                       GraphKind::SDFCapacity, GraphKind::UniformSDF,
                                       GraphKind::UniformSDFCapacity, GraphKind::LID,        GraphKind::KMEG};
    EXPECT_EQ(kinds, expected);
}

TEST(GraphTraitsTest, KindUsesExactlyItsOwnArcClass)
{
    for (int kind = GraphKind::None - 1; kind <= GraphKind::KMEG + 1; ++kind) {
        SCOPED_TRACE(kind);
        // The loop runs one past each end of the kinds. Without a class the visitor is not called,
        // arc stays void, and all three answers must be false.
        std::type_index arc = typeid(void);
        visitGraph(kind, [&arc](auto tag) { arc = typeid(typename decltype(tag)::Traits::Arc); });
        EXPECT_EQ(kindUsesArc<Place>(kind), arc == typeid(Place));
        EXPECT_EQ(kindUsesArc<PlaceCapacity>(kind), arc == typeid(PlaceCapacity));
        EXPECT_EQ(kindUsesArc<RelayStation>(kind), arc == typeid(RelayStation));
    }
    EXPECT_TRUE(kindUsesArc<PlaceCapacity>(GraphKind::SDFCapacity));
    EXPECT_FALSE(kindUsesArc<Place>(GraphKind::SDFCapacity));
}

} // namespace
