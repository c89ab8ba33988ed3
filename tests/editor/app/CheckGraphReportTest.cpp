/*
 * Checks the HTML report on the current graph, first by calling the writer directly and at the end
 * through the menu command and its dialog. Expected texts are put together from shared fragments
 * in the order the report prints them: title, counts, figures or a safety verdict, then the
 * structure for the kinds that have one. Graphs are built, handed to the mode and, where a test
 * needs figures, equalized on the model before the report is read. The report must show figures
 * just when a record that fits the graph exists, and otherwise say which command computes them.
 */
#include "app/CheckGraphReport.h"

#include "analysis/Equalization.h"
#include "editor/support/AnalysisModels.h"
#include "editor/support/MainWindowProbe.h"
#include "editor/support/ScriptedPrompts.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NodeKMEG.h"
#include "model/NodeLI.h"
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeTransitionKMEG.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/ShellNode.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include "support/TestEnvironment.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>

using namespace vaxlor::test;

namespace {

const QString title = QStringLiteral("<h3> Check Graph Results </h3>\n");
const QString mgCounts2 = QStringLiteral("<h2> MG </h2>\n<b> # Nodes </b> : 2<br> \n<b> # Arcs  </b> : 2<br> \n");
// One of three structure verdicts. A graph gets one of them, and the kinds with capacities and LID
// get none, which the tests check by comparing the text to its end.
const QString disjointSccs =
    QStringLiteral("<b> The graph is a set of disjoints SCCs, you can run an ASAP firing rule safely</b><br>\n");
const QString acyclic = QStringLiteral("<b> The graph is acyclic </b><br>\n");
const QString dagOfSccs = QStringLiteral("<b> The graph contains at least a DAG of SCCs, this means that running "
                                         "an ASAP firing rule is not safe</b><br>\n");
const QString safe = QStringLiteral("<h2> The graph is safe and have bounded places </h2>\n");

/// The equalization block of a graph whose figures no run has computed.
QString notComputed(const QString &command)
{
    // The same phrase stands in for all five figures, so a report cannot mix computed and missing
    // ones without failing the comparison.
    const QString notYet = "not computed yet, " + command + " computes it";
    return "<b> Throughput </b> : " + notYet + "<br> \n<b> Periodicity/Period </b> : " + notYet +
           "<br> \n<b> Dead-lock freeness </b>: " + notYet + "<br>\n<b> K-Safety </b>: " + notYet +
           "<br>\n<b> Equalization added latencies </b> : " + notYet + "<br> \n";
}
const QString mgNotComputed = notComputed("Optimizations > MEG > Equalization");

// Gives each test a window of its own, with the message boxes scripted and recorded.
class CheckGraphReportTest : public ::testing::Test {
protected:
    DiagramSceneMyMode &mode() { return *window._scene->mode; }
    // Writes the report anew on each call. For kinds with a safety verdict a call also shows a
    // box, so a test that counts boxes should call it once for each graph.
    QString report() { return CheckGraphReport::write(mode(), &window); }

    ModelGraph<GraphMG> mg;
    ModelGraph<GraphMGCapacity> mgCapacity;
    ModelGraph<GraphLID> lid;
    ScriptedPrompts prompts;
    MainWindowProbe window;
    StreamCapture out{std::cout};
    StreamCapture err{std::cerr};
};

TEST_F(CheckGraphReportTest, NoGraphOfTheCurrentKindGivesTheTitleAlone)
{
    // The mode starts without any graph; this is the plain case of the rule, followed by a switch
    // to another kind.
    EXPECT_EQ(report(), title);
    // A kind whose graph the scene does not hold.
    mode().setGraphKind(3);
    EXPECT_EQ(report(), title);
    // Nothing to check also means no box to dismiss.
    EXPECT_TRUE(prompts.shown().empty());
}

TEST_F(CheckGraphReportTest, MarkedGraphWithoutEqualizationGivesCountsAndItsStructure)
{
    struct Case {
        const char *name;
        // A function rather than a finished graph, because release() hands the graph over and each
        // case needs a builder of its own.
        std::function<void(ModelGraph<GraphMG> &)> build;
        QString expected;
    };
    const Case cases[] = {
        {"empty graph", [](ModelGraph<GraphMG> &) {},
         QStringLiteral("<h2> MG </h2>\n<b> # Nodes </b> : 0<br> \n<b> # Arcs  </b> : 0<br> \n") + mgNotComputed +
             acyclic},
        {"self loop", [](ModelGraph<GraphMG> &g) { g.nodes(1).arc(0, 0, 1); },
         QStringLiteral("<h2> MG </h2>\n<b> # Nodes </b> : 1<br> \n<b> # Arcs  </b> : 1<br> \n") + mgNotComputed +
             acyclic},
        {"chain", [](ModelGraph<GraphMG> &g) { g.nodes(3).arc(0, 1, 0).arc(1, 2, 0); },
         QStringLiteral("<h2> MG </h2>\n<b> # Nodes </b> : 3<br> \n<b> # Arcs  </b> : 2<br> \n") + mgNotComputed +
             acyclic},
        {"ring", [](ModelGraph<GraphMG> &g) { g.nodes(2).ring({0, 1}, 1); }, mgCounts2 + mgNotComputed + disjointSccs},
        {"two rings joined", [](ModelGraph<GraphMG> &g) { g.nodes(4).ring({0, 1}, 1).ring({2, 3}, 1).arc(1, 2, 0); },
         QStringLiteral("<h2> MG </h2>\n<b> # Nodes </b> : 4<br> \n<b> # Arcs  </b> : 5<br> \n") + mgNotComputed +
             dagOfSccs},
    };
    for (const Case &c : cases) {
        ModelGraph<GraphMG> graph;
        c.build(graph);
        // The graph must be installed before report(), which reads it from the mode.
        mode().setGraphMG(graph.release());
        EXPECT_EQ(report(), title + c.expected) << c.name;
        mode().setGraphMG(nullptr);
    }
}

// The ring has 1 token on 2 arcs, hence throughput 1 / 2, periodicity 1 and period 2. As the
// single circuit it has nothing to be balanced against, so no latency is added.
TEST_F(CheckGraphReportTest, EqualizedMarkedGraphReportsItsCriticalCircuit)
{
    mg.nodes(2).ring({0, 1}, 1);
    mode().setGraphMG(mg.release());
    // Runs on the model itself, not through the menu, and leaves behind the record that the report
    // reads.
    mode().graphMG()->equalization(false);
    EXPECT_EQ(report(), title + mgCounts2 +
                            "<b> Throughput </b> : 1 / 2<br> \n"
                            "<b> Periodicity/Period </b> : 1 / 2<br> \n"
                            "<b> Dead-lock freeness </b>: YES<br>\n"
                            "<b> K-Safety </b>: 1<br>\n"
                            "<b> Equalization added latencies </b> : 0<br> \n" +
                            disjointSccs);
}

// Without a token the ring can never fire: the throughput is 0 / 2, there is no period to give,
// and the dead-lock line turns to NO.
TEST_F(CheckGraphReportTest, CriticalCircuitWithoutTokensHasNoPeriodicity)
{
    mg.nodes(2).ring({0, 1}, 0);
    mode().setGraphMG(mg.release());
    mode().graphMG()->equalization(false);
    const QString text = report();
    EXPECT_TRUE(text.contains("<b> Throughput </b> : 0 / 2<br> \n<b> Periodicity/Period </b> : - / -<br> \n"))
        << text.toStdString();
    EXPECT_TRUE(text.contains("<b> Dead-lock freeness </b>: NO<br>\n<b> K-Safety </b>: 0<br>\n"));
}

TEST_F(CheckGraphReportTest, UnequalLatenciesAreReportedAsAdded)
{
    // Two paths from 0 to 3, of one and of three arcs, closed by one token:
    // the short path needs two more latencies to keep pace.
    mg.nodes(4).arc(0, 3, 0).arc(0, 1, 0).arc(1, 2, 0).arc(2, 3, 0).arc(3, 0, 4);
    mode().setGraphMG(mg.release());
    mode().graphMG()->equalization(false);
    EXPECT_TRUE(report().contains("<b> Equalization added latencies </b> : 2<br> \n")) << report().toStdString();
}

// A record computed for an earlier shape of the graph must not be reported: after the edit the
// figures fall back to "not computed yet", and the structure is worked out from what is left.
TEST_F(CheckGraphReportTest, StaleEqualizationRecordIsLeftOut)
{
    mg.nodes(2).ring({0, 1}, 1);
    mode().setGraphMG(mg.release());
    GraphMG &graph = *mode().graphMG();
    graph.equalization(false);
    // The drawing loses the place 1 -> 0: it leaves the graph and its nodes.
    Place *removed = graph.arcs.back();
    // Takes the place out of the list without deleting it. The end lists of both nodes are emptied
    // as well, since a place left there could still be followed as an arc.
    graph.arcs.pop_back();
    graph.nodes[1]->outputs.clear();
    graph.nodes[0]->inputs.clear();
    EXPECT_FALSE(removed == nullptr);
    // One arc is left between the two nodes, so the former ring now counts as acyclic.
    EXPECT_EQ(report(), title + "<h2> MG </h2>\n<b> # Nodes </b> : 2<br> \n<b> # Arcs  </b> : 1<br> \n" +
                            mgNotComputed + acyclic);
}

// No run or a pre-simulation without circuits must both read as "not computed yet", for live and
// dead rings alike.
TEST_F(CheckGraphReportTest, WithoutEqualizationNoFigureIsClaimed)
{
    struct Case {
        const char *name;
        unsigned int tokens;
        std::function<void(GraphMG &)> run;
    };
    const Case cases[] = {
        {"a live ring", 1, [](GraphMG &) {}},
        {"a dead ring", 0, [](GraphMG &) {}},
        // The pre-simulation of a single component keeps a record without circuits.
        {"a live ring after a pre-simulation", 1, [](GraphMG &graph) { graph.preSimulation(); }},
        {"a dead ring after a pre-simulation", 0, [](GraphMG &graph) { graph.preSimulation(); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ModelGraph<GraphMG> graph;
        graph.nodes(3).ring({0, 1, 2}, c.tokens);
        mode().setGraphMG(graph.release());
        // Runs after the graph is installed, so the record belongs to the graph that is reported.
        c.run(*mode().graphMG());
        const QString text = report();
        // The two texts that figures from an empty record would produce. YES is ruled out even for
        // the live rings, because no run has established it.
        EXPECT_FALSE(text.contains("0 / 0")) << text.toStdString();
        EXPECT_FALSE(text.contains("YES")) << text.toStdString();
        EXPECT_TRUE(text.contains(mgNotComputed)) << text.toStdString();
        mode().setGraphMG(nullptr);
    }
}

TEST_F(CheckGraphReportTest, IncompleteCircuitsGiveTheThroughputAndAskForASmallerGraph)
{
    struct Case {
        std::size_t limit;
        std::size_t stored;
    };
    // Two rings joined one way make the pre-simulation search circuits; the
    // limit stops it before the first ring's circuit, or between the two. A
    // search stopped before it stored anything was run all the same.
    const Case cases[] = {{0, 0}, {100, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.limit);
        ModelGraph<GraphMG> rings;
        // The first ring has 1 token on 2 arcs, the second 3 on 2, so the slower one sets the
        // throughput at 1 / 2.
        rings.nodes(4).ring({0, 1}, 1).ring({2, 3}, 3).arc(1, 2, 0);
        mode().setGraphMG(rings.release());
        GraphMG &graph = *mode().graphMG();
        // Has to be set before the pre-simulation, which is what runs the search.
        graph.circuitSearch.memoryLimit = c.limit;
        graph.preSimulation();
        // Confirms that the limit stopped the search where the case means it to; otherwise the
        // text below would be checked against the wrong situation.
        ASSERT_FALSE(graph.lastEqualization->circuitsComplete());
        ASSERT_EQ(graph.lastEqualization->circuits.size(), c.stored);
        const QString tooMany = "needs a smaller graph: the graph has more circuits than can be listed";
        const QString text = report();
        // Throughput and dead-lock freeness are given even when no circuit was stored, so they
        // cannot depend on the list. The other three figures need it in full and ask for a smaller
        // graph.
        EXPECT_TRUE(text.contains("<b> Throughput </b> : 1 / 2<br> \n<b> Periodicity/Period </b> : " + tooMany +
                                  "<br> \n<b> Dead-lock freeness </b>: YES<br>\n<b> K-Safety </b>: " + tooMany +
                                  "<br>\n<b> Equalization added latencies </b> : " + tooMany + "<br> \n"))
            << text.toStdString();
        mode().setGraphMG(nullptr);
    }
}

// The first report adds the back arcs to the graph. The count must still be the 2 forward arcs,
// not 4, and a second report must not build them again.
TEST_F(CheckGraphReportTest, CapacityGraphIsInitialisedOnceAndCountsItsForwardArcs)
{
    mgCapacity.nodes(2).arc(0, 1, 0, 1).arc(1, 0, 1, 1);
    mode().setGraphMGCapacity(mgCapacity.release());
    const QString expected =
        title + "<h2> MGCapacity </h2>\n<b> # Nodes </b> : 2<br> \n<b> # Arcs  </b> : 2<br> \n" + mgNotComputed;
    EXPECT_EQ(report(), expected);
    GraphMGCapacity &graph = *mode().graphMGCapacity();
    ASSERT_TRUE(graph.backpressure_initialized);
    ASSERT_EQ(graph.arcs_backpressure.size(), 2u);
    // Kept to compare by address: a second initialisation would put another place here or lengthen
    // the list.
    const PlaceCapacity *firstBackPlace = graph.arcs_backpressure[0];
    EXPECT_EQ(report(), expected);
    EXPECT_EQ(graph.arcs_backpressure[0], firstBackPlace);
}

// LID uses its own names for nodes and arcs and has no structure verdict, so the start and the end
// of the text are checked apart.
TEST_F(CheckGraphReportTest, EqualizedLidReportsShellWrappersAndRelayStations)
{
    lid.nodes<ShellNode>(2).ring({0, 1}, 1);
    mode().setGraphLID(lid.release());
    mode().graphLID()->equalization(false);
    const QString text = report();
    EXPECT_TRUE(text.startsWith(title + "<h2> LID </h2>\n<b> # Shell-Wrappers </b> : 2<br> \n"
                                        "<b> # Relay-Stations  </b> : 2<br> \n<b> Throughput </b> : "))
        << text.toStdString();
    // The back relay stations take part in the circuits that LID equalizes.
    EXPECT_TRUE(QRegularExpression("<b> Dead-lock freeness </b>: YES<br>\n<b> K-Safety </b>: 3<br>\n"
                                   "<b> Equalization added latencies </b> : [0-9]+<br> \n$")
                    .match(text)
                    .hasMatch())
        << text.toStdString();
}

// Installs a two-node ring of any rate-based kind, with produced as the rate of node 0 on the
// first arc and 1 for the other rates. At 1 both arcs balance. At 2 the first arc asks node 1 to
// fire twice as often as node 0 and the second asks for equal counts, which no firing counts above
// zero satisfy.
template <typename G, typename Node>
void installRing(DiagramSceneMyMode &mode, ModelGraph<G> &model, void (DiagramSceneMyMode::*set)(G *),
                 unsigned int produced)
{
    // The word template is required because the type of model depends on G; without it the < would
    // be parsed as less-than.
    model.template nodes<Node>(2).arc(0, 1, 0, 4, produced, 1).arc(1, 0, 2, 4, 1, 1);
    (mode.*set)(model.release());
}

TEST_F(CheckGraphReportTest, SdfLikeKindsReportTheirSafetyVerdict)
{
    ModelGraph<GraphSDF> sdf;
    ModelGraph<GraphSDFCapacity> sdfCapacity;
    ModelGraph<GraphUniformSDF> uniform;
    ModelGraph<GraphUniformSDFCapacity> uniformCapacity;
    ModelGraph<GraphKMEG> kmeg;
    struct Case {
        const char *boxTitle;
        QString expected;
    };
    const QString counts = QStringLiteral("<b> # Nodes </b> : 2<br> \n<b> # Arcs  </b> : 2<br> \n");
    // Each install also makes its kind the current one, so the report that follows is about the
    // graph just set.
    installRing<GraphSDF, NodeSDF>(mode(), sdf, &DiagramSceneMyMode::setGraphSDF, 1);
    EXPECT_EQ(report(), title + "<h2> SDF </h2>\n" + counts + safe + disjointSccs);
    installRing<GraphSDFCapacity, NodeSDFCapacity>(mode(), sdfCapacity, &DiagramSceneMyMode::setGraphSDFCapacity, 1);
    // The kinds with capacities end after the safety verdict, without the structure line that the
    // others have.
    EXPECT_EQ(report(), title + "<h2> SDFCapacity </h2>\n" + counts + safe);
    installRing<GraphUniformSDF, NodeUniformSDF>(mode(), uniform, &DiagramSceneMyMode::setGraphUniformSDF, 1);
    EXPECT_EQ(report(), title + "<h2> UniformSDF </h2>\n" + counts + safe + disjointSccs);
    installRing<GraphUniformSDFCapacity, NodeUniformSDFCapacity>(mode(), uniformCapacity,
                                                                 &DiagramSceneMyMode::setGraphUniformSDFCapacity, 1);
    EXPECT_EQ(report(), title + "<h2> UniformSDFCapacity </h2>\n" + counts + safe);
    installRing<GraphKMEG, NodeTransitionKMEG>(mode(), kmeg, &DiagramSceneMyMode::setGraphKMEG, 1);
    EXPECT_EQ(report(), title + "<h2> KMEG </h2>\n" + counts + safe + disjointSccs);

    // Five reports give five boxes, in the order of the installs: the title names the kind and the
    // text is the same for all.
    QStringList titles;
    for (const ScriptedPrompts::Shown &box : prompts.shown("warning")) {
        titles.append(box.title);
        EXPECT_EQ(box.text, "The graph is safe and have bounded places");
    }
    EXPECT_EQ(titles, QStringList({"Check SDF Graph", "Check SDFCapacity Graph", "Check UniformSDF Graph",
                                   "Check UniformSDFCapacity Graph", "Check KMEG Graph"}));
}

// The same ring with a rate of 2 on the first arc. The safety verdict changes, while the structure
// line stays, as it looks at the arcs and not at their rates.
TEST_F(CheckGraphReportTest, InconsistentSdfRatesAreReportedUnsafe)
{
    ModelGraph<GraphSDF> sdf;
    installRing<GraphSDF, NodeSDF>(mode(), sdf, &DiagramSceneMyMode::setGraphSDF, 2);
    EXPECT_EQ(report(), title + "<h2> SDF </h2>\n<b> # Nodes </b> : 2<br> \n<b> # Arcs  </b> : 2<br> \n"
                                "<h2> BE CAREFUL ! The graph is not safe and have unbounded places  </h2>\n" +
                            disjointSccs);
    ASSERT_EQ(prompts.shown("warning").size(), 1u);
    EXPECT_EQ(prompts.shown("warning")[0].text, "BE CAREFUL ! The graph is not safe and have unbounded places");
}

// Takes the whole path from the menu action to the dialog, where the other tests call the writer
// directly.
TEST_F(CheckGraphReportTest, CommandWritesTheReportIntoTheShownDialog)
{
    mg.nodes(3).arc(0, 1, 0).arc(1, 2, 0);
    mode().setGraphMG(mg.release());
    window.ui.actionSimulationCheckGraph->trigger();
    const QString notYet = "not computed yet, Optimizations > MEG > Equalization computes it";
    // The dialog is still open once trigger() has returned, so its text can be read afterwards.
    EXPECT_TRUE(window._checkGraphDialog->isVisible());
    // The text edit has parsed the HTML, so the tags are gone and the line breaks come from them.
    // This also shows that the markup is readable by Qt.
    EXPECT_EQ(window.uiCheckGraphDialog.textEdit->toPlainText(),
              "Check Graph Results \nMG \n# Nodes : 3\n# Arcs : 2\n"
              "Throughput : " + notYet + "\nPeriodicity/Period : " + notYet + "\nDead-lock freeness : " + notYet +
                  "\nK-Safety : " + notYet + "\nEqualization added latencies : " + notYet +
                  "\nThe graph is acyclic \n");
    EXPECT_EQ(window.takeLog(), "onMenuSimulationCheckGraph()\n");
}

} // namespace
