// Close, New, Open, Import, Exit and closing the window ask before they
// drop a drawing that changed since it was last saved or opened.

// Before any Qt header: the test pools name a variable after a Qt keyword.
#include "support/GraphFixture.h"

#include "app/MainWindow.h"
#include "archive/GraphFile.h"
#include "items/DiagramItemComputation.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/ModelScenes.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "editor/support/ViewInspection.h"
#include "model/GraphMG.h"
#include "model/NodeMG.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"
#include "support/TestEnvironment.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

using namespace vaxlor::test;

namespace {

// Compared with the whole text of the prompt, line break included.
const QString question = "The drawing has changed since it was last saved.\nDo you want to save it?";

// Holds no window: the tests make their own, often one for each table row, while the prompts and
// the directory last for the whole test.
class UnsavedChangesTest : public ::testing::Test {
protected:
    // The tests close windows, and by default Qt ends the application when the last one goes. The
    // destructor restores that default.
    UnsavedChangesTest() { QGuiApplication::setQuitOnLastWindowClosed(false); }
    ~UnsavedChangesTest() override { QGuiApplication::setQuitOnLastWindowClosed(true); }

    /// Saves the drawing of the window under the name, answering the dialog.
    static void saveAs(MainWindowProbe &window, ScriptedPrompts &prompts, const QString &file)
    {
        // The answer has to be queued first, because the dialog runs inside trigger().
        prompts.answerFileName(file);
        window.ui.actionSave_as->trigger();
    }

    // Counts from the start of the test, over all its windows, so callers inside loops compare
    // against an earlier count.
    std::size_t questions() const { return prompts.shown("question").size(); }

    TempDir dir;
    ScriptedPrompts prompts;
};

// Applies each edit to a new window and then closes the drawing: the question must come exactly
// when the row says that the drawing changed.
TEST_F(UnsavedChangesTest, OnlyWhatASaveWouldKeepCountsAsAChange)
{
    using Edit = std::function<void(MainWindowProbe &)>;
    // Goes around the window's actions, so a change noted only by the commands would be missed.
    const Edit drawRect = [](MainWindowProbe &window) {
        addRegisteredRect(*window._scene, QRectF(10, 10, 40, 40));
    };
    // Leaves the window with a one-node project that matches its file, the starting point for the
    // rows that edit an opened project.
    const Edit reopen = [this](MainWindowProbe &window) {
        window.ui.actionMEGClassic->trigger();
        clickWithTool(*window._scene, EditingMode::Transition, QPointF(100, 100));
        const QString file = pathIn(dir, "node.vaxlor");
        saveAs(window, prompts, file);
        // Asks nothing, as the drawing was just saved. It empties the window, so what is there
        // afterwards came from the file.
        window.ui.actionClose->trigger();
        prompts.answerFileName(file);
        window.ui.actionOpen->trigger();
    };
    const struct {
        const char *edit;
        Edit apply;
        bool changed;
    } cases[] = {
        {"nothing", [](MainWindowProbe &) {}, false},
        {"a tool chosen", [](MainWindowProbe &window) { window.ui.actionToolsRectangle->trigger(); }, false},
        {"zoomed in", [](MainWindowProbe &window) { window.ui.actionViewZoomIn->trigger(); }, false},
        {"a new graph", [](MainWindowProbe &window) { window.ui.actionSDFClassic->trigger(); }, false},
        {"an item drawn", drawRect, true},
        {"a node drawn with its tool",
         [](MainWindowProbe &window) {
             // Choosing a graph does not count as a change by itself, as the row "a new graph"
             // shows, so here it is the node that makes the difference.
             window.ui.actionMEGClassic->trigger();
             clickWithTool(*window._scene, EditingMode::Transition, QPointF(100, 100));
         },
         true},
        {"an item drawn, then saved",
         [this, drawRect](MainWindowProbe &window) {
             drawRect(window);
             saveAs(window, prompts, pathIn(dir, "saved.vaxlor"));
         },
         false},
        {"a project opened", reopen, false},
        {"a project opened, an item selected",
         [reopen](MainWindowProbe &window) {
             reopen(window);
             // A selection is not part of what a save keeps. front() relies on the one node that
             // reopen leaves.
             window._scene->diagramItems().front()->graphicsItem()->setSelected(true);
         },
         false},
        {"a project opened, an item moved",
         [reopen](MainWindowProbe &window) {
             reopen(window);
             window._scene->diagramItems().front()->graphicsItem()->moveBy(30, 0);
         },
         true},
        {"a project opened, a node renamed",
         [reopen](MainWindowProbe &window) {
             reopen(window);
             // Changes the model only and no graphics item, so looking at the items alone would
             // not be enough.
             window._scene->mode->graphMG()->nodes.front()->name = "renamed";
         },
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.edit);
        MainWindowProbe window;
        // Taken before the edit, so that it also covers the close and open inside reopen.
        const std::size_t before = questions();
        c.apply(window);
        ASSERT_EQ(questions(), before) << "asked while editing";
        // Queued only when a question is due, so no unused answer is left over for the next row.
        if (c.changed)
            prompts.answerMessage(QMessageBox::Discard);
        window.ui.actionClose->trigger();
        EXPECT_EQ(questions(), before + (c.changed ? 1 : 0));
        EXPECT_TRUE(window._scene->diagramItems().empty());
        // A fresh drawing asks nothing.
        const std::size_t asked = questions();
        window.ui.actionClose->trigger();
        EXPECT_EQ(questions(), asked);
    }
}

// Runs each command twice on a changed drawing. After Cancel everything must be as before and no
// further dialog may appear; after Discard the command must have done its work.
TEST_F(UnsavedChangesTest, EveryCommandThatDropsAChangedDrawingAsksCancelKeepsItDiscardDropsIt)
{
    const QString project = pathIn(dir, "other.vaxlor");
    {
        // The other window lives only in this block. Its file holds one rectangle well away from
        // the one drawn later and no graph, so the Open row can tell the two drawings apart.
        MainWindowProbe other;
        addRegisteredRect(*other._scene, QRectF(500, 500, 20, 20));
        saveAs(other, prompts, project);
    }
    const QString ring = pathIn(dir, "ring.xml");
    {
        // Two nodes connected both ways; the Import row expects two computation items and two
        // graph nodes from this file.
        GraphFixture<GraphMG> fixture;
        NodeMG *first = fixture.add<NodeMG>("a");
        NodeMG *second = fixture.add<NodeMG>("b");
        fixture.connect(first, second, 1);
        fixture.connect(second, first, 0);
        std::string error;
        // Without a written file the Import row would fail for a reason that has nothing to do
        // with the question.
        ASSERT_TRUE(GraphFile::write(fixture.graph, ring, GraphFile::exportRoot, error)) << error;
    }
    const struct {
        const char *command;
        std::function<void(MainWindowProbe &)> run;
        /// After Discard: whether the command did what it does to a drawing.
        std::function<bool(MainWindowProbe &)> done;
        /// The file its dialog is given once the drawing may go, if it asks for one.
        QString file;
    } commands[] = {
        {"Close", [](MainWindowProbe &window) { window.ui.actionClose->trigger(); },
         [](MainWindowProbe &window) {
             // The kind was 1 before the command, so 0 shows that the graph went too, and the bare
             // title shows that the file name was dropped.
             return window._scene->diagramItems().empty() && window._scene->mode->graphKind() == 0
                    && window.windowTitle() == "Vaxlor v2";
         },
         {}},
        {"New", [](MainWindowProbe &window) { window.ui.actionKahnMEG->trigger(); },
         [](MainWindowProbe &window) {
             return window._scene->mode->graphKind() == 8 && window.windowTitle() == "Vaxlor v2";
         },
         {}},
        {"Open", [](MainWindowProbe &window) { window.ui.actionOpen->trigger(); },
         [&project](MainWindowProbe &window) {
             // A count of one means that the old rectangle went and the one from the file came.
             return window._scene->diagramItems().size() == 1 && window._scene->mode->graphKind() == 0
                    && window.windowTitle() == "Vaxlor v2: " + project;
         },
         project},
        // The graph read is drawn on an empty drawing: kept, the old items
        // would be bound to nothing that the new graph holds.
        {"Import", [](MainWindowProbe &window) { window.ui.actionImportMEGXML->trigger(); },
         [](MainWindowProbe &window) {
             const std::vector<DiagramItem *> &items = window._scene->diagramItems();
             // Searched by position and not by pointer, since the old item may no longer exist at
             // this point.
             const bool oldItemGone = std::none_of(items.begin(), items.end(), [](const DiagramItem *item) {
                 return item->sceneRect() == QRectF(10, 10, 40, 40);
             });
             return oldItemGone && registeredOf<DiagramItemComputation>(*window._scene).size() == 2
                    && window._scene->mode->graphMG()->nodes.size() == 2 && window.windowTitle() == "Vaxlor v2";
         },
         ring},
        {"Exit", [](MainWindowProbe &window) { window.ui.actionQuit->trigger(); },
         [](MainWindowProbe &window) { return window._scene == nullptr; },
         {}},
        // As the window manager closes it: the close event reaches the
        // platform window, not through a close the program asked for.
        {"closing the window",
         [](MainWindowProbe &window) {
             QCloseEvent close;
             QCoreApplication::sendEvent(window.windowHandle(), &close);
         },
         [](MainWindowProbe &window) { return !window.isVisible(); },
         {}},
    };
    for (const auto &c : commands) {
        SCOPED_TRACE(c.command);
        MainWindowProbe window;
        // windowHandle() is null until the window has a platform window, and the row that closes
        // the window sends its event there. The visibility checks need it shown as well.
        ASSERT_TRUE(showOnScreen(window));
        // Saving the empty drawing first ties the window to a file, so the title has something to
        // keep after Cancel and to lose after Discard. The rectangle drawn next is the change
        // since that save.
        saveAs(window, prompts, pathIn(dir, "mine.vaxlor"));
        DiagramItemRect *drawn = addRegisteredRect(*window._scene, QRectF(10, 10, 40, 40));
        // Moves the graph kind to 1, which differs from the 0 or 8 that Close, New and Open are
        // expected to leave.
        window._scene->mode->setGraphMG(new GraphMG);
        const DiagramScene *scene = window._scene;
        const QString title = window.windowTitle();
        const std::size_t asked = questions();
        const std::size_t fileDialogs = prompts.shown("openFileName").size();

        prompts.answerMessage(QMessageBox::Cancel);
        c.run(window);
        // Stops the test if nothing was asked, because back() below needs an entry.
        ASSERT_EQ(questions(), asked + 1);
        EXPECT_EQ(prompts.shown("question").back().title, "Unsaved changes");
        EXPECT_EQ(prompts.shown("question").back().text, question);
        EXPECT_EQ(window._scene, scene);
        EXPECT_TRUE(scene->isRegistered(drawn));
        EXPECT_EQ(scene->mode->graphKind(), 1);
        EXPECT_EQ(window.windowTitle(), title);
        EXPECT_TRUE(window.isVisible());
        // Nothing more is asked once the user cancelled.
        EXPECT_EQ(prompts.shown("openFileName").size(), fileDialogs);

        // Second round, on the same window and the same unsaved change: Cancel must not have
        // marked the drawing as saved.
        prompts.answerMessage(QMessageBox::Discard);
        // Only Open and Import carry a file. Its name is queued up front because both prompts
        // appear while the command runs.
        if (!c.file.isEmpty())
            prompts.answerFileName(c.file);
        c.run(window);
        EXPECT_EQ(questions(), asked + 2);
        // scene and drawn may point to deleted objects by now, so the result is read through the
        // window only.
        EXPECT_TRUE(c.done(window));
    }
}

TEST_F(UnsavedChangesTest, SaveWritesTheDrawingFirstAndAFailedSaveKeepsIt)
{
    MainWindowProbe window;
    DiagramItemRect *drawn = addRegisteredRect(*window._scene, QRectF(10, 10, 40, 40));
    const DiagramScene *scene = window._scene;

    // The save dialog cancelled, then a file that cannot be written (a
    // directory in the way): the drawing stays.
    std::filesystem::create_directory(dir.file("taken.vaxlor"));
    // The null string stands for a cancelled dialog, the second name for the directory created
    // above.
    const QString names[] = {QString(), pathIn(dir, "taken.vaxlor")};
    // Each failed save leaves the drawing changed, so the next round, and the close after the
    // loop, ask again.
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        prompts.answerMessage(QMessageBox::Save);
        prompts.answerFileName(name);
        window.ui.actionClose->trigger();
        EXPECT_EQ(window._scene, scene);
        EXPECT_TRUE(scene->isRegistered(drawn));
    }
    // Two saves failed but there is one warning: the failed write is reported, the cancelled
    // dialog is not.
    EXPECT_EQ(prompts.shown("warning").size(), 1u);

    const QString file = pathIn(dir, "kept.vaxlor");
    prompts.answerMessage(QMessageBox::Save);
    prompts.answerFileName(file);
    window.ui.actionClose->trigger();
    EXPECT_TRUE(window._scene->diagramItems().empty());
    EXPECT_EQ(window.windowTitle(), "Vaxlor v2");
    // Reading the file back shows that the rectangle was written before the drawing was dropped.
    prompts.answerFileName(file);
    window.ui.actionOpen->trigger();
    ASSERT_EQ(window._scene->diagramItems().size(), 1u);
    EXPECT_EQ(window._scene->diagramItems()[0]->sceneRect(), QRectF(10, 10, 40, 40));
    // Two failed rounds and the successful close make three; opening onto the empty drawing added
    // none.
    EXPECT_EQ(questions(), 3u);
}

} // namespace
