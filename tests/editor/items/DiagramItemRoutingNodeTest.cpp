/*
 * Drives the select and merge routing items through a real scene: a tool click draws an item, and
 * the tests read back its ports, node, labels, dialog and menu. A table of lambdas hides the
 * differences between the two item classes, so one test body can run over both. The fixture starts
 * a graph before it clicks, because the graph's kind decides whether the item gets a node.
 * Scripted answers are queued first and the dialog or menu is triggered afterwards. Where a test
 * needs a special node state, it casts away the const of the node pointer and writes the model
 * directly.
 */
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemSelect.h"

#include "editor/support/ModelScenes.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "model/GraphKMEG.h"
#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/Place.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <typeinfo>

using namespace vaxlor::test;

namespace {

/// Both routing items seen alike: the tool that draws one, its ports in
/// field order and its node.
struct RoutingKind {
    const char *name;
    int tool;
    // A reference is enough because type_info objects live until the program ends; it also means
    // an entry cannot be assigned over.
    const std::type_info &nodeType;
    // Given in the item's own coordinates and in the order ports() returns, since the two are
    // compared index by index.
    std::array<QRectF, 3> portRects;
    // For select the order is input, output0, output1; for merge it is input0, input1, output. The
    // pointers are null for an item without ports, such as a clone.
    std::function<std::array<DiagramItemRect *, 3>(DiagramItemRoutingNode &)> ports;
    // Null when the item has no node. Tests that prepare a node state have to const_cast the
    // result.
    std::function<const NodeKMEGSchedule *(DiagramItemRoutingNode &)> node;
};

// Tests index this table directly, so select must stay at 0 and merge at 1. The vector is a
// function-local static, which keeps the references that the case tables hold into it valid for
// the whole run.
const std::vector<RoutingKind> &routingKinds()
{
    static const std::vector<RoutingKind> kinds = {
        {"select", EditingMode::Select, typeid(NodeSelect),
         {QRectF(-5, -10, 10, 10), QRectF(-25, 30, 10, 10), QRectF(15, 30, 10, 10)},
         [](DiagramItemRoutingNode &item) {
             // Casting to a reference throws std::bad_cast when the item is of the other class, so
             // a mix-up ends the test instead of yielding wrong ports.
             auto &select = dynamic_cast<DiagramItemSelect &>(item);
             return std::array<DiagramItemRect *, 3>{select.input(), select.output0(), select.output1()};
         },
         [](DiagramItemRoutingNode &item) -> const NodeKMEGSchedule * {
             return dynamic_cast<DiagramItemSelect &>(item).nodeSelect();
         }},
        {"merge", EditingMode::Merge, typeid(NodeMerge),
         {QRectF(-25, -10, 10, 10), QRectF(15, -10, 10, 10), QRectF(-5, 30, 10, 10)},
         [](DiagramItemRoutingNode &item) {
             auto &merge = dynamic_cast<DiagramItemMerge &>(item);
             return std::array<DiagramItemRect *, 3>{merge.input0(), merge.input1(), merge.output()};
         },
         [](DiagramItemRoutingNode &item) -> const NodeKMEGSchedule * {
             return dynamic_cast<DiagramItemMerge &>(item).nodeMerge();
         }},
    };
    return kinds;
}

// Tries a QTextEdit of that name first and falls back to a QLineEdit, so callers need not know
// which widget shows a field.
QString text(const QDialog &dialog, const char *name)
{
    if (auto *edit = dialog.findChild<QTextEdit *>(QString::fromLatin1(name)))
        return edit->toPlainText();
    return child<QLineEdit>(dialog, name)->text();
}

bool ticked(const QDialog &dialog, const char *name)
{
    return child<QCheckBox>(dialog, name)->isChecked();
}

class DiagramItemRoutingNodeTest : public ::testing::Test {
protected:
    // Yields null if the click produced no routing item. Each call starts a new graph, so a test
    // that needs several items in one graph must click for the later ones itself.
    DiagramItemRoutingNode *draw(const RoutingKind &kind, int graphKind, const QPointF &at = QPointF(100, 40))
    {
        newGraph(scene, graphKind);
        return dynamic_cast<DiagramItemRoutingNode *>(clickWithTool(scene, kind.tool, at));
    }

    /// Opens the item's dialog, runs the script on it and ends it with result.
    void runDialog(DiagramItemRoutingNode &item, const std::function<void(QDialog &)> &script,
                   int result = QDialog::Accepted)
    {
        // The script is captured by reference and may be a temporary of the caller, so the dialog
        // has to open within the showDialog() call below.
        prompts.answerDialog([&script, result](QDialog &dialog) {
            script(dialog);
            return result;
        });
        item.showDialog();
    }

    void chooseFromMenu(DiagramItemRoutingNode &item, const QString &entry)
    {
        prompts.answerMenuEntry(entry);
        // The point is mapped from item to scene coordinates: for an item at (100, 40), (0, 20)
        // becomes (100, 60), which lies inside the shape and clear of the ports.
        contextMenu(scene, item.mapToScene(QPointF(0, 20)));
    }

    // Declared before the scene, so it is constructed first and still exists while the scene is
    // destroyed.
    ScriptedPrompts prompts;
    DiagramScene scene;
};

TEST_F(DiagramItemRoutingNodeTest, ToolsRegisterTheItemAndItsPortsAndMakeANodeOnlyInKMEG)
{
    for (const RoutingKind &kind : routingKinds()) {
        // Walks the kinds as plain integers from None up to and including KMEG; a kind numbered
        // above KMEG would not be covered.
        for (int graphKind = GraphKind::None; graphKind <= GraphKind::KMEG; ++graphKind) {
            SCOPED_TRACE(std::string(kind.name) + " in kind " + std::to_string(graphKind));
            DebugCapture debug;
            DiagramItemRoutingNode *item = draw(kind, graphKind);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->pos(), QPointF(100, 40));
            const auto ports = kind.ports(*item);
            // The comparison covers the whole list, so it fixes the registration order too: the
            // item first, then its ports in field order.
            const std::vector<DiagramItem *> expected = {item, ports[0], ports[1], ports[2]};
            EXPECT_EQ(scene.diagramItems(), expected);
            for (std::size_t i = 0; i < ports.size(); ++i) {
                EXPECT_EQ(ports[i]->rect(), kind.portRects[i]);
                EXPECT_EQ(ports[i]->parentItem(), item);
            }
            const NodeKMEGSchedule *node = kind.node(*item);
            if (graphKind == GraphKind::KMEG) {
                ASSERT_NE(node, nullptr);
                EXPECT_EQ(typeid(*node), kind.nodeType);
                EXPECT_EQ(graphNodes(scene, GraphKind::KMEG), std::vector<const NodeExecutable *>{node});
                EXPECT_TRUE(node->name.empty());
            } else {
                EXPECT_EQ(node, nullptr);
            }
            EXPECT_TRUE(debug.lines().isEmpty());
            // One call on the item must also take its three ports off the list and, in a KMEG
            // graph, its node out of the graph.
            scene.deleteItem(static_cast<DiagramItem *>(item));
            EXPECT_TRUE(scene.diagramItems().empty());
            EXPECT_TRUE(graphNodes(scene, GraphKind::KMEG).empty());
        }
    }
}

TEST_F(DiagramItemRoutingNodeTest, ShapesAndTooltipsFollowTheKind)
{
    DiagramItemRoutingNode *select = draw(routingKinds()[0], GraphKind::SDF, QPointF(100, 40));
    DiagramItemRoutingNode *merge = draw(routingKinds()[1], GraphKind::SDF, QPointF(300, 40));
    // Both shapes lie in x -30 to 30 and y 0 to 30, so the probe points tell their orientation:
    // (-25, 5) is outside select, which is narrow at the top, while (-25, 2) is inside merge,
    // which is narrow at the bottom.
    EXPECT_EQ(select->path().boundingRect(), QRectF(-30, 0, 60, 30));
    EXPECT_TRUE(select->path().contains(QPointF(0, 20)));
    EXPECT_FALSE(select->path().contains(QPointF(-25, 5)));
    EXPECT_TRUE(merge->path().contains(QPointF(-25, 2)));
    EXPECT_FALSE(merge->path().contains(QPointF(-25, 28)));
    EXPECT_EQ(select->pen(), QPen(QBrush(Qt::black), 2, Qt::SolidLine));
    EXPECT_EQ(select->brush().style(), Qt::NoBrush);
    EXPECT_EQ(select->toolTip(), ShapeDialogTransfer::tooltip("Select in (X:", select->sceneRect()));
    EXPECT_EQ(merge->toolTip(), ShapeDialogTransfer::tooltip("Merge in (X:", merge->sceneRect()));
    // The item sits at x 300 and its path starts at -30, which would give 270. A text beginning
    // with 26 shows that sceneRect() reaches further left than the bare path.
    EXPECT_TRUE(merge->toolTip().startsWith("Merge in (X:26"));
}

TEST_F(DiagramItemRoutingNodeTest, WithoutASceneNoNodeIsMadeAndTheCallIsReported)
{
    DebugCapture debug;
    DiagramItemMerge merge(nullptr, true, nullptr);
    EXPECT_EQ(merge.nodeMerge(), nullptr);
    EXPECT_EQ(merge.input0(), nullptr);
    // The whole captured output is compared, including the leading blank of the second line, so an
    // extra debug line would fail the test as well.
    EXPECT_EQ(debug.lines(), QStringList({"void DiagramItemMerge::createNodeVaxlorSimu() issue",
                                          " first call setDiagramScene() ! before calling me !"}));
}

TEST_F(DiagramItemRoutingNodeTest, RoutingTextSplitsIntoInitialAndPeriodicParts)
{
    // Text before the first "(" is the initial part and text inside the parentheses the periodic
    // one. Without "(" the whole text serves as both, so "110" gives "110" twice. A missing ")"
    // lets the periodic part run to the end, a ")" ahead of the "(" stays in the initial part, and
    // blanks are kept.
    const struct {
        std::string typed;
        std::string init;
        std::string periodic;
    } cases[] = {{"10(01)", "10", "01"}, {"(1)", "", "1"},   {"110", "110", "110"}, {"1(01", "1", "01"},
                 {"", "", ""},           {"1 0(1)", "1 0", "1"}, {"1)0(1", "1)0", "1"}, {"()", "", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const auto [init, periodic] = DiagramItemRoutingNode::splitRoutingText(c.typed);
        EXPECT_EQ(init, c.init);
        EXPECT_EQ(periodic, c.periodic);
    }
}

TEST_F(DiagramItemRoutingNodeTest, AFreshKMEGNodeFillsTheDialog)
{
    const struct {
        const RoutingKind &kind;
        const char *partial;
        bool partialTicked;
        // With no places at all, select already reports its outputs while merge reports nothing;
        // merge's message appears in the next test, with one input.
        QString connectivity;
    } cases[] = {{routingKinds()[0], "partialOutput", true, "One or more unconnected outputs\n"},
                 {routingKinds()[1], "partialInput", false, ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind.name);
        DiagramItemRoutingNode *item = draw(c.kind, GraphKind::KMEG);
        runDialog(
            *item,
            [&c](QDialog &dialog) {
                EXPECT_EQ(text(dialog, "inputPlaces"), "0");
                EXPECT_EQ(text(dialog, "outputPlaces"), "0");
                // Although both place counts are 0, the dialog shows the inputs as ready, the node
                // as executable and both sides as pure.
                EXPECT_EQ(text(dialog, "inputPlacesReady"), "1");
                EXPECT_TRUE(ticked(dialog, "executable"));
                EXPECT_TRUE(ticked(dialog, "pureInput"));
                EXPECT_TRUE(ticked(dialog, "pureOutput"));
                EXPECT_EQ(ticked(dialog, c.partial), c.partialTicked);
                EXPECT_EQ(text(dialog, "connectivity"), c.connectivity);
                EXPECT_EQ(text(dialog, "routingSchedule"), "()");
                EXPECT_EQ(text(dialog, "name"), "");
                EXPECT_EQ(text(dialog, "safeMinFiring"), "NA");
            },
            QDialog::Rejected);
        // Until the graph is marked as solved the field reads "NA"; afterwards it shows the node's
        // repetitionCount, here 7. The flag belongs to the graph, so the next round, which draws
        // into a new one, starts with "NA" again.
        scene.mode->graphKMEG()->lpSolved = true;
        const_cast<NodeKMEGSchedule *>(c.kind.node(*item))->repetitionCount = 7;
        runDialog(
            *item, [](QDialog &dialog) { EXPECT_EQ(text(dialog, "safeMinFiring"), "7"); }, QDialog::Rejected);
    }
}

TEST_F(DiagramItemRoutingNodeTest, ConnectivityFollowsThePlaceCounts)
{
    const struct {
        const RoutingKind &kind;
        int inputs;
        int outputs;
        QString verdict;
    } cases[] = {{routingKinds()[0], 1, 1, "One or more unconnected outputs\n"},
                 {routingKinds()[0], 1, 2, ""},
                 {routingKinds()[1], 1, 1, "One or more unconnected inputs\n"},
                 {routingKinds()[1], 2, 1, ""}};
    // One Place is entered repeatedly, since the verdict depends on the number of entries: select
    // needs two outputs and merge two inputs to pass.
    Place place;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind.name) + " " + std::to_string(c.inputs) + "/" + std::to_string(c.outputs));
        DiagramItemRoutingNode *item = draw(c.kind, GraphKind::KMEG);
        auto *node = const_cast<NodeKMEGSchedule *>(c.kind.node(*item));
        node->inputs.assign(static_cast<std::size_t>(c.inputs), &place);
        node->outputs.assign(static_cast<std::size_t>(c.outputs), &place);
        // Text already in the report must survive: check() appends its verdict and returns true
        // exactly when it had nothing to add.
        QString report = "before\n";
        EXPECT_EQ(item->check(report), c.verdict.isEmpty());
        EXPECT_EQ(report, "before\n" + c.verdict);
        runDialog(
            *item,
            [&c](QDialog &dialog) {
                EXPECT_EQ(text(dialog, "connectivity"), c.verdict);
                EXPECT_EQ(text(dialog, "inputPlaces"), QString::number(c.inputs));
                EXPECT_EQ(text(dialog, "outputPlaces"), QString::number(c.outputs));
                EXPECT_FALSE(ticked(dialog, "pureOutput"));
            },
            QDialog::Rejected);
        // The vectors point at the local Place, which is destroyed before the fixture's scene, so
        // they are emptied while it still exists.
        node->inputs.clear();
        node->outputs.clear();
    }
}

TEST_F(DiagramItemRoutingNodeTest, AKindZeroSceneShowsNone)
{
    DiagramItemRoutingNode *item = draw(routingKinds()[0], GraphKind::None);
    runDialog(
        *item,
        [](QDialog &dialog) {
            // Without a node these fields have no value to show and read "none", yet
            // inputPlacesReady still reads "1".
            for (const char *field : {"graphInputPlaces", "graphOutputPlaces", "inputPlaces", "outputPlaces",
                                      "outputPlacesReady", "name"})
                EXPECT_EQ(text(dialog, field), "none") << field;
            EXPECT_EQ(text(dialog, "inputPlacesReady"), "1");
        },
        QDialog::Rejected);
}

TEST_F(DiagramItemRoutingNodeTest, AcceptingWritesNameAndRoutingAndRenewsTheLabels)
{
    for (const RoutingKind &kind : routingKinds()) {
        SCOPED_TRACE(kind.name);
        DiagramItemRoutingNode *item = draw(kind, GraphKind::KMEG);
        const NodeKMEGSchedule *node = kind.node(*item);
        // Builds a dialog script. Name and routing are copied into the returned lambda because the
        // parameters are gone by the time the dialog runs it.
        auto type = [](const QString &name, const QString &routing) {
            return [name, routing](QDialog &dialog) {
                child<QLineEdit>(dialog, "name")->setText(name);
                child<QTextEdit>(dialog, "routingSchedule")->setPlainText(routing);
            };
        };
        // The same input is rejected first, which shows that typing alone changes neither the node
        // nor the label.
        runDialog(*item, type("s1", "10(01)"), QDialog::Rejected);
        EXPECT_EQ(node->name, "");
        EXPECT_EQ(item->nameLabel(), nullptr);
        runDialog(*item, type("s1", "10(01)"));
        EXPECT_EQ(node->name, "s1");
        EXPECT_EQ(node->scheduler.toString(), "10(01)");
        ASSERT_NE(item->nameLabel(), nullptr);
        EXPECT_EQ(item->nameLabel()->toPlainText(), "s1");
        EXPECT_EQ(item->nameLabel()->pos(), QPointF(0, 0));
        EXPECT_EQ(item->nameLabel()->parentItem(), item);
        // Accepting a routing does not bring up its label; that takes the menu entry.
        EXPECT_EQ(item->routingLabel(), nullptr);
        runDialog(*item, type("<b>x</b>", "1t0x"));
        // Without parentheses the text counts as both parts, and each symbol becomes a digit: "t"
        // is stored as 1 and "x" as 0, so "1t0x" gives 1100 twice.
        EXPECT_EQ(node->scheduler.toString(), "1100(1100)");
        // The name is shown literally; read as rich text, it would come back as just "x".
        EXPECT_EQ(item->nameLabel()->toPlainText(), "<b>x</b>");
        // An empty name removes the existing label instead of leaving an empty one behind.
        runDialog(*item, type("", "(1)"));
        EXPECT_EQ(item->nameLabel(), nullptr);
        EXPECT_EQ(node->scheduler.toString(), "(1)");
    }
}

TEST_F(DiagramItemRoutingNodeTest, OutsideKMEGTheDialogChangesOnlyThePen)
{
    DiagramItemRoutingNode *item = draw(routingKinds()[0], GraphKind::SDF);
    // There is no node to take the name, so of the two edits just the pen width has an effect and
    // no label appears.
    runDialog(*item, [](QDialog &dialog) {
        child<QLineEdit>(dialog, "penWidthLineEdit")->setText("5");
        child<QLineEdit>(dialog, "name")->setText("s1");
    });
    EXPECT_EQ(item->pen().width(), 5);
    EXPECT_EQ(item->nameLabel(), nullptr);
}

TEST_F(DiagramItemRoutingNodeTest, TheMenuShowsAndHidesTheRoutingWord)
{
    DiagramItemRoutingNode *item = draw(routingKinds()[0], GraphKind::KMEG);
    chooseFromMenu(*item, "Show Routing");
    // Chosen a second time on purpose: the label has to be replaced or kept, not stacked, which
    // the count below verifies.
    chooseFromMenu(*item, "Show Routing");
    ASSERT_NE(item->routingLabel(), nullptr);
    EXPECT_EQ(item->routingLabel()->toPlainText(), "()");
    // Relative to the item, this starts 20 units left of the triangle's edge at -30.
    EXPECT_EQ(item->routingLabel()->pos(), QPointF(-50, 0));
    EXPECT_EQ(item->routingLabel()->zValue(), -1);
    int labels = 0;
    // The ports are child items too, so only text items are counted; the node is unnamed, so no
    // name label adds to the sum.
    for (QGraphicsItem *childItem : item->childItems())
        labels += dynamic_cast<DiagramItemText *>(childItem) ? 1 : 0;
    EXPECT_EQ(labels, 1);
    chooseFromMenu(*item, "Hide Routing");
    EXPECT_EQ(item->routingLabel(), nullptr);
    EXPECT_FALSE(item->_optRoutingShown);

    DiagramItemRoutingNode *drawing = draw(routingKinds()[1], GraphKind::MG, QPointF(300, 40));
    chooseFromMenu(*drawing, "Show Routing");
    // The flag and the label are separate states: without a node the choice is remembered, but
    // there is no routing to display.
    EXPECT_TRUE(drawing->_optRoutingShown);
    EXPECT_EQ(drawing->routingLabel(), nullptr);
}

TEST_F(DiagramItemRoutingNodeTest, StatusPaintsTheTriangle)
{
    const struct {
        int code;
        Qt::BrushStyle style;
        QColor color;
    } cases[] = {{4, Qt::SolidPattern, Qt::blue}, {2, Qt::SolidPattern, Qt::red}, {5, Qt::NoBrush, Qt::black}};
    DiagramItemRoutingNode *item = draw(routingKinds()[1], GraphKind::KMEG);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        item->setStatus(c.code);
        EXPECT_EQ(item->status(), c.code);
        EXPECT_EQ(item->brush().style(), c.style);
        // For an unfilled brush the colour has no visible effect, so the table's black for code 5
        // is not compared.
        if (c.style != Qt::NoBrush) {
            EXPECT_EQ(item->brush().color(), c.color);
        }
    }
}

TEST_F(DiagramItemRoutingNodeTest, ACloneIsAGraphicCopyWithoutPortsOrNode)
{
    for (const RoutingKind &kind : routingKinds()) {
        SCOPED_TRACE(kind.name);
        DiagramItemRoutingNode *item = draw(kind, GraphKind::KMEG);
        // A green pen and status 4, which fills the item blue, differ from the defaults, so equal
        // values below prove copying.
        item->setPen(QPen(Qt::green, 3));
        item->setStatus(4);
        const std::size_t nodes = graphNodes(scene, GraphKind::KMEG).size();
        DiagramItemGroup group(nullptr);
        // The caller owns the clone, as no scene takes it over.
        std::unique_ptr<DiagramItem> copy(item->clone(&group));
        auto *routing = dynamic_cast<DiagramItemRoutingNode *>(copy.get());
        ASSERT_NE(routing, nullptr);
        EXPECT_EQ(typeid(*routing), typeid(*item));
        EXPECT_EQ(routing->pen(), item->pen());
        EXPECT_EQ(routing->brush(), item->brush());
        EXPECT_EQ(routing->group(), &group);
        EXPECT_EQ(kind.node(*routing), nullptr);
        // A value-initialised array holds three null pointers, so this asserts that none of the
        // ports exists.
        EXPECT_EQ(kind.ports(*routing), (std::array<DiagramItemRect *, 3>{}));
        EXPECT_EQ(routing->diagramScene(), nullptr);
        EXPECT_EQ(graphNodes(scene, GraphKind::KMEG).size(), nodes);
        // Detaches the copy while both still exist; the copy is destroyed before the group, having
        // been declared after it.
        routing->setGroup(nullptr);
    }
}

TEST_F(DiagramItemRoutingNodeTest, DeletingTakesExactlyItsNodeOutAndUnregistersPortsAndLabels)
{
    DiagramItemRoutingNode *first = draw(routingKinds()[0], GraphKind::KMEG, QPointF(0, 0));
    // Clicks directly instead of using draw(), which would start a new graph; all three nodes must
    // share one for the removal check.
    DiagramItemRoutingNode *middle = dynamic_cast<DiagramItemRoutingNode *>(
        clickWithTool(scene, EditingMode::Merge, QPointF(100, 0)));
    DiagramItemRoutingNode *last = dynamic_cast<DiagramItemRoutingNode *>(
        clickWithTool(scene, EditingMode::Select, QPointF(200, 0)));
    const_cast<NodeKMEGSchedule *>(routingKinds()[1].node(*middle))->name = "m";
    middle->updateNameLabel();
    // Registers the label explicitly, so that the deletion has a label to take off the list.
    scene.addDiagramItem(middle->nameLabel());
    scene.deleteItem(static_cast<DiagramItem *>(middle));
    EXPECT_EQ(graphNodes(scene, GraphKind::KMEG),
              (std::vector<const NodeExecutable *>{routingKinds()[0].node(*first), routingKinds()[0].node(*last)}));
    // Three items with three ports each make 12 entries, plus the label 13; deleting the middle
    // item removes 5 and leaves 8.
    EXPECT_EQ(scene.diagramItems().size(), 8u);
    EXPECT_TRUE(sceneWiringIsConsistent(scene));
}

TEST_F(DiagramItemRoutingNodeTest, AnItemOutlivingItsKMEGGraphStaysSafe)
{
    DiagramItemRoutingNode *item = draw(routingKinds()[0], GraphKind::KMEG);
    // From here on the mode offers no graph, although the item was drawn with a node. Label
    // updates, check(), an accepted dialog and deletion must all still complete.
    scene.mode->setGraphKMEG(nullptr);
    item->updateNameLabel();
    item->updateRoutingLabel();
    QString report;
    item->check(report);
    EXPECT_EQ(report, "One or more unconnected outputs\n");
    runDialog(*item, [](QDialog &dialog) { child<QLineEdit>(dialog, "name")->setText("lost"); });
    EXPECT_EQ(item->nameLabel(), nullptr);
    scene.deleteItem(static_cast<DiagramItem *>(item));
    EXPECT_TRUE(scene.diagramItems().empty());
}

TEST_F(DiagramItemRoutingNodeTest, MovingRenewsTheTooltipAndDragsTheLinksAtThePorts)
{
    DiagramItemRoutingNode *item = draw(routingKinds()[0], GraphKind::KMEG, QPointF(0, 0));
    DiagramItemRect *target = addRegisteredRect(scene, QRectF(200, 200, 10, 10));
    // For select this is output0, the left port on the lower side.
    DiagramItemRect *port = routingKinds()[0].ports(*item)[1];
    auto *link = new DiagramLink(port, target, &scene, nullptr);
    scene.addItem(link);
    // Adding the link to the graphics scene does not enter it in the diagram's own item list, so
    // it is registered separately.
    scene.addDiagramItem(link);
    const QString before = item->toolTip();
    item->setPos(100, 0);
    EXPECT_NE(item->toolTip(), before);
    EXPECT_EQ(item->toolTip(), ShapeDialogTransfer::tooltip("Select in (X:", item->sceneRect()));
    // The line's start is compared after the move, so a link left at the old port position would
    // fail here.
    EXPECT_EQ(link->line().p1(), port->sceneRect().center());
}

} // namespace
