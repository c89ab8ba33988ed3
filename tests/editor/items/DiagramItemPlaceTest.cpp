/*
 * Draws nodes and places into a real scene, mostly through simulated mouse clicks, then compares
 * three views of the same link: the drawn item, the arc list of the graph, and the input and
 * output slots of the nodes at its ends. Each test starts a graph of a given kind, since the kind
 * decides which library place a drawn link gets, if it gets one. Pop-up warnings and dialogs are
 * answered from a script that must be queued before the action that opens them. Debug output is
 * captured to tell which wiring branch ran.
 */
#include "items/DiagramItemPlace.h"

#include "editor/support/ModelScenes.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemSelect.h"
#include "items/DiagramItemTransportation.h"
#include "model/GraphKMEG.h"
#include "model/GraphMG.h"
#include "model/GraphSDF.h"
#include "model/NodeMG.h"
#include "model/NodeMerge.h"
#include "model/NodeSDF.h"
#include "model/NodeSelect.h"
#include "model/NodeUniformSDF.h"
#include "model/PlaceCapacity.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <typeinfo>

using namespace vaxlor::test;

namespace {

// Joins text and number with one space of its own. The texts passed in this file mostly end in a
// space already, so added("... @ index ", 0) gives two spaces before the 0, and the captured debug
// lines must match that exactly.
QString added(const char *text, int index)
{
    return QString::fromLatin1(text) + QLatin1Char(' ') + QString::number(index);
}

// Gives each test a fresh scene and prompt script, plus shortcuts that cast what the tools draw to
// the expected item type.
class DiagramItemPlaceTest : public ::testing::Test {
protected:
    // The cast gives null when the click produced something other than a computation item.
    DiagramItemComputation *transition(const QPointF &at)
    {
        return dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::Transition, at));
    }

    // Goes through the tool's own mouse path, so both ends must be items that a click at their
    // position would pick. Use placeBetween where that does not hold.
    DiagramItemPlace *place(const DiagramItem &from, const DiagramItem &to)
    {
        return dynamic_cast<DiagramItemPlace *>(drawLinkWithTool(scene, EditingMode::Place, from, to));
    }

    /// A place made and registered as the tool makes it, for ends on which
    /// another link already starts (a click there would pick that link).
    DiagramItemPlace *placeBetween(DiagramItem &from, DiagramItem &to)
    {
        auto *item = new DiagramItemPlace(&from, &to, &scene, nullptr);
        scene.addItem(item);
        scene.addDiagramItem(item);
        // The parts are registered after the place and in this order to match what the tool leaves
        // in the scene: item, upper stroke, lower stroke, circle. The casts give the braced list
        // one element type.
        for (DiagramItem *part : {static_cast<DiagramItem *>(item->toArrowUP()),
                                  static_cast<DiagramItem *>(item->toArrowDOWN()),
                                  static_cast<DiagramItem *>(item->circle())})
            scene.addDiagramItem(part);
        return item;
    }

    /// Opens the place's dialog, fills the fields and accepts.
    void acceptDialog(DiagramItemPlace &item, const std::function<void(QDialog &)> &script)
    {
        // The answer is queued first because the dialog is answered while showDialog runs. The
        // script is captured by reference, which is enough as it is used before this method
        // returns.
        prompts.answerDialog([&script](QDialog &dialog) {
            script(dialog);
            return QDialog::Accepted;
        });
        item.showDialog();
    }

    // Declared before the scene, so it is destroyed after it and the script still exists while the
    // scene is torn down.
    ScriptedPrompts prompts;
    DiagramScene scene;
};

TEST_F(DiagramItemPlaceTest, ANewSDFGraphOfTwoTransitionsAndAPlaceHasItsArcAtThePortIndexes)
{
    // The kind has to be set before drawing, because nodes and places take their library objects
    // from the graph that is current when they are made.
    newGraph(scene, GraphKind::SDF);
    DiagramItemComputation *producer = transition(QPointF(0, 0));
    DiagramItemComputation *consumer = transition(QPointF(0, 100));
    DiagramItemPlace *item = place(*producer->outputs()[0], *consumer->inputs()[0]);
    ASSERT_NE(item, nullptr);
    const GraphSDF &graph = *scene.mode->graphSDF();
    ASSERT_EQ(graph.nodes.size(), 2u);
    ASSERT_EQ(graph.arcs.size(), 1u);
    Place *arc = graph.arcs[0];
    // The arc list, the item and both node slots must hold the very same pointer, not equal
    // copies.
    EXPECT_EQ(arc, item->place());
    // PlaceCapacity can also be held as a Place pointer, so the exact dynamic type is compared to
    // show that a plain SDF graph gets the base class.
    EXPECT_EQ(typeid(*arc), typeid(Place));
    EXPECT_EQ(arc->tokens(), 0u);
    EXPECT_EQ(producer->nodeSDF()->outputs, std::vector<Place *>{arc});
    EXPECT_EQ(consumer->nodeSDF()->inputs, std::vector<Place *>{arc});
    EXPECT_TRUE(producer->nodeSDF()->inputs.empty());
    // Drawing the place appends four entries, so the last four of the list are the place and its
    // parts in registration order.
    const std::vector<DiagramItem *> registered(scene.diagramItems().end() - 4, scene.diagramItems().end());
    EXPECT_EQ(registered, (std::vector<DiagramItem *>{item, item->toArrowUP(), item->toArrowDOWN(), item->circle()}));
    // The port's link list holds the same place twice after one drawing, so code that counts or
    // removes links cannot assume one entry per place.
    EXPECT_EQ(std::count(producer->outputs()[0]->links.begin(), producer->outputs()[0]->links.end(), item), 2);
    EXPECT_TRUE(sceneWiringIsConsistent(scene));
}

TEST_F(DiagramItemPlaceTest, TheToolDrawsARubberBandThatAMiddleClickCancels)
{
    newGraph(scene, GraphKind::MG);
    const QPointF start = transition(QPointF(0, 0))->outputs()[0]->sceneRect().center();
    // Counted after the transition is drawn, so the later comparison shows that the cancelled link
    // added nothing.
    const std::size_t registered = scene.diagramItems().size();
    scene.mode->setMode(EditingMode::Place);
    pressMouse(scene, {start, Qt::LeftButton, Qt::NoModifier, start});
    ASSERT_NE(scene.tempLine, nullptr);
    // The line follows the pointer with no button held: the link is drawn by click, move, click
    // rather than by dragging.
    moveMouse(scene, {QPointF(50, 80), Qt::NoButton, Qt::NoModifier, start});
    EXPECT_EQ(scene.tempLine->line(), QLineF(start, QPointF(50, 80)));
    // The middle button must undo all the state of a half-drawn link: the temporary line, the
    // picked start item and any registration.
    pressMouse(scene, {QPointF(50, 80), Qt::MiddleButton, Qt::NoModifier, QPointF(50, 80)});
    EXPECT_EQ(scene.tempLine, nullptr);
    EXPECT_EQ(scene.mode->pickedItem(), nullptr);
    EXPECT_EQ(scene.diagramItems().size(), registered);
}

TEST_F(DiagramItemPlaceTest, TheShapeHasAMarkAtTheMiddleAndAnArrowAtTheConsumer)
{
    newGraph(scene, GraphKind::MG);
    DiagramItemRect *from = transition(QPointF(0, 0))->outputs()[0];
    DiagramItemRect *to = transition(QPointF(0, 100))->inputs()[0];
    DiagramItemPlace *item = place(*from, *to);
    const QPointF start = from->sceneRect().center();
    const QPointF tip = to->sceneRect().center();
    EXPECT_EQ(item->line(), QLineF(start, tip));
    // The mark is a 20 by 20 circle, so its top left corner lies 10 above and 10 left of the
    // midpoint between the two port centres.
    EXPECT_EQ(item->circle()->rect(), QRectF((start + tip) / 2 - QPointF(10, 10), QSizeF(20, 20)));
    EXPECT_EQ(item->circle()->brush(), QBrush(Qt::white));
    EXPECT_EQ(item->circle()->pen().color(), QColor(Qt::red));
    EXPECT_EQ(item->pen(), QPen(QBrush(Qt::black), 2, Qt::SolidLine));
    // Both strokes are the same 15 long line turned by 15 degrees either way. angleTo answers in
    // the range 0 to 360, so the stroke turned by -15 is read as 345.
    for (const auto &[stroke, angle] : {std::pair{item->toArrowUP(), 15.0}, std::pair{item->toArrowDOWN(), -15.0}}) {
        // Each stroke is rotated as an item, so its line has to be mapped to the parent before it
        // is compared. The first point landing on the tip shows that the rotation turns about the
        // tip.
        EXPECT_EQ(stroke->mapToParent(stroke->line().p1()), tip);
        EXPECT_NEAR(stroke->line().length(), 15, 1e-9);
        EXPECT_NEAR(QLineF(tip, stroke->mapToParent(stroke->line().p2())).angleTo(QLineF(tip, start)),
                    angle > 0 ? 15 : 345, 1e-6);
    }
    EXPECT_TRUE(item->toolTip().startsWith("Place in (X:"));

    // Ends with the same centre: nothing to divide by.
    auto *point = new DiagramItemPlace(from, from, nullptr, nullptr);
    // With the same port at both ends the link has length zero, so the strokes collapse to length
    // 0 while the circle still sits at the shared centre, as (start + start) / 2 is start.
    EXPECT_EQ(point->toArrowUP()->line().length(), 0);
    EXPECT_EQ(point->circle()->rect().center(), start);
    delete point;
}

TEST_F(DiagramItemPlaceTest, EveryPlaceKindGetsItsLibraryPlaceWiredAndListed)
{
    const struct {
        int kind;
        // Tells which accessor holds the library place: capacity kinds fill placeCapacity() and
        // leave place() null, the others do the reverse. Code that reads a place must pick the
        // accessor by kind.
        bool capacity;
        const char *producerLine;
        const char *consumerLine;
    } cases[] = {
        {GraphKind::MG, false, "Added an output place of a MG computation @ index ",
         "Added an input place of a MG computation @ index "},
        {GraphKind::MGCapacity, true, "Added an output place of a MG Capacity computation @ index ",
         "Added an input place of a MG Capacity computation @ index "},
        {GraphKind::SDF, false, "Added an output place of a SDF computation @ index ",
         "Added an input place of a SDF computation @ index "},
        {GraphKind::SDFCapacity, true, "Added an output place of a SDF Capacity computation @ index ",
         "Added an input place of a SDF Capacity computation @ index "},
        {GraphKind::UniformSDF, false, "Added an output place of a Uniform SDF computation @ index ",
         "Added an input place of a Uniform SDF computation @ index "},
        {GraphKind::UniformSDFCapacity, true, "Added an output place of a Uniform SDF Capacity computation @ index ",
         "Added an input place of a Uniform SDF Capacity computation @ index "},
        {GraphKind::KMEG, false, "Added an output place of a KMEG computation @ index ",
         "Added an input place of a KMEG computation @ index "},
    };
    // One scene serves all kinds in turn, so each round also shows that the previous kind leaves
    // nothing behind that disturbs the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        newGraph(scene, c.kind);
        DiagramItemComputation *producer = transition(QPointF(0, 0));
        DiagramItemComputation *consumer = transition(QPointF(0, 100));
        // Capture starts after the two transitions exist, so the list holds just the lines of the
        // place: the producer side first, then the consumer side.
        DebugCapture debug;
        DiagramItemPlace *item = place(*producer->outputs()[0], *consumer->inputs()[0]);
        EXPECT_EQ(debug.lines(), QStringList({added(c.producerLine, 0), added(c.consumerLine, 0)}));
        if (c.capacity) {
            ASSERT_NE(item->placeCapacity(), nullptr);
            EXPECT_EQ(item->place(), nullptr);
            // A new capacity place starts with room for 1 token and an optimal capacity of 0, the
            // value it keeps until setOptimalCapacity is called.
            EXPECT_EQ(item->placeCapacity()->capacity(), 1u);
            EXPECT_EQ(item->placeCapacity()->optimalCapacity(), 0u);
        } else {
            ASSERT_NE(item->place(), nullptr);
            EXPECT_EQ(item->placeCapacity(), nullptr);
        }
        EXPECT_TRUE(sceneWiringIsConsistent(scene));
        // Consistency is tested again after the deletion, because the slots and the arc list must
        // both be updated for every kind.
        scene.deleteItem(static_cast<DiagramItem *>(item));
        EXPECT_TRUE(sceneWiringIsConsistent(scene));
    }
}

TEST_F(DiagramItemPlaceTest, KindsWithoutPlacesAndEndsThatAreNoPortsBindNothing)
{
    // These kinds have no places, so the tool still draws the item but it carries no library
    // object and logs nothing. Null from both accessors is a normal state that callers have to
    // handle.
    for (int kind : {GraphKind::None, GraphKind::LID}) {
        SCOPED_TRACE(kind);
        newGraph(scene, kind);
        DiagramItemComputation *producer = transition(QPointF(0, 0));
        DiagramItemComputation *consumer = transition(QPointF(0, 100));
        DebugCapture debug;
        DiagramItemPlace *item = place(*producer->outputs()[0], *consumer->inputs()[0]);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->place(), nullptr);
        EXPECT_EQ(item->placeCapacity(), nullptr);
        EXPECT_TRUE(debug.lines().isEmpty());
    }
    // An MG graph does have places, so here the plain rectangles at the ends are the sole reason
    // that nothing is bound.
    newGraph(scene, GraphKind::MG);
    DiagramItemRect *a = addRegisteredRect(scene, QRectF(300, 0, 20, 20));
    DiagramItemRect *b = addRegisteredRect(scene, QRectF(300, 100, 20, 20));
    // The place tool joins ports only: made directly, as a loaded or pasted place may be.
    DiagramItemPlace *drawing = placeBetween(*a, *b);
    EXPECT_EQ(drawing->place(), nullptr);
    EXPECT_TRUE(scene.mode->graphMG()->arcs.empty());
}

TEST_F(DiagramItemPlaceTest, PlacesTakeTheIndexOfTheirPortAndKeepItWhenOthersLeave)
{
    newGraph(scene, GraphKind::MG);
    DiagramItemComputation *producer = transition(QPointF(0, 0));
    // The second output is added and registered by hand so that the first link can start at index
    // 1, leaving index 0 unused.
    scene.addDiagramItem(producer->addOutput());
    DiagramItemComputation *consumer = transition(QPointF(0, 100));
    DebugCapture debug;
    DiagramItemPlace *first = place(*producer->outputs()[1], *consumer->inputs()[0]);
    EXPECT_EQ(debug.lines(), QStringList({added("Added an output place of a MG computation @ index ", 1),
                                          added("Added an input place of a MG computation @ index ", 0)}));
    // Wiring output 1 first grows the vector to two entries with a null at 0. The slot index
    // always equals the port index, so a gap is filled with null rather than closed.
    EXPECT_EQ(producer->nodeMG()->outputs, (std::vector<Place *>{nullptr, first->place()}));
    EXPECT_EQ(consumer->nodeMG()->inputs, std::vector<Place *>{first->place()});
    DiagramItemComputation *other = transition(QPointF(200, 100));
    DiagramItemPlace *second = place(*producer->outputs()[0], *other->inputs()[0]);
    // The later place drops into the gap at 0 and the earlier one stays at 1, so slot order
    // follows the ports and not the order of drawing.
    EXPECT_EQ(producer->nodeMG()->outputs, (std::vector<Place *>{second->place(), first->place()}));
    Place *kept = first->place();
    scene.deleteItem(static_cast<DiagramItem *>(second));
    // Deletion writes null into the slot instead of erasing it. Erasing would move the kept place
    // from 1 to 0 and it would no longer match its port.
    EXPECT_EQ(producer->nodeMG()->outputs, (std::vector<Place *>{nullptr, kept}));
    EXPECT_EQ(scene.mode->graphMG()->arcs, std::vector<Place *>{kept});
    QString report;
    // The null left at index 0 is what the check reports as an unconnected output.
    producer->check(report);
    EXPECT_EQ(report, "One or more unconnected outputs\n");
    EXPECT_TRUE(sceneWiringIsConsistent(scene));
}

TEST_F(DiagramItemPlaceTest, APortAlreadyJoinedIsRefusedAndTheNewPlaceStaysADrawing)
{
    newGraph(scene, GraphKind::SDF);
    DiagramItemComputation *producer = transition(QPointF(0, 0));
    DiagramItemComputation *consumer = transition(QPointF(0, 100));
    DiagramItemComputation *other = transition(QPointF(200, 100));
    DiagramItemPlace *first = place(*producer->outputs()[0], *consumer->inputs()[0]);
    // Queued before the second place is made, because the warning appears during that call.
    prompts.answerMessage(QMessageBox::Ok);
    DiagramItemPlace *second = placeBetween(*producer->outputs()[0], *other->inputs()[0]);
    ASSERT_EQ(prompts.shown("warning").size(), 1u);
    EXPECT_EQ(prompts.shown("warning")[0].title, "DiagramItemPlace");
    EXPECT_EQ(prompts.shown("warning")[0].text, "Port already joined.");
    // The refusal covers both ends: the free input of the other consumer is left unwired too, and
    // no arc is added. The item itself stays in the scene as a drawing.
    EXPECT_EQ(second->place(), nullptr);
    EXPECT_EQ(producer->nodeSDF()->outputs, std::vector<Place *>{first->place()});
    EXPECT_TRUE(other->nodeSDF()->inputs.empty());
    EXPECT_EQ(scene.mode->graphSDF()->arcs.size(), 1u);
    // Deleting the refused place must leave the shared port alone. Its slot belongs to the first
    // place, so clearing by port index without comparing the place would cut a valid link.
    scene.deleteItem(static_cast<DiagramItem *>(second));
    EXPECT_EQ(producer->nodeSDF()->outputs, std::vector<Place *>{first->place()});
    EXPECT_TRUE(sceneWiringIsConsistent(scene));
}

TEST_F(DiagramItemPlaceTest, AWrongSidePortIsReportedAndTheOtherSideStillWired)
{
    newGraph(scene, GraphKind::SDF);
    DiagramItemComputation *producer = transition(QPointF(0, 0));
    DiagramItemComputation *consumer = transition(QPointF(0, 100));
    DebugCapture debug;
    // The link starts at an input port, which is not found among the producer's outputs. Unlike a
    // port that is already joined, this stops just the one side: the consumer still receives the
    // place.
    DiagramItemPlace *item = place(*producer->inputs()[0], *consumer->inputs()[0]);
    EXPECT_EQ(debug.lines(),
              QStringList({"No such SDF output issue in void  DiagramItemPlace::helperFromToVaxlorSimu() SDF",
                                          added("Added an input place of a SDF computation @ index ", 0)}));
    // No null placeholder is added for the failed side, so the vector stays empty rather than
    // holding one empty slot.
    EXPECT_TRUE(producer->nodeSDF()->outputs.empty());
    EXPECT_EQ(consumer->nodeSDF()->inputs, std::vector<Place *>{item->place()});
}

TEST_F(DiagramItemPlaceTest, TransportationEndsUseTheirOwnLines)
{
    const struct {
        int kind;
        // Held as complete lines because the wording is not uniform: the Uniform SDF input line
        // carries no index, so it cannot be built with added().
        QStringList lines;
    } cases[] = {
        {GraphKind::MG,
         {added("Added an output place of a MG transportation @ index ", 0),
          added("Added an input place of a MG transportation @ index ", 0)}},
        {GraphKind::UniformSDF,
         {added("Added an output place of a Uniform SDF transportation @ index ", 0),
          "Added an input place of a Uniform SDF transportation"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        newGraph(scene, c.kind);
        // Transportation nodes are drawn with another tool but are still computation items, so the
        // same port accessors apply.
        auto *producer =
            dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::TransportationNode, {0, 0}));
        auto *consumer = dynamic_cast<DiagramItemComputation *>(
            clickWithTool(scene, EditingMode::TransportationNode, QPointF(0, 100)));
        DebugCapture debug;
        place(*producer->outputs()[0], *consumer->inputs()[0]);
        EXPECT_EQ(debug.lines(), c.lines);
        EXPECT_TRUE(sceneWiringIsConsistent(scene));
    }
}

TEST_F(DiagramItemPlaceTest, SelectAndMergeEndsUseTheirFixedSlots)
{
    newGraph(scene, GraphKind::KMEG);
    auto *select = dynamic_cast<DiagramItemSelect *>(clickWithTool(scene, EditingMode::Select, QPointF(0, 0)));
    auto *merge = dynamic_cast<DiagramItemMerge *>(clickWithTool(scene, EditingMode::Merge, QPointF(0, 200)));
    DiagramItemComputation *a = transition(QPointF(200, 100));
    DiagramItemComputation *b = transition(QPointF(300, 100));
    DebugCapture debug;
    // Slot numbers come from which port is used, not from the order of drawing. Joining output1 to
    // input1 first leaves a null at 0 on both nodes.
    DiagramItemPlace *one = place(*select->output1(), *merge->input1());
    EXPECT_EQ(debug.lines(),
              QStringList({"Added an output place of a KMEG select",
                           added("Added an input place of a KMEG merge @ index ", 1)}));
    EXPECT_EQ(select->nodeSelect()->outputs, (std::vector<Place *>{nullptr, one->place()}));
    EXPECT_EQ(merge->nodeMerge()->inputs, (std::vector<Place *>{nullptr, one->place()}));
    // The second link fills slot 0 on both nodes, which proves that the null was a reserved
    // position.
    DiagramItemPlace *zero = place(*select->output0(), *merge->input0());
    EXPECT_EQ(select->nodeSelect()->outputs, (std::vector<Place *>{zero->place(), one->place()}));
    EXPECT_EQ(merge->nodeMerge()->inputs, (std::vector<Place *>{zero->place(), one->place()}));
    DiagramItemPlace *in = place(*a->outputs()[0], *select->input());
    EXPECT_EQ(select->nodeSelect()->inputs, std::vector<Place *>{in->place()});
    DiagramItemPlace *out = place(*merge->output(), *b->inputs()[0]);
    EXPECT_EQ(merge->nodeMerge()->outputs, std::vector<Place *>{out->place()});
    // Cleared so that the next check sees just the lines of the wrong link.
    debug.lines().clear();
    // Made directly, since it ends on the merge's output, which already has a link. That port is
    // not among the inputs, so the lookup gives -1, which is logged and then not used as a slot.
    DiagramItemPlace *wrong = placeBetween(*b->outputs()[0], *merge->output());
    ASSERT_FALSE(debug.lines().isEmpty());
    EXPECT_EQ(debug.lines().last(), added("Added an input place of a KMEG merge @ index ", -1));
    EXPECT_EQ(merge->nodeMerge()->outputs, std::vector<Place *>{out->place()});
    // The place still exists because its producer side is valid, so a library place with one wired
    // end is a possible state.
    EXPECT_NE(wrong->place(), nullptr);
    EXPECT_TRUE(sceneWiringIsConsistent(scene));
    // Removing the pair at slot 0 restores the earlier vectors: the other place keeps index 1 on
    // both nodes.
    scene.deleteItem(static_cast<DiagramItem *>(zero));
    EXPECT_EQ(select->nodeSelect()->outputs, (std::vector<Place *>{nullptr, one->place()}));
    EXPECT_EQ(merge->nodeMerge()->inputs, (std::vector<Place *>{nullptr, one->place()}));
    QString report;
    select->check(report);
    EXPECT_EQ(report, "One or more unconnected outputs\n");
}

TEST_F(DiagramItemPlaceTest, ASelectWithoutItsNodeIsReportedAndSkipped)
{
    newGraph(scene, GraphKind::MG);
    // In an MG graph the select item is drawn without a library node, so the place finds nothing
    // to wire on that side.
    auto *select = dynamic_cast<DiagramItemSelect *>(clickWithTool(scene, EditingMode::Select, QPointF(0, 200)));
    DiagramItemComputation *producer = transition(QPointF(0, 0));
    DebugCapture debug;
    DiagramItemPlace *item = place(*producer->outputs()[0], *select->input());
    // The last line is the one compared, because the producer side is wired and logged before the
    // select is reached.
    EXPECT_EQ(debug.lines().last(), "Memory issue in void  DiagramItemPlace::helperFromToVaxlorSimu() select");
    EXPECT_EQ(producer->nodeMG()->outputs, std::vector<Place *>{item->place()});
    scene.deleteItem(static_cast<DiagramItem *>(item));
    // One null entry, not an empty vector: the slot stays as long as the port does.
    EXPECT_EQ(producer->nodeMG()->outputs, std::vector<Place *>{nullptr});
}

TEST_F(DiagramItemPlaceTest, DeletionInAnyOrderLeavesNoArcBehind)
{
    // 0: place first; 1: producer first; 2: consumer first; 3: after File > New.
    for (int order = 0; order < 4; ++order) {
        SCOPED_TRACE(order);
        newGraph(scene, GraphKind::SDF);
        DiagramItemComputation *producer = transition(QPointF(0, 0));
        DiagramItemComputation *consumer = transition(QPointF(0, 100));
        DiagramItemPlace *item = place(*producer->outputs()[0], *consumer->inputs()[0]);
        // Kept as a pointer so the slot can be read later. It is not read in order 2, where the
        // consumer item is deleted first.
        NodeSDF *consumerNode = consumer->nodeSDF();
        switch (order) {
        case 0:
            scene.deleteItem(static_cast<DiagramItem *>(item));
            EXPECT_EQ(producer->nodeSDF()->outputs, std::vector<Place *>{nullptr});
            EXPECT_EQ(consumerNode->inputs, std::vector<Place *>{nullptr});
            break;
        case 1:
            scene.deleteItem(static_cast<DiagramItem *>(producer));
            // Deleting an end does not delete the place. It clears the place's pointer to that
            // end, so the later deletion must cope with a null from() and still unwire the other
            // side.
            EXPECT_EQ(item->from(), nullptr);
            scene.deleteItem(static_cast<DiagramItem *>(item));
            EXPECT_EQ(consumerNode->inputs, std::vector<Place *>{nullptr});
            break;
        case 2:
            scene.deleteItem(static_cast<DiagramItem *>(consumer));
            scene.deleteItem(static_cast<DiagramItem *>(item));
            EXPECT_EQ(producer->nodeSDF()->outputs, std::vector<Place *>{nullptr});
            break;
        // The current graph is now MG while the place is still bound to SDF nodes, so its deletion
        // cannot rely on the current kind to find them.
        default: {
            newGraph(scene, GraphKind::MG);
            scene.deleteItem(static_cast<DiagramItem *>(item));
            // Unwired from the nodes of the kind it was drawn in.
            EXPECT_EQ(producer->nodeSDF()->outputs, std::vector<Place *>{nullptr});
            EXPECT_EQ(consumerNode->inputs, std::vector<Place *>{nullptr});
            break;
        }
        }
        // The kind is tested first so that graphSDF() is not used in order 3, where the current
        // graph is of kind MG.
        EXPECT_TRUE(scene.mode->graphKind() != GraphKind::SDF || scene.mode->graphSDF()->arcs.empty());
        // Deleting one item can take others out of the list with it, so the front is fetched anew
        // each time instead of iterating over a changing vector.
        while (!scene.diagramItems().empty())
            scene.deleteItem(scene.diagramItems().front());
        EXPECT_TRUE(scene.diagramItems().empty());
    }
}

TEST_F(DiagramItemPlaceTest, TheClosingFlagLeavesTheArcsButStillUnwiresAndFrees)
{
    newGraph(scene, GraphKind::MG);
    DiagramItemComputation *producer = transition(QPointF(0, 0));
    DiagramItemComputation *consumer = transition(QPointF(0, 100));
    DiagramItemPlace *item = place(*producer->outputs()[0], *consumer->inputs()[0]);
    // Copied before the delete, since the part pointers cannot be asked from the item afterwards.
    const std::vector<DiagramItem *> parts = {item->toArrowUP(), item->toArrowDOWN(), item->circle()};
    // The item is taken out of the list by hand because it is destroyed with a plain delete
    // instead of through the scene.
    scene.removeDiagramItem(item);
    item->_closing = true;
    delete item;
    EXPECT_EQ(producer->nodeMG()->outputs, std::vector<Place *>{nullptr});
    // With the flag set, the destructor empties the node slots but leaves the entry in the arc
    // list. The list is cleared below without the entry being followed.
    EXPECT_EQ(scene.mode->graphMG()->arcs.size(), 1u);
    scene.mode->graphMG()->arcs.clear();
    std::vector<DiagramItem *> kept;
    for (DiagramItem *entry : scene.diagramItems()) {
        // The three parts are still listed although their owner is gone. Entries are compared by
        // address and not dereferenced, then the filtered list replaces the old one before the
        // scene is used further.
        if (std::find(parts.begin(), parts.end(), entry) == parts.end())
            kept.push_back(entry);
    }
    // Shows that all three parts were still registered. If the destructor had removed them, the
    // two counts would not add up.
    EXPECT_EQ(kept.size() + parts.size(), scene.diagramItems().size());
    scene.restoreDiagramItems(kept);
}

TEST_F(DiagramItemPlaceTest, ACloneJoinsTheSamePortsUnboundWithItsMarksRegistered)
{
    newGraph(scene, GraphKind::MG);
    DiagramItemComputation *producer = transition(QPointF(0, 0));
    DiagramItemComputation *consumer = transition(QPointF(0, 100));
    DiagramItemPlace *item = place(*producer->outputs()[0], *consumer->inputs()[0]);
    const std::size_t registered = scene.diagramItems().size();
    auto *copy = dynamic_cast<DiagramItemPlace *>(item->clone(nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->from(), item->from());
    EXPECT_EQ(copy->to(), item->to());
    EXPECT_EQ(copy->diagramScene(), &scene);
    EXPECT_EQ(copy->place(), nullptr);
    // Cloning registers the three marks but not the copy itself, so whoever clones has to add the
    // copy to the scene and to the list.
    EXPECT_EQ(scene.diagramItems().size(), registered + 3);
    // The copy shares the ports but stays unbound, so the slot still holds the original's place.
    EXPECT_EQ(producer->nodeMG()->outputs, std::vector<Place *>{item->place()});
    scene.addItem(copy);
    scene.addDiagramItem(copy);
    scene.deleteItem(static_cast<DiagramItem *>(copy));
    // Deleting takes away the copy and its three marks, which brings the count back to where it
    // was before the clone.
    EXPECT_EQ(scene.diagramItems().size(), registered);
    EXPECT_EQ(producer->nodeMG()->outputs, std::vector<Place *>{item->place()});
}

TEST_F(DiagramItemPlaceTest, StatusPaintsTheMarkAndHighlightTheLine)
{
    newGraph(scene, GraphKind::MG);
    DiagramItemPlace *item = place(*transition(QPointF(0, 0))->outputs()[0], *transition(QPointF(0, 100))->inputs()[0]);
    const struct {
        int code;
        Qt::GlobalColor color;
    } cases[] = {{5, Qt::white}, {6, Qt::red}, {8, Qt::blue}, {7, Qt::white}};
    // The rows run in order on one item, so white after blue shows that code 7 repaints the mark
    // rather than leaving the last colour.
    for (const auto &c : cases) {
        item->setStatus(c.code);
        EXPECT_EQ(item->status(), c.code);
        EXPECT_EQ(item->circle()->brush(), QBrush(c.color)) << c.code;
    }
    QPen chosen = item->pen();
    chosen.setColor(Qt::green);
    item->setPen(chosen);
    item->highlight(true);
    EXPECT_EQ(item->pen().color(), QColor(Qt::magenta));
    // Switching the highlight off sets black, not the green chosen before it, so a custom pen
    // colour does not survive a highlight.
    item->highlight(false);
    EXPECT_EQ(item->pen().color(), QColor(Qt::black));
    QString report = "kept";
    // A place has nothing to report: the check succeeds and leaves the caller's text as it was,
    // without clearing it.
    EXPECT_TRUE(item->check(report));
    EXPECT_EQ(report, "kept");
}

TEST_F(DiagramItemPlaceTest, TheDialogWritesEachValidFieldAndWarnsForTheOthers)
{
    const struct {
        int kind;
        // Typed texts, one per field. A current count of 0 takes over the initial count: "3" and
        // "0" store 3 and 3, while "3" and "2" store 3 and 2.
        QString initial, current, max, capacity;
        // Expected stored values. A rejected text leaves its field at the old value, so "abc"
        // keeps 0 and a bad capacity keeps 1, while the valid fields of the same dialog are still
        // written.
        unsigned int wantInitial, wantCurrent, wantMax, wantCapacity;
        // Listed in field order: initial, current, max, capacity. The MG row types "x" as capacity
        // and expects no warning for it, as a place without capacity ignores that field.
        QStringList warnings;
        // The mark follows the stored initial count and not the current one: the MG row ends with
        // 0 initial and 2 current tokens, and its mark is white.
        QBrush mark;
    } cases[] = {
        {GraphKind::SDF, "3", "0", "0", "Not appliable", 3, 3, 0, 0, {}, QBrush(Qt::red)},
        {GraphKind::SDF, "3", "2", "5", "Not appliable", 3, 2, 5, 0, {}, QBrush(Qt::red)},
        {GraphKind::MG, "abc", "2", "-1", "x", 0, 2, 0, 0,
         {"Type a number please for initial tokens.\n", "Type a number greater than -1 please for max tokens.\n"},
         QBrush(Qt::white)},
        {GraphKind::SDFCapacity, "0", "-3", "4", "x", 0, 0, 4, 1,
         {"Type a number greater than -1 please for tokens.\n", "Type a number please for capacity.\n"},
         QBrush(Qt::white)},
        {GraphKind::MGCapacity, "1", "0", "abc", "-2", 1, 1, 0, 1,
         {"Type a number please for max tokens.\n", "Type a number greater than -1 please for capacity tokens.\n"},
         QBrush(Qt::red)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        newGraph(scene, c.kind);
        DiagramItemPlace *item =
            place(*transition(QPointF(0, 0))->outputs()[0], *transition(QPointF(0, 100))->inputs()[0]);
        const bool capacity = item->placeCapacity() != nullptr;
        // A capacity place is also a Place, so the shared token counts can be read through one
        // pointer whichever accessor holds it.
        Place *library = capacity ? item->placeCapacity() : item->place();
        // One answer for each expected warning, queued up front because they all appear while the
        // dialog is being accepted.
        for (int i = 0; i < c.warnings.size(); ++i)
            prompts.answerMessage(QMessageBox::Ok);
        // The record of shown warnings grows over all rounds, so the ones of this round start at
        // the old size.
        const std::size_t warningsBefore = prompts.shown("warning").size();
        acceptDialog(*item, [&c, capacity](QDialog &dialog) {
            EXPECT_EQ(child<QLineEdit>(dialog, "initialTokens")->text(), "0");
            EXPECT_EQ(child<QLineEdit>(dialog, "currentTokens")->text(), "0");
            EXPECT_EQ(child<QLineEdit>(dialog, "capacityTokens")->text(), capacity ? "1" : "Not appliable");
            child<QLineEdit>(dialog, "initialTokens")->setText(c.initial);
            child<QLineEdit>(dialog, "currentTokens")->setText(c.current);
            child<QLineEdit>(dialog, "maxTokens")->setText(c.max);
            child<QLineEdit>(dialog, "capacityTokens")->setText(c.capacity);
        });
        QStringList warnings;
        for (std::size_t i = warningsBefore; i < prompts.shown("warning").size(); ++i) {
            EXPECT_EQ(prompts.shown("warning")[i].title, "DiagramItemPlace");
            warnings << prompts.shown("warning")[i].text;
        }
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(library->initialTokens(), c.wantInitial);
        EXPECT_EQ(library->tokens(), c.wantCurrent);
        EXPECT_EQ(library->maxTokens(), c.wantMax);
        // For plain places the expected capacity in the table is just a filler 0 and is not
        // compared.
        if (capacity) {
            EXPECT_EQ(item->placeCapacity()->capacity(), c.wantCapacity);
        }
        EXPECT_EQ(item->circle()->brush(), c.mark);
    }
}

TEST_F(DiagramItemPlaceTest, TheDialogShowsTheMGCapacityOptimumAndNothingWithoutALibraryPlace)
{
    newGraph(scene, GraphKind::MGCapacity);
    DiagramItemPlace *item = place(*transition(QPointF(0, 0))->outputs()[0], *transition(QPointF(0, 100))->inputs()[0]);
    // Set away from its default of 0, so the dialog must read the value from the library place to
    // show 4.
    item->placeCapacity()->setOptimalCapacity(4);
    prompts.answerDialog([](QDialog &dialog) {
        EXPECT_EQ(child<QLineEdit>(dialog, "optimalCapacity")->text(), "4");
        EXPECT_EQ(child<QLineEdit>(dialog, "equalizationAdd")->text(), "NA");
        return QDialog::Rejected;
    });
    item->showDialog();
    // The item keeps its capacity place, but the current kind now calls for place(), which is
    // null. The dialog therefore opens with empty fields.
    newGraph(scene, GraphKind::SDF);
    prompts.answerDialog([](QDialog &dialog) {
        EXPECT_EQ(child<QLineEdit>(dialog, "initialTokens")->text(), "");
        child<QLineEdit>(dialog, "initialTokens")->setText("7");
        return QDialog::Accepted;
    });
    item->showDialog();
    // Accepting with 7 typed in must write nothing: there is no place of the current kind, and the
    // capacity place from the earlier kind keeps its 0.
    EXPECT_EQ(item->placeCapacity()->initialTokens(), 0u);
}

} // namespace
