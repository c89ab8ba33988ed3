/*
 * Draws relay stations between nodes of a LID graph and checks that each one is stored in the
 * graph's arc list and in the shell nodes' slots at the index of its port. Graphs of the other
 * kinds tried here still get the drawing but no library object. Token counts enter through the
 * context menu or the dialog and come out as the colours of two circles, so those tests read both
 * the stored count and the brushes. Prompts, menus and dialogs are answered from a script queued
 * before the action that opens them.
 */
#include "items/DiagramItemRelayStation.h"

#include "editor/support/ModelScenes.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "items/DiagramItemComputation.h"
#include "model/GraphLID.h"
#include "model/RelayStation.h"
#include "model/ShellNode.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QDialog>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace vaxlor::test;

namespace {

// Adds the single space between text and number itself. The texts in this file end without one, so
// added("... @ index", 1) ends in "index 1".
QString added(const char *text, int index)
{
    return QString::fromLatin1(text) + QLatin1Char(' ') + QString::number(index);
}

// Holds the scene, the prompt script and the nodes and station that drawLIDPair fills in.
class DiagramItemRelayStationTest : public ::testing::Test {
protected:
    // Takes the tool as a parameter because both transition and transportation nodes come out as
    // computation items.
    DiagramItemComputation *node(int tool, const QPointF &at)
    {
        return dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, tool, at));
    }

    DiagramItemRelayStation *station(const DiagramItem &from, const DiagramItem &to)
    {
        return dynamic_cast<DiagramItemRelayStation *>(drawLinkWithTool(scene, EditingMode::RelayStation, from, to));
    }

    /// Two shell nodes, the first with two outputs, and a relay station from
    /// its output 1 to the second's input 0.
    void drawLIDPair()
    {
        newGraph(scene, GraphKind::LID);
        source = node(EditingMode::Transition, QPointF(0, 0));
        // The extra output lets the station start at index 1, so the tests can tell a slot chosen
        // by port from one that is merely appended.
        scene.addDiagramItem(source->addOutput());
        target = node(EditingMode::Transition, QPointF(0, 200));
        item = station(*source->outputs()[1], *target->inputs()[0]);
        // A failed assertion in a helper leaves the helper but not the calling test.
        ASSERT_NE(item, nullptr);
    }

    // Comes before the scene so that it outlives it during destruction.
    ScriptedPrompts prompts;
    DiagramScene scene;
    // These three stay null until drawLIDPair runs. The tests that draw their own items do not use
    // them.
    DiagramItemComputation *source = nullptr;
    DiagramItemComputation *target = nullptr;
    DiagramItemRelayStation *item = nullptr;
};

TEST_F(DiagramItemRelayStationTest, InAnLIDSceneItIsStoredAtThePortIndexesAndListed)
{
    // Started before anything is drawn, so the two expected lines also show that drawing the nodes
    // logs nothing.
    DebugCapture debug;
    drawLIDPair();
    RelayStation *relay = item->relayStation();
    ASSERT_NE(relay, nullptr);
    EXPECT_EQ(relay->tokens, 0u);
    // The unused output 0 is held as null, which keeps the slot index equal to the port index.
    EXPECT_EQ(source->nodeShell()->outputs, (std::vector<RelayStation *>{nullptr, relay}));
    EXPECT_EQ(target->nodeShell()->inputs, std::vector<RelayStation *>{relay});
    EXPECT_EQ(scene.mode->graphLID()->arcs, std::vector<RelayStation *>{relay});
    EXPECT_EQ(debug.lines(), QStringList({added("Added an output RS of a LID SHELL @ index", 1),
                                          added("Added an input place of a LID SHELL @ index", 0)}));
    // A station adds six entries: itself, two arrow strokes, the box and two circles, in that
    // order.
    const std::vector<DiagramItem *> registered(scene.diagramItems().end() - 6, scene.diagramItems().end());
    EXPECT_EQ(registered, (std::vector<DiagramItem *>{item, item->toArrowUP(), item->toArrowDOWN(), item->rectangle(),
                                                      item->halfCircle(), item->fullCircle()}));
    EXPECT_TRUE(sceneWiringIsConsistent(scene));
}

TEST_F(DiagramItemRelayStationTest, TransportationEndsAreWiredThroughTheirShellNodes)
{
    newGraph(scene, GraphKind::LID);
    DiagramItemComputation *from = node(EditingMode::TransportationNode, QPointF(0, 0));
    DiagramItemComputation *to = node(EditingMode::TransportationNode, QPointF(0, 200));
    DebugCapture debug;
    DiagramItemRelayStation *relay = station(*from->outputs()[0], *to->inputs()[0]);
    // Just the logged wording differs from ordinary transitions. The slots are those of the same
    // shell node type.
    EXPECT_EQ(debug.lines(), QStringList({added("Added an output RS of a LID Transportation @ index", 0),
                                          added("Added an input place of a LID Transportation @ index", 0)}));
    EXPECT_EQ(from->nodeShell()->outputs, std::vector<RelayStation *>{relay->relayStation()});
    EXPECT_TRUE(sceneWiringIsConsistent(scene));
}

TEST_F(DiagramItemRelayStationTest, OtherKindsAndWrongSidesStoreNothing)
{
    for (int kind : {GraphKind::None, GraphKind::MG, GraphKind::SDF, GraphKind::KMEG}) {
        SCOPED_TRACE(kind);
        newGraph(scene, kind);
        DiagramItemComputation *from = node(EditingMode::Transition, QPointF(0, 0));
        DiagramItemComputation *to = node(EditingMode::Transition, QPointF(0, 200));
        DiagramItemRelayStation *relay = station(*from->outputs()[0], *to->inputs()[0]);
        ASSERT_NE(relay, nullptr);
        // The item exists but carries no relay station, so callers have to allow for null outside
        // a LID graph.
        EXPECT_EQ(relay->relayStation(), nullptr);
    }
    newGraph(scene, GraphKind::LID);
    DiagramItemComputation *from = node(EditingMode::Transition, QPointF(300, 0));
    DiagramItemComputation *to = node(EditingMode::Transition, QPointF(300, 200));
    DebugCapture debug;
    // Starts at an input port, which is not among the outputs. That side is reported and skipped,
    // and the target side is wired all the same.
    station(*from->inputs()[0], *to->inputs()[0]);
    EXPECT_EQ(debug.lines(),
              QStringList({"No such LID output issue in void  DiagramItemRelayStation::helperFromToVaxlorSimu() LID ",
                           added("Added an input place of a LID SHELL @ index", 0)}));
    EXPECT_TRUE(from->nodeShell()->outputs.empty());
}

TEST_F(DiagramItemRelayStationTest, AJoinedPortIsRefused)
{
    drawLIDPair();
    DiagramItemComputation *other = node(EditingMode::Transition, QPointF(200, 200));
    prompts.answerMessage(QMessageBox::Ok);
    // Made directly, because a click on output 1 would pick the link that already starts there.
    // The answer must be queued by now, as the warning appears while the station is being set up.
    auto *refused = new DiagramItemRelayStation(source->outputs()[1], other->inputs()[0], &scene, nullptr);
    scene.addItem(refused);
    scene.addDiagramItem(refused);
    ASSERT_EQ(prompts.shown("warning").size(), 1u);
    EXPECT_EQ(prompts.shown("warning")[0].title, "DiagramItemRelayStation");
    EXPECT_EQ(prompts.shown("warning")[0].text, "Port already joined.");
    EXPECT_EQ(refused->relayStation(), nullptr);
    EXPECT_EQ(scene.mode->graphLID()->arcs.size(), 1u);
    // The refused station never owned slot 1, so its deletion must leave the first station's
    // pointer there.
    scene.deleteItem(static_cast<DiagramItem *>(refused));
    EXPECT_EQ(source->nodeShell()->outputs, (std::vector<RelayStation *>{nullptr, item->relayStation()}));
}

TEST_F(DiagramItemRelayStationTest, TheBoxAndMarksSitAtTheMiddleAndTheArrowAtTheTarget)
{
    // The rectangles have their centres at (0, 0) and (100, 0), which puts the middle at (50, 0)
    // and makes the expected numbers easy to derive.
    DiagramItemRect *a = addRegisteredRect(scene, QRectF(-5, -5, 10, 10));
    DiagramItemRect *b = addRegisteredRect(scene, QRectF(95, -5, 10, 10));
    // Lives on the stack and is not added to the scene with addItem, so it is destroyed at the end
    // of the test.
    DiagramItemRelayStation relay(a, b, &scene, nullptr);
    // A 60 by 40 box around (50, 0) starts at (20, -20). The circles are 20 wide and start at 25
    // and 55, so each lies 5 inside its edge of the box with a gap of 10 between them.
    EXPECT_EQ(relay.rectangle()->rect(), QRectF(20, -20, 60, 40));
    EXPECT_EQ(relay.halfCircle()->rect(), QRectF(25, -10, 20, 20));
    EXPECT_EQ(relay.fullCircle()->rect(), QRectF(55, -10, 20, 20));
    EXPECT_EQ(relay.toArrowUP()->line(), QLineF(100, 0, 85, 0));
    // The strokes run 15 back from the tip at x 100 to x 85 and are then turned 15 degrees either
    // way. Their ends mirror each other across the line, about 3.88 from it.
    const QPointF up = relay.toArrowUP()->mapToParent(QPointF(85, 0));
    const QPointF down = relay.toArrowDOWN()->mapToParent(QPointF(85, 0));
    EXPECT_NEAR(up.y(), -down.y(), 1e-9);
    EXPECT_NEAR(std::abs(up.y()), 15 * std::sin(15 * M_PI / 180), 1e-9);
    EXPECT_EQ(relay.relayStation(), nullptr);
    EXPECT_TRUE(relay.toolTip().startsWith("RelayStation in (X:"));
    // The ends go before the station does, so it must forget them. A kept pointer would be used
    // after its target was freed when the station is destroyed.
    for (DiagramItem *part : {static_cast<DiagramItem *>(a), static_cast<DiagramItem *>(b)})
        scene.deleteItem(part);
    EXPECT_EQ(relay.from(), nullptr);
}

TEST_F(DiagramItemRelayStationTest, StatusAndTheMenuColourTheMarks)
{
    drawLIDPair();
    const struct {
        int code;
        // Expected brushes of the two circles. Codes 5 and 6 both give white, and 6 comes last so
        // that it has to clear the red left by 9.
        Qt::GlobalColor half, full;
    } cases[] = {{5, Qt::white, Qt::white}, {7, Qt::green, Qt::white}, {8, Qt::green, Qt::red},
                 {9, Qt::red, Qt::red},     {6, Qt::white, Qt::white}};
    for (const auto &c : cases) {
        item->setStatus(c.code);
        EXPECT_EQ(item->halfCircle()->brush(), QBrush(c.half)) << c.code;
        EXPECT_EQ(item->fullCircle()->brush(), QBrush(c.full)) << c.code;
    }
    const struct {
        const char *entry;
        int code;
        // Each menu entry sets the status code and the stored token count together: full is 8 with
        // 2 tokens, half is 7 with 1, empty is 5 with 0.
        unsigned int tokens;
    } entries[] = {{"Set initially full", 8, 2}, {"Set initially half", 7, 1}, {"Set initially empty", 5, 0}};
    for (const auto &e : entries) {
        prompts.answerMenuEntry(e.entry);
        // On the line, away from the box, whose own menu would answer.
        contextMenu(scene, item->mapToScene(item->line().pointAt(0.25)));
        EXPECT_EQ(item->status(), e.code) << e.entry;
        EXPECT_EQ(item->relayStation()->tokens, e.tokens) << e.entry;
    }
}

TEST_F(DiagramItemRelayStationTest, TheDialogTakesZeroToTwoTokensAndWarnsOtherwise)
{
    drawLIDPair();
    const struct {
        QString initial, current;
        // The rows build on each other: the first stores 2 and 1, and the next two are rejected in
        // both fields, so they must still show 2 and 1. Reordering the rows would change these
        // values.
        unsigned int wantInitial, wantCurrent;
        QStringList warnings;
    } cases[] = {
        {"2", "1", 2, 1, {}},
        {"3", "x", 2, 1,
         {"Type a number greater than -1 please for initial tokens and less than 3.\n",
          "Type a number please for tokens.\n"}},
        {"a", "-1", 2, 1,
         {"Type a number please for initial tokens.\n",
          "Type a number greater than -1 please for tokens and less than 3..\n"}},
        {"0", "2", 0, 2, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.initial.toStdString());
        for (int i = 0; i < c.warnings.size(); ++i)
            prompts.answerMessage(QMessageBox::Ok);
        // Warnings pile up over the rounds, so this round's begin at the old size.
        const std::size_t before = prompts.shown("warning").size();
        prompts.answerDialog([&c](QDialog &dialog) {
            // The capacity is shown as 2, which matches the accepted range: 0 to 2 pass, while 3
            // and -1 are refused with a warning for the field concerned.
            EXPECT_EQ(child<QLineEdit>(dialog, "capacityTokens")->text(), "2");
            EXPECT_EQ(child<QLineEdit>(dialog, "maxTokens")->text(), "Not appliable");
            child<QLineEdit>(dialog, "initialTokens")->setText(c.initial);
            child<QLineEdit>(dialog, "currentTokens")->setText(c.current);
            return QDialog::Accepted;
        });
        item->showDialog();
        QStringList warnings;
        for (std::size_t i = before; i < prompts.shown("warning").size(); ++i)
            warnings << prompts.shown("warning")[i].text;
        EXPECT_EQ(warnings, c.warnings);
        EXPECT_EQ(item->relayStation()->initialTokens, c.wantInitial);
        EXPECT_EQ(item->relayStation()->tokens, c.wantCurrent);
    }
    // The marks show the last valid count: 2 tokens.
    EXPECT_EQ(item->halfCircle()->brush(), QBrush(Qt::green));
    // The initial count is 0 at this point, so the full colours show that the marks follow the
    // current tokens.
    EXPECT_EQ(item->fullCircle()->brush(), QBrush(Qt::red));
}

TEST_F(DiagramItemRelayStationTest, DeletingUnwiresWithoutShiftingAndUnregistersItsParts)
{
    drawLIDPair();
    const std::size_t before = scene.diagramItems().size();
    RelayStation *relay = item->relayStation();
    auto *copy = dynamic_cast<DiagramItemRelayStation *>(item->clone(nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->relayStation(), nullptr);
    // The clone registers its five parts but not itself, which is why it is added by hand below.
    EXPECT_EQ(scene.diagramItems().size(), before + 5);
    scene.addItem(copy);
    scene.addDiagramItem(copy);
    scene.deleteItem(static_cast<DiagramItem *>(copy));
    // The copy was never bound, so deleting it must not empty the slot that it shares with the
    // original.
    EXPECT_EQ(source->nodeShell()->outputs, (std::vector<RelayStation *>{nullptr, relay}));
    scene.deleteItem(static_cast<DiagramItem *>(item));
    // Six fewer than before the clone: the original and its five parts. The copy's own entries
    // must be gone too for this to add up.
    EXPECT_EQ(scene.diagramItems().size(), before - 6);
    // The vector keeps its two entries and slot 1 becomes null, so indexes of the remaining ports
    // stay valid.
    EXPECT_EQ(source->nodeShell()->outputs, (std::vector<RelayStation *>{nullptr, nullptr}));
    EXPECT_EQ(target->nodeShell()->inputs, std::vector<RelayStation *>{nullptr});
    EXPECT_TRUE(scene.mode->graphLID()->arcs.empty());
    EXPECT_TRUE(sceneWiringIsConsistent(scene));
}

} // namespace
