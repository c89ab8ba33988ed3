// Before any Qt header: the test pools name a variable after a Qt keyword.
#include "support/GraphFixture.h"

#include "scene/DiagramSceneMyMode.h"

#include "editor/support/ModelScenes.h"
#include "editor/support/SceneInput.h"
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
#include "model/ShellNode.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"

#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsSceneMouseEvent>
#include <QPointer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

using namespace vaxlor::test;

namespace {

/// Records every handler call; one handler can switch the mode on its turn.
class RecordingMode : public DiagramSceneMyMode {
public:
    using DiagramSceneMyMode::DiagramSceneMyMode;

    // Handler names in call order. A name is added before onCall runs, so the hook already finds
    // the current handler in the list.
    std::vector<std::string> calls;
    // Optional hook, skipped while empty; it receives the name of the handler being called.
    std::function<void(const std::string &)> onCall;

// Defines an override that records its own name through the # operator. It does not call the base
// handler, so no real editing takes place during a dispatch.
#define VAXLOR_RECORD(handler)                                                                                      \
    void handler() override                                                                                         \
    {                                                                                                               \
        calls.push_back(#handler);                                                                                  \
        if (onCall)                                                                                                 \
            onCall(#handler);                                                                                       \
    }
    // A handler missing from this list would run its base version and go unrecorded. Because the
    // macro writes override, a handler renamed in the base class stops the build instead of
    // silently dropping out.
    VAXLOR_RECORD(pressRectangle)
    VAXLOR_RECORD(pressCircle)
    VAXLOR_RECORD(pressLine)
    VAXLOR_RECORD(pressMultiLine)
    VAXLOR_RECORD(pressPolygon)
    VAXLOR_RECORD(pressText)
    VAXLOR_RECORD(pressTriangle)
    VAXLOR_RECORD(pressBezierCurve)
    VAXLOR_RECORD(pressRoundRect)
    VAXLOR_RECORD(pressSvg)
    VAXLOR_RECORD(pressPixmap)
    VAXLOR_RECORD(pressLink)
    VAXLOR_RECORD(pressLinkArrow)
    VAXLOR_RECORD(pressTransition)
    VAXLOR_RECORD(pressPlace)
    VAXLOR_RECORD(pressSelect)
    VAXLOR_RECORD(pressMerge)
    VAXLOR_RECORD(pressTransportationNode)
    VAXLOR_RECORD(pressRelayStation)
    VAXLOR_RECORD(pressSelection)
    VAXLOR_RECORD(pressDelete)
    VAXLOR_RECORD(pressMove)
    VAXLOR_RECORD(pressScale)
    VAXLOR_RECORD(pressRotate)
    VAXLOR_RECORD(pressResetAllTransformations)
    VAXLOR_RECORD(releaseSelection)
    VAXLOR_RECORD(releaseDelete)
    VAXLOR_RECORD(keyReleaseResetAllTransformations)
#undef VAXLOR_RECORD
};

// The expected call order, also used by position: counting from 0, pressLink is at 11 and
// pressLinkArrow at 12.
const std::vector<std::string> pressOrder = {
    "pressRectangle", "pressCircle", "pressLine", "pressMultiLine", "pressPolygon", "pressText",
    "pressTriangle", "pressBezierCurve", "pressRoundRect", "pressSvg", "pressPixmap", "pressLink",
    "pressLinkArrow", "pressTransition", "pressPlace", "pressSelect", "pressMerge",
    "pressTransportationNode", "pressRelayStation", "pressSelection", "pressDelete", "pressMove",
    "pressScale", "pressRotate", "pressResetAllTransformations"};

TEST(DiagramSceneMyMode, PressDispatchCallsTheTwentyFiveHandlersInSlotOrder)
{
    DiagramScene scene;
    RecordingMode mode(&scene);
    // No mouse event has been given to the mode. That works here because the recording overrides
    // never look at one.
    mode.mousePressEvent();
    EXPECT_EQ(mode.calls, pressOrder);
}

TEST(DiagramSceneMyMode, EveryDispatcherCallsItsOwnGroup)
{
    DiagramScene scene;
    RecordingMode mode(&scene);
    mode.mouseReleaseEvent();
    EXPECT_EQ(mode.calls, (std::vector<std::string>{"releaseSelection", "releaseDelete"}));
    // The list is cleared between dispatchers so that each comparison sees one group only.
    mode.calls.clear();
    mode.keyReleaseEvent();
    EXPECT_EQ(mode.calls, (std::vector<std::string>{"keyReleaseResetAllTransformations"}));
    mode.calls.clear();
    // These three dispatchers call none of the recorded handlers, so the list stays empty after
    // all of them.
    mode.mouseMoveEvent();
    mode.mouseDoubleClickEvent();
    mode.keyPressEvent();
    EXPECT_TRUE(mode.calls.empty());
}

TEST(DiagramSceneMyMode, AModeChangedByAHandlerIsSeenByTheLaterOnes)
{
    DiagramScene scene;
    RecordingMode mode(&scene);
    std::vector<int> seen;
    // The mode is noted before it is changed, so each entry of seen is the mode its handler found
    // on entry.
    mode.onCall = [&](const std::string &handler) {
        seen.push_back(mode.mode());
        if (handler == "pressLink")
            mode.setMode(EditingMode::Place);
    };
    mode.mousePressEvent();
    ASSERT_EQ(seen.size(), pressOrder.size());
    // Entry 11 is pressLink, which still sees the initial mode 0 because the switch happens after
    // it is noted. Entry 12, the next handler of the same dispatch, already sees Place.
    EXPECT_EQ(seen[11], 0);
    EXPECT_EQ(seen[12], EditingMode::Place);
    EXPECT_EQ(seen.back(), EditingMode::Place);
}

// The parameter is a plain int rather than an enumerator, so values without a meaning as a mode
// can be tried too.
class EscapeFromEveryMode : public ::testing::TestWithParam<int> {
};

TEST_P(EscapeFromEveryMode, ReturnsToSelectionAndDropsTheTemporaryShapes)
{
    DiagramScene scene;
    scene.tempRect = scene.addRect(0, 0, 10, 10);
    scene.tempEllipse = scene.addEllipse(0, 0, 10, 10);
    scene.tempLine = scene.addLine(0, 0, 10, 10);
    // tempLine is reachable in two ways here, on its own and as the last segment. Escape has to
    // delete it once, not once per pointer.
    scene.tempSegments = {scene.addLine(10, 10, 20, 20), scene.tempLine};
    // The mode is set after the shapes exist, so a shape can be left over from a mode other than
    // the current one.
    scene.mode->setMode(GetParam());

    pressKey(scene, Qt::Key_Escape);

    EXPECT_EQ(scene.mode->mode(), EditingMode::Selection);
    EXPECT_EQ(scene.tempRect, nullptr);
    EXPECT_EQ(scene.tempEllipse, nullptr);
    EXPECT_EQ(scene.tempLine, nullptr);
    // Escape abandons a segment drawing altogether.
    EXPECT_TRUE(scene.tempSegments.empty());
    EXPECT_TRUE(scene.items().isEmpty());
}

// Range excludes its upper bound, so this covers 0 to 26.
INSTANTIATE_TEST_SUITE_P(AllModes, EscapeFromEveryMode, ::testing::Range(0, 27));
// Both values lie outside the range above; Escape must lead back to Selection from these as well.
INSTANTIATE_TEST_SUITE_P(MeaninglessModes, EscapeFromEveryMode, ::testing::Values(-1, 99));

TEST(DiagramSceneMyMode, OtherKeysLeaveTheModeAndTheTemporaryShapes)
{
    DiagramScene scene;
    scene.tempRect = scene.addRect(0, 0, 10, 10);
    // The casts give the list a single type, int, which its deduction needs next to the bare 6.
    for (int mode : {int(EditingMode::Rectangle), int(EditingMode::Move), 6}) {
        scene.mode->setMode(mode);
        pressKey(scene, Qt::Key_A);
        // Only the press of Escape resets the mode; its release must do nothing.
        releaseKey(scene, Qt::Key_Escape);
        EXPECT_EQ(scene.mode->mode(), mode);
    }
    // The rectangle has survived three mode changes as well as the keys, so setMode alone does not
    // drop temporary shapes.
    EXPECT_NE(scene.tempRect, nullptr);
}

TEST(DiagramSceneMyMode, StartsWithItsPensAndNoGraphOrPick)
{
    DiagramScene scene;
    const DiagramSceneMyMode &mode = *scene.mode;
    EXPECT_EQ(mode.mode(), 0);
    EXPECT_EQ(mode.graphKind(), GraphKind::None);
    EXPECT_EQ(mode.diagramScene(), &scene);
    EXPECT_EQ(mode.drawPen(), QPen(QBrush(Qt::red), 2, Qt::SolidLine));
    EXPECT_EQ(mode.itemPen(), QPen(QBrush(Qt::black), 10, Qt::SolidLine));
    EXPECT_EQ(mode.pickedItem(), nullptr);
    EXPECT_EQ(mode.pickedDiagramItem(), nullptr);
    EXPECT_EQ(mode.hoveredItem(), nullptr);
    EXPECT_EQ(mode.cycleIndex(), 0);
    EXPECT_EQ(mode.graphMG(), nullptr);
    EXPECT_EQ(mode.graphKMEG(), nullptr);

    // A mode built without a scene still gets its pens, here compared with those of the scene's
    // own mode.
    DiagramSceneMyMode loaded;
    EXPECT_EQ(loaded.diagramScene(), nullptr);
    EXPECT_EQ(loaded.itemPen(), mode.itemPen());
}

// Counts destructor runs outside the graphs, since a deleted graph can no longer be asked. Tests
// that read it set it to 0 first.
int deletedGraphs = 0;

// Stands in for a real graph where a setter takes a Graph pointer. The override on the destructor
// compiles only if the base destructor is virtual, which deletion through that pointer relies on.
template <typename Graph>
class CountedGraph : public Graph {
public:
    ~CountedGraph() override { ++deletedGraphs; }
};

TEST(DiagramSceneMyMode, SettingOneGraphDeletesAllHeldGraphsAndSetsTheKind)
{
    deletedGraphs = 0;
    DiagramSceneMyMode mode;
    auto *mg = new CountedGraph<GraphMG>;
    mode.setGraphMG(mg);
    EXPECT_EQ(mode.graphKind(), GraphKind::MG);
    EXPECT_EQ(mode.graphMG(), mg);

    // The mode owns what it is given: setting a graph of another kind deletes the one held, so the
    // count goes to 1 and the MG getter turns null.
    mode.setGraphSDF(new CountedGraph<GraphSDF>);
    EXPECT_EQ(deletedGraphs, 1);
    EXPECT_EQ(mode.graphMG(), nullptr);
    EXPECT_EQ(mode.graphKind(), GraphKind::SDF);

    // Null clears the mode: the SDF graph is deleted as the second one, and the kind becomes None,
    // not KMEG.
    mode.setGraphKMEG(nullptr);
    EXPECT_EQ(deletedGraphs, 2);
    EXPECT_EQ(mode.graphSDF(), nullptr);
    EXPECT_EQ(mode.graphKind(), GraphKind::None);
}

TEST(DiagramSceneMyMode, EachSetterSetsItsOwnKindAndGetter)
{
    DiagramSceneMyMode mode;
    // Each graph belongs to the mode once set, and the next setter deletes it. That is why each
    // pointer is compared before the following setter runs.
    auto *mgCapacity = new GraphMGCapacity;
    mode.setGraphMGCapacity(mgCapacity);
    EXPECT_EQ(mode.graphKind(), GraphKind::MGCapacity);
    EXPECT_EQ(mode.graphMGCapacity(), mgCapacity);
    auto *sdfCapacity = new GraphSDFCapacity;
    mode.setGraphSDFCapacity(sdfCapacity);
    EXPECT_EQ(mode.graphKind(), GraphKind::SDFCapacity);
    EXPECT_EQ(mode.graphSDFCapacity(), sdfCapacity);
    auto *uniform = new GraphUniformSDF;
    mode.setGraphUniformSDF(uniform);
    EXPECT_EQ(mode.graphKind(), GraphKind::UniformSDF);
    EXPECT_EQ(mode.graphUniformSDF(), uniform);
    auto *uniformCapacity = new GraphUniformSDFCapacity;
    mode.setGraphUniformSDFCapacity(uniformCapacity);
    EXPECT_EQ(mode.graphKind(), GraphKind::UniformSDFCapacity);
    EXPECT_EQ(mode.graphUniformSDFCapacity(), uniformCapacity);
    auto *lid = new GraphLID;
    mode.setGraphLID(lid);
    EXPECT_EQ(mode.graphKind(), GraphKind::LID);
    EXPECT_EQ(mode.graphLID(), lid);
    auto *kmeg = new GraphKMEG;
    mode.setGraphKMEG(kmeg);
    EXPECT_EQ(mode.graphKind(), GraphKind::KMEG);
    EXPECT_EQ(mode.graphKMEG(), kmeg);
    // Checks a getter from several setters back, to show that an earlier graph does not linger
    // beside the current one.
    EXPECT_EQ(mode.graphUniformSDF(), nullptr);
}

// The nodes belong to the items, which outlive the graph they were drawn in
// (a File > New or an import replaces it); its back arcs do not.
TEST(DiagramSceneMyMode, AReplacedGraphTakesItsBackArcsOutOfTheNodesThatStay)
{
    // The lambda is instantiated once per graph class; the tag carries the graph and arc types in
    // its type, not in its value.
    forEachGraphClass([](auto tag) {
        using G = typename decltype(tag)::Graph;
        using Arc = typename decltype(tag)::Traits::Arc;
        // Only graphs built on GraphCapacity have arcs_backpressure. With if constexpr the body is
        // not instantiated for the others, where it would not compile.
        if constexpr (std::is_base_of_v<GraphCapacity<Arc>, G>) {
            SCOPED_TRACE(GraphTraits<G>::name);
            using Node = std::conditional_t<std::is_same_v<G, GraphLID>, ShellNode, typename GraphTraits<G>::Node>;
            // Two nodes joined both ways: a to b is the first arc, b to a the second. The ring is
            // built before the scene and so outlives the scene and the graph drawn in it.
            GraphFixture<G> ring;
            Node *first = ring.template add<Node>("a");
            Node *second = ring.template add<Node>("b");
            for (Arc *arc : {ring.connect(first, second, 1), ring.connect(second, first, 0)})
                if constexpr (std::is_same_v<Arc, PlaceCapacity>)
                    arc->setCapacity(2);
            DiagramScene scene;
            newGraph(scene, GraphTraits<G>::kind);
            G &drawn = *scene.mode->template graphOf<G>();
            drawn.nodes = ring.graph.nodes;
            drawn.arcs = ring.graph.arcs;
            // Runs after the nodes and arcs are copied in, since it works on them. Two forward
            // arcs give two back arcs. The node a then has two inputs: the forward arc from b, and
            // the back arc that reverses a to b.
            drawn.init();
            ASSERT_EQ(drawn.arcs_backpressure.size(), 2u);
            ASSERT_EQ(first->inputs.size(), 2u);

            // Replaces the drawn graph while its nodes stay alive in the ring, which is the
            // situation under test.
            newGraph(scene, GraphKind::MG);
            // The checks look for each port's arc among these by address. A back arc left in a
            // port would be reported without being dereferenced.
            const std::vector<Arc *> forward = ring.graph.arcs;
            for (Node *node : {first, second})
                for (const auto *ports : {&node->inputs, &node->outputs})
                    for (Arc *arc : *ports)
                        EXPECT_NE(std::find(forward.begin(), forward.end(), arc), forward.end());
            // Beyond holding no back arc, each port must keep its own forward arc: index 0 leaves
            // a and index 1 enters it.
            EXPECT_EQ(first->outputs, std::vector<Arc *>{forward[0]});
            EXPECT_EQ(first->inputs, std::vector<Arc *>{forward[1]});
        }
    });
}

TEST(DiagramSceneMyMode, TheDestructorDeletesTheHeldGraph)
{
    deletedGraphs = 0;
    {
        DiagramSceneMyMode mode;
        // The inner block ends the mode's life here, so its destructor has run before the count is
        // read.
        mode.setGraphLID(new CountedGraph<GraphLID>);
    }
    EXPECT_EQ(deletedGraphs, 1);
}

TEST(DiagramSceneMyMode, IsLinkAcceptsOnlyTheExactLinkClasses)
{
    // Adds nothing to DiagramLink, so only a comparison of exact types can tell the two apart; a
    // dynamic_cast would accept both.
    class DerivedLink : public DiagramLink {
    };
    DiagramLink link;
    DerivedLink derived;
    DiagramItemRect rect(QRectF(0, 0, 1, 1));
    // Declared after its parent and so destroyed before it. The other way round, the parent would
    // delete a child that lives on the stack.
    DiagramItemRect port(QRectF(0, 0, 1, 1), &rect);
    DiagramItemGroup group;
    DiagramSceneMyMode mode;
    EXPECT_TRUE(mode.isLink(&link));
    EXPECT_FALSE(mode.isLink(&derived));
    EXPECT_FALSE(mode.isLink(&rect));
    EXPECT_FALSE(mode.isLink(&port));
    EXPECT_FALSE(mode.isLink(&group));
    EXPECT_FALSE(mode.isLink(nullptr));
}

TEST(DiagramSceneMyMode, PickItemTakesTheLeftButtonOnly)
{
    DiagramScene scene;
    auto *rect = new DiagramItemRect(QRectF(0, 0, 20, 20));
    scene.addItem(rect);
    scene.addDiagramItem(rect);
    QGraphicsSceneMouseEvent left(QEvent::GraphicsSceneMousePress);
    left.setButton(Qt::LeftButton);
    left.setScenePos(QPointF(10, 10));
    scene.mode->setMouseEvent(&left);
    scene.mode->pickItem();
    EXPECT_EQ(scene.mode->pickedItem(), rect);
    EXPECT_EQ(scene.mode->pickedDiagramItem(), rect);
    // Copies the position of the current mouse event to the scene, so it has to run while the
    // event is set.
    scene.mode->storePressPos();
    EXPECT_EQ(scene.pressPos, QPointF(10, 10));

    QGraphicsSceneMouseEvent right(QEvent::GraphicsSceneMousePress);
    right.setButton(Qt::RightButton);
    // Nothing lies at this point. The earlier pick must survive, which shows that the right button
    // leaves it alone instead of picking emptiness.
    right.setScenePos(QPointF(100, 100));
    scene.mode->setMouseEvent(&right);
    scene.mode->pickItem();
    EXPECT_EQ(scene.mode->pickedItem(), rect);
    scene.mode->resetPick();
    EXPECT_EQ(scene.mode->pickedItem(), nullptr);
    // Both events die before the scene does, so the mode must not go on pointing at one.
    scene.mode->forgetMouseEvent();
}

TEST(DiagramSceneMyMode, DeletingTheTemporarySegmentsFreesThem)
{
    DiagramScene scene;
    QGraphicsLineItem *first = scene.addLine(0, 0, 1, 1);
    QGraphicsLineItem *second = scene.addLine(1, 1, 2, 2);
    // The null in the middle must be skipped without stopping the deletion of the segments after
    // it.
    scene.tempSegments = {first, nullptr, second};
    scene.mode->deleteTempSegments();
    EXPECT_TRUE(scene.tempSegments.empty());
    EXPECT_TRUE(scene.items().isEmpty());
}

} // namespace
