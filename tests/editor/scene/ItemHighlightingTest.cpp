// The canvas marks of the analysis views and of the result displays: the
// highlight of the items that a clicked row lists, switched off once the
// view is closed, and the red and blue arc marks, kept after the box. They run
// with the scene tests, under AddressSanitizer too: the records that the
// views read may outlive the items of the drawing.

#include "editor/support/MainWindowProbe.h"
#include "editor/support/ModelScenes.h"
#include "editor/support/ScriptedPrompts.h"
#include "engine/CapacitySizing.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/NodeMG.h"
#include "model/RelayStation.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QDialog>
#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <vector>

using namespace vaxlor::test;

namespace {

/// Whether the item shows its highlight: a magenta line on a place or relay
/// station, a visible red frame on a node item.
bool highlighted(const DiagramItem &item)
{
    if (const auto *link = dynamic_cast<const DiagramLink *>(&item))
        return link->pen().color() == QColor(Qt::magenta);
    const QGraphicsRectItem *frame = item.highlightRect();
    return frame && frame->isVisible() && frame->pen() == QPen(QBrush(Qt::red), 4);
}

/// The positions, in the list, of the items that show their highlight.
std::vector<int> highlightedAmong(const std::vector<DiagramItem *> &items)
{
    std::vector<int> positions;
    for (std::size_t k = 0; k < items.size(); ++k)
        if (highlighted(*items[k]))
            positions.push_back(static_cast<int>(k));
    return positions;
}

/// A drawing made with the tools in a window of its own.
class Drawing {
public:
    explicit Drawing(int kind) { newGraph(scene(), kind); }

    DiagramScene &scene() { return *window._scene; }

    DiagramItemComputation *node(const QPointF &at, int tool = EditingMode::Transition)
    {
        auto *item = dynamic_cast<DiagramItemComputation *>(clickWithTool(scene(), tool, at));
        EXPECT_NE(item, nullptr);
        return item;
    }

    /// A place (a relay station in an LID scene) from the output port to the input port.
    DiagramItem *arc(DiagramItemRect *output, DiagramItemRect *input)
    {
        const int tool = scene().mode->graphKind() == GraphKind::LID ? EditingMode::RelayStation : EditingMode::Place;
        DiagramItem *item = output && input ? drawLinkWithTool(scene(), tool, *output, *input) : nullptr;
        EXPECT_NE(item, nullptr);
        return item;
    }

    /// Runs the view; while its dialog is open, clicks each cell with the
    /// view's slot and notes which of the items show their highlight.
    std::vector<std::vector<int>> clickCells(QAction *view, void (MainWindowProbe::*click)(const QModelIndex &),
                                             const QStandardItemModel *model,
                                             const std::vector<std::pair<int, int>> &cells,
                                             const std::vector<DiagramItem *> &items)
    {
        std::vector<std::vector<int>> seen;
        prompts.answerDialog([&](QDialog &) {
            for (const auto &[row, column] : cells) {
                (window.*click)(model->index(row, column));
                seen.push_back(highlightedAmong(items));
            }
            return int(QDialog::Accepted);
        });
        view->trigger();
        return seen;
    }

    ScriptedPrompts prompts;
    MainWindowProbe window;
};

TEST(ItemHighlighting, SccRowHighlightsTheNodeItemsOfItsComponent)
{
    struct Case {
        const char *shape;
        bool closed;
        std::vector<std::vector<int>> expected;
    };
    const Case cases[] = {
        {"ring", true, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}}},
        {"chain", false, {{0}, {1}, {2}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.shape);
        Drawing drawing(GraphKind::MG);
        DiagramItemComputation *n0 = drawing.node({0, 0});
        DiagramItemComputation *n1 = drawing.node({200, 100});
        DiagramItemComputation *n2 = drawing.node({400, 200});
        std::vector<DiagramItem *> items = {n0, n1, n2, drawing.arc(n0->outputs().at(0), n1->inputs().at(0)),
                                            drawing.arc(n1->outputs().at(0), n2->inputs().at(0))};
        if (c.closed)
            items.push_back(drawing.arc(n2->outputs().at(0), n0->inputs().at(0)));
        const auto seen = drawing.clickCells(drawing.window.ui.actionOptimizationsShowSccs,
                                             &MainWindowProbe::clickedListSccs, drawing.window._sccsModel,
                                             {{0, 0}, {1, 1}, {2, 0}}, items);
        EXPECT_EQ(seen, c.expected);
        EXPECT_TRUE(highlightedAmong(items).empty()) << "closing the view switches every highlight off";
    }
}

TEST(ItemHighlighting, CircuitRowHighlightsItsComputationAndArcItems)
{
    struct Case {
        int kind;
        int secondNodeTool;
        std::vector<int> expected;
    };
    // Items: A, B, the arcs A -> B and B -> A, and a node outside the circuit.
    const Case cases[] = {
        {GraphKind::MG, EditingMode::Transition, {0, 1, 2, 3}},
        // A transportation item is never taken for the shell node it holds.
        {GraphKind::LID, EditingMode::TransportationNode, {0, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        Drawing drawing(c.kind);
        DiagramItemComputation *a = drawing.node({0, 0});
        DiagramItemComputation *b = drawing.node({200, 200}, c.secondNodeTool);
        DiagramItemComputation *outside = drawing.node({400, 0});
        DiagramItem *ab = drawing.arc(a->outputs().at(0), b->inputs().at(0));
        DiagramItem *ba = drawing.arc(b->outputs().at(0), a->inputs().at(0));
        const std::vector<DiagramItem *> items = {a, b, ab, ba, outside};
        if (c.kind == GraphKind::LID) {
            dynamic_cast<DiagramItemRelayStation &>(*ba).relayStation()->tokens = 1;
            drawing.window.ui.actionOptimizationsLIDEqualization->trigger();
        } else {
            dynamic_cast<DiagramItemPlace &>(*ba).place()->setInitialTokens(1);
            drawing.window.ui.actionOptimizationsMEGEqualization->trigger();
        }
        const auto seen = drawing.clickCells(drawing.window.ui.actionOptimizationsShowCircuits,
                                             &MainWindowProbe::clickedListCircuits, drawing.window._circuitsModel,
                                             {{0, 0}, {0, 3}}, items);
        EXPECT_EQ(seen, std::vector<std::vector<int>>(2, c.expected));
        EXPECT_TRUE(highlightedAmong(items).empty());
    }
}

TEST(ItemHighlighting, ClusteringCellHighlightsTheRowNodeAndTheOneItShares)
{
    // Declared before the drawing, so that it outlives the graph.
    NodeMG withoutItem;
    Drawing drawing(GraphKind::MG);
    DiagramItemComputation *n0 = drawing.node({0, 0});
    DiagramItemComputation *n1 = drawing.node({200, 200});
    const std::vector<DiagramItem *> items = {n0, n1};
    GraphMG &graph = *drawing.scene().mode->graphMG();
    graph.nodes.push_back(&withoutItem);
    for (NodeMG *node : graph.nodes)
        node->_schedule.fromString("(10)");
    // Every later node shares the periodic part of node 0.
    const auto seen = drawing.clickCells(drawing.window.ui.actionOptimizationsStaticSchedulesClustering,
                                         &MainWindowProbe::clickedListStaticSchedulesClustering,
                                         drawing.window._staticSchedulesClusteringModel,
                                         {{1, 0}, {1, 2}, {1, 3}, {2, 2}, {2, 0}}, items);
    const std::vector<std::vector<int>> expected = {{1}, {0, 1}, {0, 1}, {0}, {}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(highlightedAmong(items).empty());
}

/// The fill of each arc item's mark: the token mark of a place, the box of a
/// relay station.
std::vector<QBrush> markBrushes(const std::vector<DiagramItem *> &arcs)
{
    std::vector<QBrush> brushes;
    for (DiagramItem *arc : arcs) {
        if (auto *place = dynamic_cast<DiagramItemPlace *>(arc))
            brushes.push_back(place->circle()->brush());
        else
            brushes.push_back(dynamic_cast<DiagramItemRelayStation &>(*arc).rectangle()->brush());
    }
    return brushes;
}

TEST(ItemHighlighting, ShowEqualizationPaintsTheArcMarksAndTheyStayAfterItsBox)
{
    Drawing drawing(GraphKind::MG);
    // Paths of one and of three arcs from A to D: the direct one gets two latencies.
    DiagramItemComputation *a = drawing.node({0, 0});
    DiagramItemComputation *b = drawing.node({300, 100});
    DiagramItemComputation *c = drawing.node({300, 300});
    DiagramItemComputation *d = drawing.node({0, 400});
    // Second ports, registered as the node's menu registers them.
    drawing.scene().addDiagramItem(a->addOutput());
    drawing.scene().addDiagramItem(d->addInput());
    const std::vector<DiagramItem *> arcs = {
        drawing.arc(a->outputs().at(0), d->inputs().at(0)), drawing.arc(a->outputs().at(1), b->inputs().at(0)),
        drawing.arc(b->outputs().at(0), c->inputs().at(0)), drawing.arc(c->outputs().at(0), d->inputs().at(1)),
        drawing.arc(d->outputs().at(0), a->inputs().at(0))};
    dynamic_cast<DiagramItemPlace &>(*arcs.back()).place()->setInitialTokens(4);
    MainWindowProbe &window = drawing.window;
    window.ui.actionOptimizationsMEGEqualization->trigger();
    // In the middle of a simulation: the display saves the brushes as the step left them.
    window.ui.actionSimulationStepByStep->trigger();
    const QBrush stepped = a->brush();
    const std::vector<QBrush> before = markBrushes(arcs);

    std::vector<QBrush> shown;
    drawing.prompts.answerMessage([&] {
        shown = markBrushes(arcs);
        return QMessageBox::Ok;
    });
    window.ui.actionOptimizationsShowEqualization->trigger();
    const QBrush red(Qt::red);
    const QBrush blue(Qt::blue);
    EXPECT_EQ(shown, (std::vector<QBrush>{red, blue, blue, blue, blue}));
    EXPECT_EQ(drawing.prompts.shown("warning").back().text,
              "You can see added latencies in red and unmodified in blue\n There is 2 additional latencies");
    EXPECT_NE(shown, before);
    EXPECT_EQ(markBrushes(arcs), shown) << "the marks keep their colours when the box closes";
    EXPECT_FALSE(window._simulationPrepared);

    a->setBrush(QBrush(Qt::black));
    window.ui.actionSimulationFinished->trigger();
    EXPECT_EQ(a->brush(), stepped) << "Finished gives back what the display saved";
    EXPECT_EQ(markBrushes(arcs), shown) << "but no mark: their brushes are not saved";
}

TEST(ItemHighlighting, ShowCapacitySizingPaintsTheStationBoxesAndTheyStayAfterItsBox)
{
    Drawing drawing(GraphKind::LID);
    DiagramItemComputation *a = drawing.node({0, 0});
    DiagramItemComputation *b = drawing.node({200, 200});
    const std::vector<DiagramItem *> arcs = {drawing.arc(a->outputs().at(0), b->inputs().at(0)),
                                             drawing.arc(b->outputs().at(0), a->inputs().at(0))};
    RelayStation *widened = dynamic_cast<DiagramItemRelayStation &>(*arcs[0]).relayStation();
    RelayStation *kept = dynamic_cast<DiagramItemRelayStation &>(*arcs[1]).relayStation();
    // As a sizing run over both stations leaves it: two tokens of room added
    // to the first one, nothing to the second.
    widened->capacity = 4;
    kept->capacity = 2;
    drawing.window._capacitySizing->mapEdgesRelayStation = {widened, kept};
    const std::vector<QBrush> before = markBrushes(arcs);

    std::vector<QBrush> shown;
    drawing.prompts.answerMessage([&] {
        shown = markBrushes(arcs);
        return QMessageBox::Ok;
    });
    drawing.window.ui.actionOptimizationsShowCapacitySizing->trigger();
    EXPECT_EQ(shown, (std::vector<QBrush>{QBrush(Qt::red), QBrush(Qt::blue)}));
    EXPECT_EQ(drawing.prompts.shown("warning").back().text,
              "You can see added latencies in red and unmodified in blue\n There is 2 additional capacities");
    EXPECT_NE(shown, before);
    EXPECT_EQ(markBrushes(arcs), shown);
}

TEST(ItemHighlighting, ViewsNeverReadARecordWhosePlaceWasDeleted)
{
    Drawing drawing(GraphKind::MG);
    DiagramItemComputation *a = drawing.node({0, 0});
    DiagramItemComputation *b = drawing.node({200, 200});
    DiagramItem *ab = drawing.arc(a->outputs().at(0), b->inputs().at(0));
    DiagramItem *ba = drawing.arc(b->outputs().at(0), a->inputs().at(0));
    dynamic_cast<DiagramItemPlace &>(*ba).place()->setInitialTokens(1);
    MainWindowProbe &window = drawing.window;
    window.ui.actionOptimizationsMEGEqualization->trigger();
    // Deleting the item frees the place that the kept record points to.
    drawing.scene().deleteItem(ba);

    window.ui.actionOptimizationsShowEqualization->trigger();
    EXPECT_EQ(drawing.prompts.shown("warning").back().text, "You need to run Equalization before showing results");
    // The circuits view lists nothing and says so rather than show the list.
    window.ui.actionOptimizationsShowCircuits->trigger();
    EXPECT_EQ(window._circuitsModel->rowCount(), 0);
    EXPECT_EQ(drawing.prompts.shown("information").back().text,
              "No circuit listed yet: Optimizations > MEG > Equalization lists them.");
    window.clickedListCircuits(window._circuitsModel->index(0, 0));
    EXPECT_TRUE(highlightedAmong({a, b, ab}).empty());
}

} // namespace
