/*
 * Drives the New and Close commands through a real main window and checks what becomes of the
 * drawing. New puts an empty scene in the window whose mode object holds just the graph of the
 * chosen kind, while Close leaves a scene without a graph. A changed drawing is dropped only after
 * a question, whose answer has to be scripted before the command is triggered. Tests read the
 * scene from the window again after each command, because the earlier one may be gone.
 */
#include "app/MainWindow.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/ModelScenes.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "items/DiagramItemComputation.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NodeSDF.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"
#include "support/TestEnvironment.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace vaxlor::test;

namespace {

class GraphKindCommandsTest : public ::testing::Test {
protected:
    // An item has to be entered twice: addItem() puts it into the Qt scene, which then owns it,
    // and addDiagramItem() into the diagram's own list. The tests check both lists, since one
    // could be emptied without the other.
    DiagramItemRect *addRect(const QRectF &rect)
    {
        auto *item = new DiagramItemRect(rect);
        window._scene->addItem(item);
        window._scene->addDiagramItem(item);
        return item;
    }

    /// How many of its eight graphs the mode object holds.
    int heldGraphs() const
    {
        const DiagramSceneMyMode &mode = *window._scene->mode;
        // Untyped pointers let the eight unrelated graph types share one array. Only their being
        // null or not matters here.
        const void *graphs[] = {mode.graphMG(),          mode.graphMGCapacity(),         mode.graphSDF(),
                                mode.graphSDFCapacity(), mode.graphUniformSDF(),         mode.graphUniformSDFCapacity(),
                                mode.graphLID(),         mode.graphKMEG()};
        int held = 0;
        for (const void *graph : graphs)
            held += graph ? 1 : 0;
        return held;
    }

    ScriptedPrompts prompts;
    MainWindowProbe window;
};

TEST_F(GraphKindCommandsTest, NewGivesAnEmptyDrawingWithAnEmptyGraphOfTheKind)
{
    // A row names its action through a pointer to member, so the table does not depend on a
    // particular window. The function returns an untyped pointer so that one signature fits all
    // eight graph types.
    struct Case {
        QAction *Ui_MainWindow::*action;
        int kind;
        const char *log;
        std::function<const void *(const DiagramSceneMyMode &)> graph;
    };
    // The last row repeats the one before it, so New also runs over a drawing that already has the
    // kind it creates.
    const Case cases[] = {
        {&Ui_MainWindow::actionMEGClassic, 1, "onMenuFileNewMEGClassic()\n", [](const DiagramSceneMyMode &mode) -> const void * { return mode.graphMG(); }},
        {&Ui_MainWindow::actionMEGCapacity, 2, "onMenuFileNewMEGCapacity()\n", [](const DiagramSceneMyMode &mode) -> const void * { return mode.graphMGCapacity(); }},
        {&Ui_MainWindow::actionSDFClassic, 3, "onMenuFileNewSDFClassic()\n", [](const DiagramSceneMyMode &mode) -> const void * { return mode.graphSDF(); }},
        {&Ui_MainWindow::actionSDFClassicCapacity, 4, "onMenuFileNewSDFClassicCapacity()\n", [](const DiagramSceneMyMode &mode) -> const void * { return mode.graphSDFCapacity(); }},
        {&Ui_MainWindow::actionSDFUniform, 5, "onMenuFileNewSDFUniform()\n", [](const DiagramSceneMyMode &mode) -> const void * { return mode.graphUniformSDF(); }},
        {&Ui_MainWindow::actionSDFUniformCapacity, 6, "onMenuFileNewSDFUniformCapacity()\n",
         [](const DiagramSceneMyMode &mode) -> const void * { return mode.graphUniformSDFCapacity(); }},
        {&Ui_MainWindow::actionLIDClassic, 7, "onMenuFileLIDClassic()\n", [](const DiagramSceneMyMode &mode) -> const void * { return mode.graphLID(); }},
        {&Ui_MainWindow::actionKahnMEG, 8, "onMenuFileNewKahnMEG()\n", [](const DiagramSceneMyMode &mode) -> const void * { return mode.graphKMEG(); }},
        {&Ui_MainWindow::actionKahnMEG, 8, "onMenuFileNewKahnMEG()\n", [](const DiagramSceneMyMode &mode) -> const void * { return mode.graphKMEG(); }},
    };
    // Makes the drawing a changed one, so that the first command has something to ask about.
    addRect(QRectF(0, 0, 10, 10));
    // Only the first New drops a changed drawing; each one leaves a new drawing.
    prompts.answerMessage(QMessageBox::Discard);
    for (const Case &c : cases) {
        // Drops earlier lines, so the comparison below sees this command alone.
        window.takeLog();
        (window.ui.*c.action)->trigger();
        EXPECT_EQ(window.takeLog(), QString::fromLatin1(c.log));
        EXPECT_EQ(window._scene->mode->graphKind(), c.kind);
        // Together with the next check this shows that the one graph held is the graph of the
        // requested kind and that the previous kind's graph was let go.
        EXPECT_EQ(heldGraphs(), 1) << c.log;
        EXPECT_NE(c.graph(*window._scene->mode), nullptr) << c.log;
        EXPECT_TRUE(window._scene->diagramItems().empty()) << c.log;
        EXPECT_TRUE(window._scene->items().isEmpty()) << c.log;
    }
    EXPECT_EQ(window._scene->mode->graphKMEG()->nodes.size(), 0u);
    // Nine commands ran and one prompt appeared: an empty drawing fresh from New does not count as
    // changed.
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().front().kind, "question");
}

// Draws a ring of two transitions and two places, then replaces it by New, once unsaved and once
// saved. Either way nothing of the ring may remain, and new items must attach to the new graph.
TEST_F(GraphKindCommandsTest, NewLeavesNoItemBoundToAGraphItReplaced)
{
    TempDir dir;
    const struct {
        const char *drawing;
        bool saved;
    } cases[] = {{"a changed ring, Discard answered", false}, {"a saved ring, nothing asked", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.drawing);
        // Each case gets a window of its own so that it starts from an unsaved, untouched state.
        // The scripted prompts serve this window too.
        MainWindowProbe ringWindow;
        ringWindow.ui.actionMEGClassic->trigger();
        DiagramScene &ring = *ringWindow._scene;
        auto *a = dynamic_cast<DiagramItemComputation *>(clickWithTool(ring, EditingMode::Transition, {0, 0}));
        auto *b = dynamic_cast<DiagramItemComputation *>(clickWithTool(ring, EditingMode::Transition, {200, 200}));
        ASSERT_TRUE(a && b);
        ASSERT_NE(drawLinkWithTool(ring, EditingMode::Place, *a->outputs().at(0), *b->inputs().at(0)), nullptr);
        ASSERT_NE(drawLinkWithTool(ring, EditingMode::Place, *b->outputs().at(0), *a->inputs().at(0)), nullptr);
        ASSERT_EQ(ring.mode->graphMG()->arcs.size(), 2u);
        if (c.saved) {
            prompts.answerFileName(pathIn(dir, "ring.vaxlor"));
            ringWindow.ui.actionSave_as->trigger();
        } else {
            prompts.answerMessage(QMessageBox::Discard);
        }
        // Taken after the save and just before New, so the difference below counts only what New
        // asks: one question for the changed ring, none for the saved one.
        const std::size_t asked = prompts.shown("question").size();

        ringWindow.ui.actionSDFClassic->trigger();
        EXPECT_EQ(prompts.shown("question").size(), asked + (c.saved ? 0 : 1));
        // Read from the window again, because New has put another scene there. The reference to
        // the ring must not be used from here on.
        DiagramScene &fresh = *ringWindow._scene;
        EXPECT_TRUE(fresh.diagramItems().empty());
        EXPECT_TRUE(fresh.items().isEmpty());
        EXPECT_EQ(fresh.mode->graphKind(), GraphKind::SDF);
        EXPECT_EQ(fresh.mode->graphMG(), nullptr);
        ASSERT_NE(fresh.mode->graphSDF(), nullptr);
        EXPECT_TRUE(fresh.mode->graphSDF()->nodes.empty());
        EXPECT_EQ(ringWindow.windowTitle(), "Vaxlor v2");
        // What is drawn next is what the new graph holds.
        auto *node = dynamic_cast<DiagramItemComputation *>(clickWithTool(fresh, EditingMode::Transition, {50, 50}));
        ASSERT_NE(node, nullptr);
        // Compares addresses: the graph holds exactly one node, and it is the one the drawn item
        // shows.
        EXPECT_EQ(graphNodes(fresh, GraphKind::SDF), std::vector<const NodeExecutable *>{node->nodeSDF()});
        EXPECT_EQ(registeredOf<DiagramItemComputation>(fresh).size(), 1u);
    }
}

// Mixes top-level items, a child item and a link that refers to both, so that clearing the scene
// has to cope with items that depend on each other.
TEST_F(GraphKindCommandsTest, CloseDisposesOfAMixedDrawingAndStartsAFreshScene)
{
    window.ui.actionSDFClassic->trigger();
    DiagramItemRect *first = addRect(QRectF(0, 0, 10, 10));
    DiagramItemRect *second = addRect(QRectF(100, 0, 10, 10));
    // As a child of "first" the port joins that item's Qt scene by itself, so it is only entered
    // in the diagram's own list.
    auto *port = new DiagramItemRect(QRectF(0, 10, 4, 4), first);
    window._scene->addDiagramItem(port);
    auto *link = new DiagramLink(port, second, window._scene);
    window._scene->addItem(link);
    window._scene->addDiagramItem(link);
    // A QPointer becomes null when its object is deleted. The checks after Close can thus tell
    // that the old widgets were destroyed and not just hidden or replaced.
    const QPointer<QWidget> oldCoordinates = window._scene->coordinateWidget();
    const QPointer<QLabel> oldLabel = window._statusLabel;
    window.takeLog();

    prompts.answerMessage(QMessageBox::Discard);
    window.ui.actionClose->trigger();
    EXPECT_EQ(window.takeLog(), "onMenuFileClose()\n");
    ASSERT_NE(window._scene, nullptr);
    EXPECT_TRUE(window._scene->diagramItems().empty());
    EXPECT_TRUE(window._scene->items().isEmpty());
    EXPECT_EQ(window._scene->mode->graphKind(), 0);
    // Unlike New, Close leaves the mode object without any graph.
    EXPECT_EQ(heldGraphs(), 0);
    EXPECT_NE(window._scene->itemTracker(), nullptr);
    EXPECT_TRUE(oldCoordinates.isNull());
    EXPECT_TRUE(oldLabel.isNull());
    EXPECT_NE(window._scene->coordinateWidget(), nullptr);
    EXPECT_NE(window._statusLabel, nullptr);
    ASSERT_EQ(prompts.shown().size(), 1u);
    EXPECT_EQ(prompts.shown().front().kind, "question");
}

} // namespace
