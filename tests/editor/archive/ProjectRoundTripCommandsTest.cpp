// Before any Qt header: the test pools name a variable after a Qt keyword.
#include "support/GraphFixture.h"

#include "archive/GraphFile.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "items/DiagramItemRoutingNode.h"
#include "items/DiagramItemSelect.h"
#include "items/DiagramItemTransportation.h"
#include "items/ItemBinding.h"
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
#include "scene/ClassName.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/ModelScenes.h"
#include "editor/support/PictureFixtures.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "support/RoutingRing.h"
#include "support/TestEnvironment.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextEdit>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

using namespace vaxlor::test;

namespace {

/// A ring of three nodes of the graph's kind, one token on its first arc
/// (places with capacity hold three); KMEG routes through a select and a
/// merge.
template <typename G>
void writeRing(const QString &file)
{
    std::string error;
    if constexpr (std::is_same_v<G, GraphKMEG>) {
        RoutingRing ring;
        ASSERT_TRUE(GraphFile::write(ring.f.graph, file, GraphFile::exportRoot, error)) << error;
    } else {
        using Node = std::conditional_t<std::is_same_v<G, GraphLID>, ShellNode, typename GraphTraits<G>::Node>;
        GraphFixture<G> ring;
        std::vector<Node *> nodes;
        for (const char *name : {"a", "b", "c"})
            nodes.push_back(ring.template add<Node>(name));
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            auto *arc = ring.connect(nodes[i], nodes[(i + 1) % nodes.size()], i == 0 ? 1 : 0);
            if constexpr (std::is_same_v<typename GraphTraits<G>::Arc, PlaceCapacity>)
                arc->setCapacity(3);
        }
        ASSERT_TRUE(GraphFile::write(ring.graph, file, GraphFile::exportRoot, error)) << error;
    }
}

/// What the canvas shows: class and scene rectangle of every top-level
/// item, sorted.
std::vector<std::string> shownItems(const DiagramScene &scene)
{
    std::vector<std::string> shown;
    for (const QGraphicsItem *item : scene.items()) {
        if (item->parentItem())
            continue;
        const QRectF r = item->sceneBoundingRect();
        shown.push_back(ClassName::of(typeid(*item)).toStdString() + " " + QString::number(r.x(), 'f', 2).toStdString()
                        + "," + QString::number(r.y(), 'f', 2).toStdString() + " "
                        + QString::number(r.width(), 'f', 2).toStdString() + "x"
                        + QString::number(r.height(), 'f', 2).toStdString());
    }
    std::sort(shown.begin(), shown.end());
    return shown;
}

/// Whether every node and arc of the scene's graph is one that a registered
/// item stands for: no analysis runs on what the drawing does not show.
::testing::AssertionResult graphIsDrawn(const DiagramScene &scene)
{
    const int kind = scene.mode->graphKind();
    std::vector<const void *> drawn;
    for (const DiagramItem *item : scene.diagramItems()) {
        drawn.push_back(ItemBinding::steppedNode(*item, kind));
        drawn.push_back(ItemBinding::arc(*item, kind));
    }
    auto isDrawn = [&drawn](const void *object) {
        return std::find(drawn.begin(), drawn.end(), object) != drawn.end();
    };
    std::size_t undrawn = 0;
    visitGraph(kind, [&](auto tag) {
        const auto &graph = *scene.mode->graphOf<typename decltype(tag)::Graph>();
        for (const NodeExecutable *node : graph.nodes)
            undrawn += isDrawn(node) ? 0 : 1;
        for (const auto *arc : graph.arcs)
            undrawn += isDrawn(arc) ? 0 : 1;
    });
    if (undrawn == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << undrawn << " nodes or arcs of the graph have no item";
}

/// The main window with its prompts answered from a script, in a working
/// directory of its own, and the file commands as a user runs them.
class Commands {
public:
    Commands()
        : _cwd(dir.path())
    {
        QGuiApplication::clipboard()->clear();
    }

    QString saveAs(const char *name)
    {
        const QString file = pathIn(dir, name);
        prompts.answerFileName(file);
        window.ui.actionSave_as->trigger();
        return file;
    }

    void open(const QString &file)
    {
        prompts.answerFileName(file);
        window.ui.actionOpen->trigger();
    }

    /// The texts of the boxes that said a file could not be written or read.
    std::string refusals() const
    {
        std::string texts;
        for (const ScriptedPrompts::Shown &box : prompts.shown("warning"))
            if (box.title == "Issue when saving" || box.title == "Issue when opening")
                texts += box.text.toStdString() + "\n";
        return texts;
    }

    /// Saves and opens the drawing twice more: the two files must be equal,
    /// and the drawing must show what it showed. The text of the first.
    std::string expectSavedTheSameTwice()
    {
        const std::vector<std::string> shown = shownItems(scene());
        const QString second = saveAs("second.vaxlor");
        open(second);
        const QString third = saveAs("third.vaxlor");
        open(third);
        EXPECT_EQ(refusals(), "");
        EXPECT_EQ(shownItems(scene()), shown);
        const std::string text = readFile(second.toStdString());
        EXPECT_EQ(text, readFile(third.toStdString()));
        return text;
    }

    DiagramScene &scene() { return *window._scene; }

    TempDir dir;
    ScriptedPrompts prompts;
    MainWindowProbe window;

private:
    // The commands write their scratch files into the working directory.
    ScopedWorkingDirectory _cwd;
    StreamCapture _out{std::cout};
    StreamCapture _err{std::cerr};
};

/// A round trip's drawing: the ring of the kind imported, and a rectangle
/// drawn with its tool and joined to the first node by an arrow link.
class Session : public Commands {
public:
    explicit Session(int kind)
        : kind(kind)
    {
        visitGraph(kind, [this](auto tag) { writeRing<typename decltype(tag)::Graph>(ringFile()); });
        importRing();
        scene().mode->setMode(EditingMode::Rectangle);
        Pointer mouse(scene());
        mouse.press(QPointF(0, 300));
        mouse.move(QPointF(40, 330));
        mouse.release(QPointF(40, 330));
        shape = scene().diagramItems().back();
        link = drawLinkWithTool(scene(), EditingMode::LinkArrow, *shape, *nodeItems().front());
        scene().mode->setMode(EditingMode::Selection);
    }

    void importRing()
    {
        QAction *imports[] = {window.ui.actionImportMEGXML,        window.ui.actionImportMEGCapacityXML,
                              window.ui.actionImportSDFXML,        window.ui.actionImportSDFCapacityXML,
                              window.ui.actionImportUniformSDFXML, window.ui.actionImportUniformSDFCapacityXML,
                              window.ui.actionImportLIDXML,        window.ui.actionImportKMEGXML};
        // Every import but the first drops a drawing that no one saved.
        if (!scene().diagramItems().empty())
            prompts.answerMessage(QMessageBox::Discard);
        prompts.answerFileName(ringFile());
        imports[kind - GraphKind::MG]->trigger();
    }

    /// The node items of the last import, in graph order.
    std::vector<DiagramItem *> nodeItems() const
    {
        std::vector<DiagramItem *> nodes;
        for (DiagramItem *item : window._scene->diagramItems())
            if (ItemBinding::node(*item, kind))
                nodes.push_back(item);
        return nodes;
    }

    DiagramItem *place() const
    {
        for (DiagramItem *item : window._scene->diagramItems())
            if (ItemBinding::arc(*item, kind))
                return item;
        return nullptr;
    }

    /// The second node: a select in KMEG.
    DiagramItem *node() const { return nodeItems().at(1); }

    /// Selects the item, then runs the commands. Copy and Cut put a picture
    /// of the scene on the clipboard: the scene is kept small for it, and the
    /// clipboard is emptied, so that Paste takes the copy history.
    void onSelected(DiagramItem *item, const std::vector<QAction *> &commands)
    {
        ASSERT_NE(item, nullptr);
        scene().clearSelection();
        item->graphicsItem()->setSelected(true);
        for (QAction *command : commands) {
            scene().setSceneRect(scene().itemsBoundingRect());
            command->trigger();
            QGuiApplication::clipboard()->clear();
        }
    }

    void equalize()
    {
        (kind == GraphKind::LID ? window.ui.actionOptimizationsLIDEqualization
                                : window.ui.actionOptimizationsMEGEqualization)
            ->trigger();
    }

    QString ringFile() const { return pathIn(dir, "ring.xml"); }

    const int kind;
    DiagramItem *shape = nullptr;
    DiagramItem *link = nullptr;
};

/// One thing a user does to the drawing before saving it.
struct Edit {
    std::string name;
    std::function<void(Session &)> run;
    /// The first save holds nothing that the drawing does not show, so the
    /// project comes back exactly as it was saved.
    bool firstSaveComesBack;
    /// Only for the kinds that have an equalization command.
    bool equalizes = false;
};

std::vector<Edit> edits()
{
    using Target = std::function<DiagramItem *(Session &)>;
    const std::pair<const char *, Target> targets[] = {
        {"link", [](Session &s) { return s.link; }},
        {"place", [](Session &s) { return s.place(); }},
        {"node", [](Session &s) { return s.node(); }},
        {"linked shape", [](Session &s) { return s.shape; }},
    };
    const std::pair<const char *, std::vector<QAction *Ui_MainWindow::*>> commands[] = {
        {"delete", {&Ui_MainWindow::actionEditDelete}},
        {"cut", {&Ui_MainWindow::actionEditCut}},
        {"cut and paste", {&Ui_MainWindow::actionEditCut, &Ui_MainWindow::actionEditPaste}},
        {"copy and paste", {&Ui_MainWindow::actionEditCopy, &Ui_MainWindow::actionEditPaste}},
    };
    std::vector<Edit> all;
    for (const auto &[targetName, target] : targets)
        for (const auto &[commandName, actions] : commands) {
            // A cut item comes back with Paste, a copied one is duplicated:
            // neither leaves anything undrawn.
            const bool pasted = actions.size() > 1;
            all.push_back({std::string(commandName) + " " + targetName,
                           [target = target, actions = actions](Session &s) {
                               std::vector<QAction *> run;
                               for (QAction *Ui_MainWindow::*action : actions)
                                   run.push_back(s.window.ui.*action);
                               s.onSelected(target(s), run);
                           },
                           pasted});
        }
    all.push_back({"check graph", [](Session &s) { s.window.ui.actionSimulationCheckGraph->trigger(); }, true});
    all.push_back({"import again", [](Session &s) { s.importRing(); }, true});
    all.push_back({"check graph and import again",
                   [](Session &s) {
                       s.window.ui.actionSimulationCheckGraph->trigger();
                       s.importRing();
                   },
                   true});
    all.push_back({"equalize", [](Session &s) { s.equalize(); }, true, true});
    all.push_back({"equalize and import again",
                   [](Session &s) {
                       s.equalize();
                       s.importRing();
                   },
                   true, true});
    return all;
}

bool hasEqualization(int kind)
{
    return kind == GraphKind::MG || kind == GraphKind::MGCapacity || kind == GraphKind::LID;
}

class ProjectRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(ProjectRoundTrip, EveryEditSavesAProjectThatOpensAsShownAndSavesAgainTheSame)
{
    for (const Edit &edit : edits()) {
        if (edit.equalizes && !hasEqualization(GetParam()))
            continue;
        SCOPED_TRACE(edit.name);
        Session session(GetParam());
        ASSERT_NE(session.link, nullptr);
        edit.run(session);
        const std::vector<std::string> shown = shownItems(session.scene());

        const QString first = session.saveAs("first.vaxlor");
        session.open(first);
        EXPECT_EQ(session.refusals(), "");
        EXPECT_EQ(shownItems(session.scene()), shown);
        EXPECT_TRUE(graphIsDrawn(session.scene()));
        EXPECT_TRUE(sceneWiringIsConsistent(session.scene()));

        const std::string second = session.expectSavedTheSameTwice();
        if (edit.firstSaveComesBack) {
            EXPECT_EQ(readFile(first.toStdString()), second);
        }

        // What a user does next with the drawing: run it, save it, close it.
        session.window.ui.actionSimulationRun->trigger();
        session.saveAs("run.vaxlor");
        session.window.ui.actionClose->trigger();
        EXPECT_TRUE(session.scene().diagramItems().empty());
    }
}

std::string kindName(const ::testing::TestParamInfo<int> &info)
{
    std::string name;
    visitGraph(info.param, [&name](auto tag) { name = GraphTraits<typename decltype(tag)::Graph>::name; });
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryKind, ProjectRoundTrip, ::testing::ValuesIn(modelGraphKinds()), kindName);

/// A node or arc count of the graph.
struct Counts {
    int nodes;
    int arcs;
    bool operator==(const Counts &other) const { return nodes == other.nodes && arcs == other.arcs; }
};

std::ostream &operator<<(std::ostream &out, const Counts &counts)
{
    return out << counts.nodes << " nodes, " << counts.arcs << " arcs";
}

/// What Simulation > Check Graph reports: the figures that the commands on
/// the graph work with.
Counts checkGraphCounts(Session &s)
{
    s.window.ui.actionSimulationCheckGraph->trigger();
    const QString report = s.window.uiCheckGraphDialog.textEdit->toPlainText();
    const auto count = [&report](const char *labels) {
        const QRegularExpressionMatch match =
            QRegularExpression(QStringLiteral("# (%1)\\s*:\\s*(\\d+)").arg(QLatin1String(labels))).match(report);
        return match.hasMatch() ? match.captured(2).toInt() : -1;
    };
    return {count("Nodes|Shell-Wrappers"), count("Arcs|Relay-Stations")};
}

bool onCanvas(const DiagramScene &scene, const DiagramItem *item)
{
    return item && item->graphicsItem() && item->graphicsItem()->scene() == &scene;
}

/// The nodes and arcs that the canvas draws: those of the node items on it,
/// and those of the arc items on it whose two end nodes are on it too.
struct DrawnModel {
    explicit DrawnModel(const DiagramScene &scene)
    {
        const int kind = scene.mode->graphKind();
        for (const DiagramItem *item : scene.diagramItems()) {
            if (!onCanvas(scene, item))
                continue;
            if (const NodeExecutable *node = ItemBinding::steppedNode(*item, kind))
                nodes.push_back(node);
            const auto *link = dynamic_cast<const DiagramLink *>(item);
            const void *arc = ItemBinding::arc(*item, kind);
            if (arc && link && onCanvas(scene, link->from()) && onCanvas(scene, link->to()))
                arcs.push_back(arc);
        }
        std::sort(nodes.begin(), nodes.end());
        std::sort(arcs.begin(), arcs.end());
    }

    Counts counts() const { return {static_cast<int>(nodes.size()), static_cast<int>(arcs.size())}; }

    std::vector<const NodeExecutable *> nodes;
    std::vector<const void *> arcs;
};

/// Whether the scene's graph holds exactly what the canvas draws, each once.
::testing::AssertionResult modelledAsDrawn(const DiagramScene &scene)
{
    const DrawnModel drawn(scene);
    std::vector<const NodeExecutable *> nodes;
    std::vector<const void *> arcs;
    visitGraph(scene.mode->graphKind(), [&](auto tag) {
        const auto &graph = *scene.mode->graphOf<typename decltype(tag)::Graph>();
        nodes.assign(graph.nodes.begin(), graph.nodes.end());
        arcs.assign(graph.arcs.begin(), graph.arcs.end());
    });
    std::sort(nodes.begin(), nodes.end());
    std::sort(arcs.begin(), arcs.end());
    if (nodes != drawn.nodes || arcs != drawn.arcs)
        return ::testing::AssertionFailure() << "the graph holds " << Counts{int(nodes.size()), int(arcs.size())}
                                             << " where the canvas draws " << drawn.counts();
    return sceneWiringIsConsistent(scene);
}

/// The part of a place or relay station that a click on its middle picks:
/// the token mark, the station's box.
DiagramItem *markOf(DiagramItem *arc)
{
    if (auto *place = dynamic_cast<DiagramItemPlace *>(arc))
        return place->circle();
    if (auto *station = dynamic_cast<DiagramItemRelayStation *>(arc))
        return station->rectangle();
    return nullptr;
}

using Step = std::function<void(Session &)>;
using Command = QAction *Ui_MainWindow::*;

Step onNode(Command command)
{
    return [command](Session &s) { s.onSelected(s.node(), {s.window.ui.*command}); };
}

Step onPlaceLine(Command command)
{
    return [command](Session &s) { s.onSelected(s.place(), {s.window.ui.*command}); };
}

Step onPlaceMark(Command command)
{
    return [command](Session &s) { s.onSelected(markOf(s.place()), {s.window.ui.*command}); };
}

Step onAll(Command command)
{
    return [command](Session &s) {
        s.scene().clearSelection();
        s.window.ui.actionEditSelectAll->trigger();
        s.scene().setSceneRect(s.scene().itemsBoundingRect());
        (s.window.ui.*command)->trigger();
        QGuiApplication::clipboard()->clear();
    };
}

Step run(Command command)
{
    return [command](Session &s) { (s.window.ui.*command)->trigger(); };
}

/// A middle click on the node deletes it for good.
Step middleClickNode()
{
    return [](Session &s) {
        s.scene().mode->setMode(EditingMode::Selection);
        QGraphicsItem *node = s.node()->graphicsItem();
        // In front of the arcs, whose marks may cover it, as the Objects
        // menu would bring it; then a point of the box that no part covers.
        node->setZValue(1000);
        const QRectF box = node->sceneBoundingRect();
        std::optional<QPointF> free;
        for (qreal x = box.left() + 1; x < box.right() && !free; x += 2)
            for (qreal y = box.top() + 1; y < box.bottom() && !free; y += 2)
                if (s.scene().itemAt(QPointF(x, y), QTransform()) == node)
                    free = QPointF(x, y);
        ASSERT_TRUE(free.has_value());
        const std::size_t before = s.nodeItems().size();
        Pointer(s.scene()).click(*free, Qt::MiddleButton);
        EXPECT_EQ(s.nodeItems().size(), before - 1);
    };
}

/// Cuts an arc, then draws another between the same two ports.
Step cutAnArcAndDrawAnotherInItsPlace()
{
    return [](Session &s) {
        const auto *arc = dynamic_cast<const DiagramLink *>(s.place());
        ASSERT_NE(arc, nullptr);
        DiagramItem *from = arc->from();
        DiagramItem *to = arc->to();
        s.onSelected(s.place(), {s.window.ui.actionEditCut});
        const int tool = s.kind == GraphKind::LID ? EditingMode::RelayStation : EditingMode::Place;
        EXPECT_NE(drawLinkWithTool(s.scene(), tool, *from, *to), nullptr);
        s.scene().mode->setMode(EditingMode::Selection);
    };
}

Step clearTheHistory()
{
    return [](Session &s) { s.window.uiTreeHistoryDialog.clearAllButton->click(); };
}

/// A sequence of edits and what the graph keeps of the imported ring.
struct EditSequence {
    std::string name;
    std::vector<Step> steps;
    std::function<Counts(Counts ring)> kept;
    /// The warning that refused a step, if one must.
    std::string refusal = {};
};

const std::string pasteRefusal = "Nodes, places and relay stations cannot be copied: a copy would stand for nothing "
                                 "in the graph. Nothing is pasted. Cut or Delete items to paste them back, and draw "
                                 "new nodes and arcs with their tools.";

std::vector<EditSequence> editSequences()
{
    using U = Ui_MainWindow;
    // Every arc of the ring but one ends at its second node (a select in
    // KMEG): without it, the other two nodes keep the arc between them.
    const auto withoutNode = [](Counts) { return Counts{2, 1}; };
    const auto withoutPlace = [](Counts ring) { return Counts{ring.nodes, ring.arcs - 1}; };
    const auto whole = [](Counts ring) { return ring; };
    const auto nothing = [](Counts) { return Counts{0, 0}; };
    return {
        {"delete a node", {onNode(&U::actionEditDelete)}, withoutNode},
        {"cut a node", {onNode(&U::actionEditCut)}, withoutNode},
        {"delete an arc by its line", {onPlaceLine(&U::actionEditDelete)}, withoutPlace},
        {"cut an arc by its line", {onPlaceLine(&U::actionEditCut)}, withoutPlace},
        {"delete an arc by its mark", {onPlaceMark(&U::actionEditDelete)}, withoutPlace},
        {"cut an arc by its mark", {onPlaceMark(&U::actionEditCut)}, withoutPlace},
        {"cut a node, paste", {onNode(&U::actionEditCut), run(&U::actionEditPaste)}, whole},
        {"cut an arc by its mark, paste", {onPlaceMark(&U::actionEditCut), run(&U::actionEditPaste)}, whole},
        {"delete a node, then an arc, undo",
         {onNode(&U::actionEditDelete), onPlaceLine(&U::actionEditDelete), run(&U::actionEditUndo)},
         withoutNode},
        {"delete a node, then an arc, undo, redo",
         {onNode(&U::actionEditDelete), onPlaceLine(&U::actionEditDelete), run(&U::actionEditUndo),
          run(&U::actionEditRedo)},
         whole},
        {"delete an arc, then a node, undo",
         {onPlaceLine(&U::actionEditDelete), onNode(&U::actionEditDelete), run(&U::actionEditUndo)},
         withoutPlace},
        {"copy a node, paste", {onNode(&U::actionEditCopy), run(&U::actionEditPaste)}, whole, pasteRefusal},
        // The arc drawn in its place holds the ports: the cut one comes back
        // as a drawing that stands for no arc, and says why.
        {"cut an arc, draw another in its place, paste",
         {cutAnArcAndDrawAnotherInItsPlace(), run(&U::actionEditPaste)},
         whole,
         "Port already joined."},
        {"select all, delete", {onAll(&U::actionEditDelete)}, nothing},
        {"select all, cut, paste", {onAll(&U::actionEditCut), run(&U::actionEditPaste)}, whole},
        {"cut a node, clear the history", {onNode(&U::actionEditCut), clearTheHistory()}, withoutNode},
        {"select all, delete, clear the history", {onAll(&U::actionEditDelete), clearTheHistory()}, nothing},
        {"delete a node with the middle button", {middleClickNode()}, withoutNode},
    };
}

class EditedGraph : public ::testing::TestWithParam<int> {};

TEST_P(EditedGraph, HoldsWhatTheCanvasDrawsAfterEveryEditAndAfterSaveAndOpen)
{
    for (const EditSequence &sequence : editSequences()) {
        SCOPED_TRACE(sequence.name);
        Session session(GetParam());
        // Checked first, so that the capacity kinds hold back arcs that the
        // edits must take along.
        const Counts ring = checkGraphCounts(session);
        ASSERT_EQ(DrawnModel(session.scene()).counts(), ring);
        for (const Step &step : sequence.steps)
            step(session);
        const Counts kept = sequence.kept(ring);
        EXPECT_EQ(DrawnModel(session.scene()).counts(), kept);
        EXPECT_EQ(checkGraphCounts(session), kept);
        EXPECT_TRUE(modelledAsDrawn(session.scene()));
        std::string refusals;
        for (const ScriptedPrompts::Shown &box : session.prompts.shown("warning"))
            if (box.title == "Paste" || box.title == "DiagramItemPlace" || box.title == "DiagramItemRelayStation")
                refusals += box.text.toStdString();
        EXPECT_EQ(refusals, sequence.refusal);
        session.window.ui.actionSimulationRun->trigger();

        session.open(session.saveAs("edited.vaxlor"));
        EXPECT_EQ(session.refusals(), "");
        EXPECT_EQ(DrawnModel(session.scene()).counts(), kept);
        EXPECT_TRUE(modelledAsDrawn(session.scene()));
        // The opened items leave and rejoin as the drawn ones did, before
        // a check rebuilds the back arcs that the file brought along.
        onAll(&Ui_MainWindow::actionEditCut)(session);
        run(&Ui_MainWindow::actionEditPaste)(session);
        EXPECT_EQ(DrawnModel(session.scene()).counts(), kept);
        EXPECT_EQ(checkGraphCounts(session), kept);
        EXPECT_TRUE(modelledAsDrawn(session.scene()));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, EditedGraph, ::testing::ValuesIn(modelGraphKinds()), kindName);

/// How many top-level items of the class the canvas shows.
long shownOf(const DiagramScene &scene, const std::string &className)
{
    const std::vector<std::string> shown = shownItems(scene);
    return std::count_if(shown.begin(), shown.end(),
                         [&className](const std::string &item) { return item.rfind(className + " ", 0) == 0; });
}

// The projects that the build before the file checks saved in the states
// that Delete and Cut leave: tests/data/projects/README.md tells how each
// was made and what it showed.
TEST(EarlierProjects, OpenAsTheyWereShownAndSaveAgainTheSame)
{
    const struct {
        const char *file;
        long nodes;
        long arcs;
        long shapes;
        long links;
    } cases[] = {
        {"sdf-delete-link.vaxlor", 2, 2, 1, 0},  {"sdf-delete-place.vaxlor", 2, 1, 1, 1},
        {"sdf-delete-node.vaxlor", 1, 2, 3, 1},  {"sdf-delete-shape.vaxlor", 2, 2, 0, 1},
        {"sdf-cut-paste-shape.vaxlor", 2, 2, 1, 1}, {"lid-cut-relay-station.vaxlor", 2, 2, 0, 0},
        {"lid-delete-node.vaxlor", 1, 2, 2, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file);
        Commands commands;
        commands.open(QString::fromStdString(testDataFile(std::string("projects/") + c.file).string()));
        EXPECT_EQ(commands.refusals(), "");
        const DiagramScene &scene = commands.scene();
        const bool lid = scene.mode->graphKind() == GraphKind::LID;
        EXPECT_EQ(shownOf(scene, "DiagramItemComputation"), c.nodes);
        EXPECT_EQ(shownOf(scene, lid ? "DiagramItemRelayStation" : "DiagramItemPlace"), c.arcs);
        EXPECT_EQ(shownOf(scene, "DiagramItemRect"), c.shapes);
        EXPECT_EQ(shownOf(scene, "DiagramLinkArrow"), c.links);
        EXPECT_TRUE(graphIsDrawn(scene));
        commands.expectSavedTheSameTwice();
    }
}

/// Where the item shows what it draws itself. A group draws nothing of its
/// own, and a project gives its members back as items of their own: it
/// shows where its origin is.
QRectF ownSceneRect(const QGraphicsItem &item)
{
    if (dynamic_cast<const QGraphicsItemGroup *>(&item))
        return item.mapRectToScene(QRectF());
    return item.sceneBoundingRect();
}

/// Where every drawing item of the scene shows, parts included, by class.
std::vector<std::pair<std::string, QRectF>> placements(const DiagramScene &scene)
{
    std::vector<std::pair<std::string, QRectF>> found;
    for (const QGraphicsItem *item : scene.items())
        if (dynamic_cast<const DiagramItem *>(item))
            found.emplace_back(ClassName::of(typeid(*item)).toStdString(), ownSceneRect(*item));
    std::sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        const QRectF &r = a.second;
        const QRectF &s = b.second;
        return std::make_tuple(a.first, r.x(), r.y(), r.width(), r.height())
               < std::make_tuple(b.first, s.x(), s.y(), s.width(), s.height());
    });
    return found;
}

/// Whether the items show where they showed, to the rounding of one move.
::testing::AssertionResult samePlacements(const std::vector<std::pair<std::string, QRectF>> &now,
                                          const std::vector<std::pair<std::string, QRectF>> &before)
{
    if (now.size() != before.size())
        return ::testing::AssertionFailure() << now.size() << " items instead of " << before.size();
    auto near = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)}); };
    for (std::size_t i = 0; i < now.size(); ++i) {
        const QRectF &r = now[i].second;
        const QRectF &s = before[i].second;
        if (now[i].first != before[i].first || !near(r.x(), s.x()) || !near(r.y(), s.y()) || !near(r.width(), s.width())
            || !near(r.height(), s.height()))
            return ::testing::AssertionFailure()
                   << now[i].first << " at " << r.x() << "," << r.y() << " " << r.width() << "x" << r.height()
                   << " instead of " << before[i].first << " at " << s.x() << "," << s.y() << " " << s.width() << "x"
                   << s.height();
    }
    return ::testing::AssertionSuccess();
}

/// Whether two saved projects are the same file; else the first line where
/// they part, with the element names that lead to it.
::testing::AssertionResult sameFile(const std::string &text, const std::string &expected)
{
    if (text == expected)
        return ::testing::AssertionSuccess();
    std::size_t at = 0;
    while (at < text.size() && at < expected.size() && text[at] == expected[at])
        ++at;
    const std::size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = lineStart == std::string::npos ? 0 : lineStart + 1;
    const std::size_t line = static_cast<std::size_t>(std::count(expected.begin(), expected.begin() + from, '\n')) + 1;
    auto lineAt = [from](const std::string &s) { return s.substr(from, s.find('\n', from) - from); };
    // The opening tags before the line, innermost last.
    std::string context;
    std::size_t tag = from;
    for (int shown = 0; shown < 6 && tag > 0; ++shown) {
        tag = expected.rfind("\n<", tag - 1);
        if (tag == std::string::npos)
            break;
        context = expected.substr(tag + 1, expected.find('\n', tag + 1) - tag - 1) + " " + context;
    }
    return ::testing::AssertionFailure() << "line " << line << ": " << lineAt(text) << " instead of "
                                         << lineAt(expected) << " (after " << context << ")";
}

/// Changes the item's own transform by the given one, as the transform tools
/// do: about the point of the item at the centre of its scene bounds.
void transformAboutCentre(QGraphicsItem &item, const QTransform &change)
{
    const QPointF pivot = item.mapFromScene(item.sceneBoundingRect().center());
    item.setTransform(QTransform::fromTranslate(-pivot.x(), -pivot.y()) * change
                      * QTransform::fromTranslate(pivot.x(), pivot.y()) * item.transform());
}

/// The items registered since the scene held the given number.
std::vector<DiagramItem *> registeredSince(const DiagramScene &scene, std::size_t before)
{
    const std::vector<DiagramItem *> &items = scene.diagramItems();
    return std::vector<DiagramItem *>(items.begin() + static_cast<std::ptrdiff_t>(before), items.end());
}

/// Draws with the tool of the mode as a user does: a press, a drag and a
/// release for two points; for more, a click on each point, the pointer
/// moving between them, and the middle button to finish. The items drawn.
std::vector<DiagramItem *> drawWithTool(DiagramScene &scene, int mode, const std::vector<QPointF> &points)
{
    scene.mode->setMode(mode);
    const std::size_t before = scene.diagramItems().size();
    Pointer mouse(scene);
    if (points.size() == 2) {
        mouse.press(points[0]);
        mouse.move(points[1]);
        mouse.release(points[1]);
    } else {
        for (const QPointF &point : points) {
            mouse.move(point);
            mouse.click(point);
        }
        mouse.click(points.back(), Qt::MiddleButton);
    }
    scene.mode->setMode(EditingMode::Selection);
    return registeredSince(scene, before);
}

/// The graphics items of the items.
std::vector<QGraphicsItem *> graphicsOf(const std::vector<DiagramItem *> &items)
{
    std::vector<QGraphicsItem *> graphics;
    for (DiagramItem *item : items)
        graphics.push_back(item->graphicsItem());
    return graphics;
}

template <class Item>
Item *firstOf(const DiagramScene &scene)
{
    for (DiagramItem *item : scene.diagramItems())
        if (auto *found = dynamic_cast<Item *>(item))
            return found;
    return nullptr;
}

/// An item kind that a project holds, drawn into a session of a graph kind:
/// the items and parts that the transform is given to.
struct DrawnKind {
    const char *name;
    int graphKind;
    std::function<std::vector<QGraphicsItem *>(Session &)> draw;
};

std::vector<DrawnKind> drawnKinds()
{
    auto tool = [](int mode, std::vector<QPointF> points) {
        return [mode, points](Session &s) { return graphicsOf(drawWithTool(s.scene(), mode, points)); };
    };
    auto picture = [](int mode, const char *name, QByteArray bytes) {
        return [mode, name, bytes](Session &s) {
            s.prompts.answerFileName(writtenFile(s.dir, name, bytes));
            return graphicsOf(drawWithTool(s.scene(), mode, {QPointF(120, 410), QPointF(120, 410)}));
        };
    };
    /// The node and the first of its ports that the getter gives.
    auto nodeWithPort = [](auto node, auto port) {
        return [node, port](Session &s) -> std::vector<QGraphicsItem *> {
            auto *item = node(s);
            if (!item)
                return {};
            return {item, (item->*port)()};
        };
    };
    return {
        {"line", GraphKind::SDF, tool(EditingMode::Line, {QPointF(100, 400), QPointF(163.3, 431.7)})},
        {"multi-line", GraphKind::SDF,
         tool(EditingMode::MultiLine, {QPointF(100, 400), QPointF(151, 418), QPointF(133, 471), QPointF(90, 450)})},
        {"ellipse", GraphKind::SDF, tool(EditingMode::Circle, {QPointF(100, 400), QPointF(171.5, 437.25)})},
        {"triangle", GraphKind::SDF,
         tool(EditingMode::Triangle, {QPointF(100, 400), QPointF(151, 418), QPointF(133, 471)})},
        {"polygon", GraphKind::SDF,
         tool(EditingMode::Polygon,
              {QPointF(100, 400), QPointF(151, 418), QPointF(133, 471), QPointF(90, 450), QPointF(97.5, 431)})},
        {"rounded rectangle", GraphKind::SDF, tool(EditingMode::RoundRect, {QPointF(100, 400), QPointF(171.5, 437.25)})},
        {"Bezier path", GraphKind::SDF,
         tool(EditingMode::BezierCurve, {QPointF(100, 400), QPointF(151, 380), QPointF(133, 471), QPointF(190, 450)})},
        {"text", GraphKind::SDF, tool(EditingMode::Text, {QPointF(110.5, 407.25), QPointF(110.5, 407.25)})},
        {"SVG picture", GraphKind::SDF, picture(EditingMode::Svg, "picture.svg", svgDrawing(QString()))},
        {"pixmap", GraphKind::SDF, picture(EditingMode::Pixmap, "picture.png", pngBytes(Qt::blue, 7, 5))},
        // Ends whose position, not their shape, takes a move.
        {"link between transformed items", GraphKind::SDF,
         [](Session &s) {
             std::vector<DiagramItem *> ends = drawWithTool(
                 s.scene(), EditingMode::Triangle, {QPointF(100, 400), QPointF(151, 418), QPointF(133, 471)});
             for (DiagramItem *end : drawWithTool(s.scene(), EditingMode::BezierCurve,
                                                  {QPointF(250, 380), QPointF(301, 360), QPointF(283, 451),
                                                   QPointF(340, 430)}))
                 ends.push_back(end);
             ends.push_back(drawLinkWithTool(s.scene(), EditingMode::Link, *ends.at(0), *ends.at(1)));
             return graphicsOf(ends);
         }},
        {"arrow link between transformed items", GraphKind::SDF,
         [](Session &s) { return graphicsOf({s.shape, s.nodeItems().front(), s.link}); }},
        {"computation node with its ports", GraphKind::SDF,
         [](Session &s) -> std::vector<QGraphicsItem *> {
             auto *node = dynamic_cast<DiagramItemComputation *>(s.nodeItems().front());
             return {node, node->inputs().front(), node->outputs().front()};
         }},
        {"place with its token mark", GraphKind::SDF,
         [](Session &s) -> std::vector<QGraphicsItem *> {
             auto *place = dynamic_cast<DiagramItemPlace *>(s.place());
             if (!place || !place->circle())
                 return {};
             return {s.nodeItems().at(0)->graphicsItem(), s.nodeItems().at(1)->graphicsItem(), place, place->circle()};
         }},
        {"relay station with its box", GraphKind::LID,
         [](Session &s) -> std::vector<QGraphicsItem *> {
             auto *station = dynamic_cast<DiagramItemRelayStation *>(s.place());
             if (!station || !station->rectangle())
                 return {};
             return {s.nodeItems().at(0)->graphicsItem(), station, station->rectangle()};
         }},
        {"select", GraphKind::KMEG,
         nodeWithPort([](Session &s) { return firstOf<DiagramItemSelect>(s.scene()); }, &DiagramItemSelect::input)},
        {"merge", GraphKind::KMEG,
         nodeWithPort([](Session &s) { return firstOf<DiagramItemMerge>(s.scene()); }, &DiagramItemMerge::output)},
        {"transportation node", GraphKind::LID,
         [](Session &s) -> std::vector<QGraphicsItem *> {
             auto *node = dynamic_cast<DiagramItemTransportation *>(
                 clickWithTool(s.scene(), EditingMode::TransportationNode, QPointF(140, 420)));
             s.scene().mode->setMode(EditingMode::Selection);
             if (!node)
                 return {};
             return {node, node->inputs().front()};
         }},
        {"group", GraphKind::SDF,
         [](Session &s) -> std::vector<QGraphicsItem *> {
             drawWithTool(s.scene(), EditingMode::Circle, {QPointF(100, 400), QPointF(171.5, 437.25)});
             s.scene().clearSelection();
             s.shape->graphicsItem()->setSelected(true);
             s.scene().diagramItems().back()->graphicsItem()->setSelected(true);
             s.window.ui.actionObjectsGroup->trigger();
             auto *group = firstOf<DiagramItemGroup>(s.scene());
             if (!group)
                 return {};
             return {group};
         }},
    };
}

// Whatever an item's kind and transform, where it stands and whatever its
// owner's transform, a project saved, opened and saved again is the same
// file, and shows every item where it was.
TEST(TransformedItems, SaveOpenSaveGivesTheSameFileAndTheSamePlaces)
{
    const struct {
        const char *name;
        QTransform change;
    } transforms[] = {
        {"none, only moved", QTransform()},
        {"rotation", QTransform().rotate(30)},
        {"shear", QTransform().shear(0.1, 0)},
        {"scale", QTransform::fromScale(2.5, 0.4)},
        {"translation", QTransform::fromTranslate(12.25, -7.5)},
        {"projective", QTransform(1, 0, 0.001, 0, 1, 0.0005, 0, 0, 1)},
        {"projective m33", QTransform(1, 0, 0, 0, 1, 0, 0, 0, 1e15)},
    };
    for (const DrawnKind &kind : drawnKinds())
        for (const auto &transform : transforms) {
            SCOPED_TRACE(std::string(kind.name) + ", " + transform.name);
            Session session(kind.graphKind);
            const std::vector<QGraphicsItem *> targets = kind.draw(session);
            ASSERT_FALSE(targets.empty());
            for (QGraphicsItem *item : targets) {
                ASSERT_NE(item, nullptr);
                // Moved first, as the Move tool moves an item of its own and
                // never a part or a link: the transform is not the whole map.
                if (!item->parentItem() && !session.scene().mode->isLink(item))
                    item->moveBy(33.3, -12.1);
                transformAboutCentre(*item, transform.change);
            }
            // The transform tools lay the links out again; a transform set by
            // hand leaves that to the next move.
            for (DiagramItem *item : session.scene().diagramItems())
                item->updateNodes();
            const auto shown = placements(session.scene());

            std::vector<std::string> files;
            for (const char *name : {"first.vaxlor", "second.vaxlor", "third.vaxlor"}) {
                const QString file = session.saveAs(name);
                files.push_back(readFile(file.toStdString()));
                if (files.size() == 3)
                    break;
                session.open(file);
                EXPECT_TRUE(samePlacements(placements(session.scene()), shown)) << "opened " << name;
            }
            EXPECT_EQ(session.refusals(), "");
            EXPECT_TRUE(sameFile(files[1], files[0])) << "second against first";
            EXPECT_TRUE(sameFile(files[2], files[0])) << "third against first";
        }
}

// A file may hold transform entries far beyond what a tool gives: what Open
// takes, Save writes, and the file written opens again to the same file. The
// rotated rectangle with m32 -1e50 is the case that once opened and could not
// be saved.
TEST(TransformedItems, EntriesUpToTheLimitThatOpenSaveAndOpenAgain)
{
    Commands commands;
    DiagramItemRect *rect = addRegisteredRect(commands.scene(), QRectF(0, 300, 40, 30));
    transformAboutCentre(*rect, QTransform().rotate(30));
    const std::string written = readFile(commands.saveAs("rotated.vaxlor").toStdString());
    const std::size_t transform = written.find("<m11>");
    ASSERT_NE(transform, std::string::npos);
    const struct {
        const char *element;
        const char *value;
    } entries[] = {{"m32", "-1e50"}, {"m31", "1e50"}, {"m11", "1e50"}, {"m12", "-1e50"}, {"m21", "1e50"},
                   {"m22", "1e-50"}, {"m33", "1e50"}};
    for (const auto &entry : entries) {
        SCOPED_TRACE(std::string(entry.element) + " " + entry.value);
        const std::string open = std::string("<") + entry.element + ">";
        const std::size_t from = written.find(open, transform) + open.size();
        std::string text = written;
        text.replace(from, written.find('<', from) - from, entry.value);
        const QString file = pathIn(commands.dir, "entry.vaxlor");
        std::ofstream(file.toStdString(), std::ios::binary) << text;
        commands.open(file);
        ASSERT_EQ(commands.refusals(), "");
        const QString first = commands.saveAs("first.vaxlor");
        commands.open(first);
        const QString second = commands.saveAs("second.vaxlor");
        EXPECT_EQ(commands.refusals(), "");
        EXPECT_EQ(readFile(second.toStdString()), readFile(first.toStdString()));
    }
}

// The earlier build stored the corners through the transform:
// tests/data/projects/README.md tells where its items showed.
TEST(EarlierProjects, RotatedItemsOpenWhereTheyWereShown)
{
    Commands commands;
    commands.open(QString::fromStdString(testDataFile("projects/sdf-rotated.vaxlor").string()));
    EXPECT_EQ(commands.refusals(), "");
    const struct {
        const char *className;
        QPointF corner;
    } shown[] = {
        {"DiagramItemRect", QPointF(10.179491924311264, 292.00961894323325)},
        {"DiagramItemComputation", QPointF(7.769237886466815, -13.995190528383294)},
        {"DiagramItemRect", QPointF(34.419872981077809, -10.155444566227679)},
        {"DiagramItemRect", QPointF(21.919872981077798, 11.495190528383311)},
    };
    auto text = [](const char *className, const QPointF &at) {
        return std::string(className) + " " + QString::number(at.x(), 'f', 9).toStdString() + ","
               + QString::number(at.y(), 'f', 9).toStdString();
    };
    std::vector<std::string> corners;
    for (const DiagramItem *item : commands.scene().diagramItems())
        corners.push_back(text(ClassName::of(typeid(*item)).toUtf8().constData(), item->sceneRect().topLeft()));
    for (const auto &item : shown)
        EXPECT_NE(std::find(corners.begin(), corners.end(), text(item.className, item.corner)), corners.end())
            << text(item.className, item.corner);
    commands.expectSavedTheSameTwice();
}

} // namespace
