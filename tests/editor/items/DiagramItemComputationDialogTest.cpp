/*
 * Drives the property dialog of a computation item from start to end: draw a transition in a scene
 * of a given graph kind, prepare its model node, open the dialog with a script that reads and
 * edits widgets by object name, then look at node, label and box. The script runs while showDialog
 * is busy, so expectations inside it see the open dialog and those after runDialog see what was
 * written back. The tests also separate what is stored at once by the Set buttons from what is
 * stored only when the dialog is accepted.
 */
#include "items/DiagramItemComputation.h"

#include "editor/support/ModelScenes.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "model/GraphMG.h"
#include "model/GraphSDF.h"
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/Place.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vaxlor::test;

namespace {

QString text(const QDialog &dialog, const char *name)
{
    return child<QLineEdit>(dialog, name)->text();
}

// setText replaces the whole content and does not emit textEdited, unlike real typing.
void type(const QDialog &dialog, const char *name, const QString &value)
{
    child<QLineEdit>(dialog, name)->setText(value);
}

bool ticked(const QDialog &dialog, const char *name)
{
    return child<QCheckBox>(dialog, name)->isChecked();
}

// The texts come in combo order, so a position in the list is also the index to pass to
// setCurrentIndex.
QStringList entries(const QDialog &dialog, const char *name)
{
    QStringList list;
    const auto *combo = child<QComboBox>(dialog, name);
    for (int i = 0; i < combo->count(); ++i)
        list << combo->itemText(i);
    return list;
}

// click() does nothing on a disabled button, so a script only has an effect through buttons that
// are enabled.
void click(const QDialog &dialog, const char *name)
{
    child<QPushButton>(dialog, name)->click();
}

class DiagramItemComputationDialogTest : public ::testing::Test {
protected:
    // Starts a graph of the given kind and clicks the transition tool at (100, 40), the point that
    // the expected positions in the tests start from. The cast gives null if the click made no
    // computation item.
    DiagramItemComputation *drawTransition(int kind)
    {
        newGraph(scene, kind);
        return dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::Transition, QPointF(100, 40)));
    }

    /// Opens the item's dialog, runs the script on it and ends it with result.
    void runDialog(DiagramItemComputation &item, const std::function<void(QDialog &)> &script,
                   int result = QDialog::Accepted)
    {
        // The answer has to be set up before showDialog, which opens the dialog that it handles.
        // The lambda refers to script without copying it, so it must be used up before runDialog
        // returns.
        prompts.answerDialog([&script, result](QDialog &dialog) {
            script(dialog);
            return result;
        });
        item.showDialog();
    }

    // Declared before scene, so it is created first and destroyed last and is there for the
    // scene's whole life.
    ScriptedPrompts prompts;
    DiagramScene scene;
};

TEST_F(DiagramItemComputationDialogTest, ANodeNamedAfterAMoveShowsItsLabelOnTheNode)
{
    DiagramItemComputation *item = drawTransition(GraphKind::MG);
    item->setPos(0, 120);
    runDialog(*item, [](QDialog &dialog) { type(dialog, "name", "producer"); });
    ASSERT_NE(item->nameLabel(), nullptr);
    EXPECT_EQ(item->nameLabel()->toPlainText(), "producer");
    EXPECT_EQ(item->nameLabel()->scenePos(), item->sceneRect().topLeft());
    // The box was drawn at (100, 40) and the item then moved by (0, 120), which puts its corner at
    // (100, 160) in the scene. A label placed by the item's unmoved rectangle would end up at
    // (100, 40).
    EXPECT_EQ(item->sceneRect().topLeft(), QPointF(100, 160));
}

TEST_F(DiagramItemComputationDialogTest, ConnectivityFiguresFollowPortsAndSlots)
{
    // Each row varies either the ports on the drawing or the slots in the node. An extra input
    // port without a place turns pureInput off and partialInput on and brings up the message. One
    // place on the single output turns pureOutput off, yet partialOutput stays off.
    const struct {
        int extraInputs;
        std::size_t wiredOutputs;
        const char *placesIn, *placesOut, *readyIn;
        bool pureInput, pureOutput, partialInput, partialOutput;
        const char *connectivity;
    } cases[] = {
        {0, 0, "0", "0", "1", true, true, false, false, ""},
        {1, 0, "0", "0", "0", false, true, true, false, "One or more unconnected inputs\n"},
        {0, 1, "0", "1", "1", true, false, false, false, ""},
    };
    Place place;
    for (const auto &c : cases) {
        // Packs both numbers of the case into one: one extra input and no wired output give 10,
        // the reverse gives 1.
        SCOPED_TRACE(c.extraInputs * 10 + static_cast<int>(c.wiredOutputs));
        DiagramItemComputation *item = drawTransition(GraphKind::MG);
        for (int i = 0; i < c.extraInputs; ++i)
            item->addInput();
        // With a count of 0 this leaves the list empty, so only the last case points the node at
        // the local place.
        item->nodeMG()->outputs.assign(c.wiredOutputs, &place);
        runDialog(*item, [&](QDialog &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Computation Properties");
            EXPECT_EQ(text(dialog, "graphInputPlaces"), QString::number(1 + c.extraInputs));
            EXPECT_EQ(text(dialog, "graphOutputPlaces"), "1");
            EXPECT_EQ(text(dialog, "inputPlaces"), c.placesIn);
            EXPECT_EQ(text(dialog, "outputPlaces"), c.placesOut);
            EXPECT_EQ(text(dialog, "inputPlacesReady"), c.readyIn);
            EXPECT_EQ(text(dialog, "outputPlacesReady"), "0");
            EXPECT_EQ(ticked(dialog, "executable"), c.pureInput);
            EXPECT_EQ(ticked(dialog, "pureInput"), c.pureInput);
            EXPECT_EQ(ticked(dialog, "pureOutput"), c.pureOutput);
            EXPECT_EQ(ticked(dialog, "partialInput"), c.partialInput);
            EXPECT_EQ(ticked(dialog, "partialOutput"), c.partialOutput);
            EXPECT_EQ(text(dialog, "connectivity"), c.connectivity);
        });
        // place is local to the test while the scene belongs to the fixture and outlives it.
        // Clearing the list keeps the node from holding a pointer to a place that is gone.
        item->nodeMG()->outputs.clear();
    }
}

TEST_F(DiagramItemComputationDialogTest, TokenCombosShowTheWeightsOfEachKind)
{
    // entries is the expected list of the input combo, shown the text beside it when the dialog
    // opens. For the SDF kinds the entries are port numbers and shown is the weight of port 0; for
    // the uniform and plain marked kinds the single entry is the weight itself.
    const struct {
        int kind;
        QStringList entries;
        const char *shown;
    } cases[] = {
        {GraphKind::None, {}, "none"},
        {GraphKind::MG, {"1"}, "1"},
        {GraphKind::MGCapacity, {}, ""},
        {GraphKind::SDF, {"0", "1"}, "4"},
        {GraphKind::SDFCapacity, {"0", "1"}, "4"},
        {GraphKind::UniformSDF, {"3"}, "3"},
        {GraphKind::UniformSDFCapacity, {"3"}, "3"},
        {GraphKind::LID, {}, ""},
        {GraphKind::KMEG, {"1"}, "1"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        DiagramItemComputation *item = drawTransition(c.kind);
        // With the port that the item was drawn with, this makes two inputs, matching the two
        // weights set below.
        item->addInput();
        // An accessor gives null when the item has no node of that type, so only the weights
        // belonging to the current kind are set.
        if (item->nodeSDF())
            item->nodeSDF()->inputWeights = {4, 5};
        if (item->nodeSDFCapacity())
            item->nodeSDFCapacity()->inputWeights = {4, 5};
        if (item->nodeUniformSDF())
            item->nodeUniformSDF()->weight = 3;
        if (item->nodeUniformSDFCapacity())
            item->nodeUniformSDFCapacity()->weight = 3;
        runDialog(*item, [&](QDialog &dialog) {
            EXPECT_EQ(entries(dialog, "inputTokens"), c.entries);
            EXPECT_EQ(text(dialog, "inputToken"), c.shown);
            if (c.kind == GraphKind::SDF) {
                // Choosing port 1 replaces the shown weight 4 by 5, the second value in
                // inputWeights. The output side still has its single port with weight 1.
                child<QComboBox>(dialog, "inputTokens")->setCurrentIndex(1);
                EXPECT_EQ(text(dialog, "inputToken"), "5");
                EXPECT_EQ(entries(dialog, "outputTokens"), QStringList{"0"});
                EXPECT_EQ(text(dialog, "outputToken"), "1");
            }
        });
    }
}

TEST_F(DiagramItemComputationDialogTest, AKindZeroSceneShowsNoneEverywhere)
{
    DiagramItemComputation *item = drawTransition(GraphKind::None);
    runDialog(*item, [](QDialog &dialog) {
        // All these fields read "none" except inputPlacesReady, which reads "1". Going through
        // std::string compares the characters; == on two plain char pointers would compare
        // addresses.
        for (const char *field : {"graphInputPlaces", "graphOutputPlaces", "inputPlaces", "outputPlaces",
                                  "inputPlacesReady", "outputPlacesReady", "inputToken", "outputToken", "name"})
            EXPECT_EQ(text(dialog, field), field == std::string("inputPlacesReady") ? "1" : "none") << field;
        EXPECT_EQ(child<QTextEdit>(dialog, "schedule")->toPlainText(), "none");
        EXPECT_EQ(text(dialog, "safeMinFiring"), "NA");
        EXPECT_EQ(text(dialog, "throughput"), "NA");
    });
}

TEST_F(DiagramItemComputationDialogTest, SetWritesThePortWeightEvenWhenTheDialogIsCancelled)
{
    DiagramItemComputation *item = drawTransition(GraphKind::SDF);
    item->addInput();
    item->addOutput();
    runDialog(
        *item,
        [](QDialog &dialog) {
            // The port must be chosen before the weight is typed, because a change of the combo
            // overwrites the edit with that port's present weight.
            child<QComboBox>(dialog, "inputTokens")->setCurrentIndex(1);
            type(dialog, "inputToken", "3");
            click(dialog, "setInputToken");
            child<QComboBox>(dialog, "outputTokens")->setCurrentIndex(1);
            type(dialog, "outputToken", "7");
            click(dialog, "setOutputToken");
        },
        QDialog::Rejected);
    // Only the second weight of each side changes, since index 1 was selected. The dialog ended as
    // rejected, so the values must have been stored by the Set click itself.
    EXPECT_EQ(item->nodeSDF()->inputWeights, (std::vector<unsigned int>{1, 3}));
    EXPECT_EQ(item->nodeSDF()->outputWeights, (std::vector<unsigned int>{1, 7}));
    EXPECT_TRUE(prompts.shown("warning").empty());
}

TEST_F(DiagramItemComputationDialogTest, SetRefusesTextsThatAreNoPositiveWeight)
{
    // 4294967296 is 2 to the power of 32, one more than a 32-bit unsigned int can hold, and is
    // answered like a text that is no number. "-2" does count as a number and gets the other
    // message, together with 0.
    const struct {
        const char *typed;
        const char *warning;
    } cases[] = {
        {"abc", "Type a number please.\n"},
        {"", "Type a number please.\n"},
        {"4294967296", "Type a number please.\n"},
        {"0", "Type a number greater than 0 please.\n"},
        {"-2", "Type a number greater than 0 please.\n"},
    };
    DiagramItemComputation *item = drawTransition(GraphKind::SDF);
    for (const auto &c : cases) {
        runDialog(*item, [&c](QDialog &dialog) {
            type(dialog, "inputToken", c.typed);
            click(dialog, "setInputToken");
        });
        // back() on an empty list is undefined, so the test has to stop here if no warning came.
        ASSERT_FALSE(prompts.shown("warning").empty()) << c.typed;
        EXPECT_EQ(prompts.shown("warning").back().title, "DiagramItemComputation");
        EXPECT_EQ(prompts.shown("warning").back().text, c.warning) << c.typed;
        EXPECT_EQ(item->nodeSDF()->inputWeights, std::vector<unsigned int>{1});
    }
    // The list grows over all cases, which is why back() is read above. The total shows that each
    // case raised exactly one warning.
    EXPECT_EQ(prompts.shown("warning").size(), std::size(cases));
}

TEST_F(DiagramItemComputationDialogTest, UniformKindsSetTheirOneWeightFromEitherSide)
{
    DiagramItemComputation *item = drawTransition(GraphKind::UniformSDF);
    runDialog(*item, [](QDialog &dialog) {
        type(dialog, "inputToken", "4");
        click(dialog, "setInputToken");
    });
    EXPECT_EQ(item->nodeUniformSDF()->weight, 4u);
    runDialog(*item, [](QDialog &dialog) {
        // The 4 set from the input side comes back on the output side, because this kind keeps one
        // weight for both.
        EXPECT_EQ(entries(dialog, "outputTokens"), QStringList{"4"});
        type(dialog, "outputToken", "6");
        click(dialog, "setOutputToken");
    });
    EXPECT_EQ(item->nodeUniformSDF()->weight, 6u);
}

TEST_F(DiagramItemComputationDialogTest, MarkedGraphKindsAcceptASetButChangeNothing)
{
    DiagramItemComputation *item = drawTransition(GraphKind::MG);
    runDialog(*item, [](QDialog &dialog) {
        type(dialog, "inputToken", "5");
        click(dialog, "setInputToken");
        // The typed text stays in the edit although nothing is stored, so the field alone does not
        // tell whether a Set took effect.
        EXPECT_EQ(text(dialog, "inputToken"), "5");
    });
    EXPECT_TRUE(prompts.shown("warning").empty());
    EXPECT_TRUE(item->nodeMG()->inputs.empty());
}

TEST_F(DiagramItemComputationDialogTest, SafeMinimumFiringShowsOnceTheRepetitionCountsAreSolved)
{
    DiagramItemComputation *item = drawTransition(GraphKind::SDF);
    // The count alone is not enough: the first dialog still shows "NA" with 3 in the node. Once
    // lpSolved is set on the graph, the second one shows 3.
    item->nodeSDF()->repetitionCount = 3;
    item->nodeSDF()->_schedule.fromString("10(1)");
    runDialog(*item, [](QDialog &dialog) { EXPECT_EQ(text(dialog, "safeMinFiring"), "NA"); });
    scene.mode->graphSDF()->lpSolved = true;
    runDialog(*item, [](QDialog &dialog) {
        EXPECT_EQ(text(dialog, "safeMinFiring"), "3");
        EXPECT_EQ(text(dialog, "throughput"), "NA");
        EXPECT_EQ(child<QTextEdit>(dialog, "schedule")->toPlainText(), "10(1)");
    });
}

TEST_F(DiagramItemComputationDialogTest, ThroughputShowsTheLastEqualizationsCriticalRatio)
{
    newGraph(scene, GraphKind::MG);
    auto *first = dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::Transition, QPointF(0, 0)));
    auto *second =
        dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::Transition, QPointF(0, 100)));
    // The two places close a cycle: first, there, second, back and first again. The test owns
    // them, and the model gets plain pointers. Each place is entered three times: as an output of
    // its source, as an input of its target and in the graph's arcs.
    auto there = std::make_unique<Place>();
    auto back = std::make_unique<Place>();
    back->setInitialTokens(1);
    first->nodeMG()->outputs = {there.get()};
    second->nodeMG()->inputs = {there.get()};
    second->nodeMG()->outputs = {back.get()};
    first->nodeMG()->inputs = {back.get()};
    scene.mode->graphMG()->arcs = {there.get(), back.get()};
    runDialog(*first, [](QDialog &dialog) { EXPECT_EQ(text(dialog, "throughput"), "NA"); });
    scene.mode->graphMG()->equalization(false);
    runDialog(*first, [](QDialog &dialog) {
        // The cycle holds one token, the one put in back, over two places, which gives 1/2. Before
        // equalization ran, the same field read "NA".
        EXPECT_EQ(text(dialog, "throughput"), "1/2");
        EXPECT_EQ(text(dialog, "safeMinFiring"), "NA");
    });
}

TEST_F(DiagramItemComputationDialogTest, OkRenamesTheNodeAndItsLabel)
{
    DiagramItemComputation *item = drawTransition(GraphKind::SDF);
    runDialog(*item, [](QDialog &dialog) {
        EXPECT_EQ(text(dialog, "name"), "");
        type(dialog, "name", "filter");
    });
    EXPECT_EQ(item->nodeSDF()->name, "filter");
    ASSERT_NE(item->nameLabel(), nullptr);
    EXPECT_EQ(item->nameLabel()->toPlainText(), "filter");
    // In contrast to the port weights, a name is written only on acceptance, so the rejected
    // dialog leaves "filter" in place.
    runDialog(
        *item, [](QDialog &dialog) { type(dialog, "name", "ignored"); }, QDialog::Rejected);
    EXPECT_EQ(item->nodeSDF()->name, "filter");
    runDialog(*item, [](QDialog &dialog) {
        EXPECT_EQ(text(dialog, "name"), "filter");
        type(dialog, "name", "");
    });
    EXPECT_EQ(item->nodeSDF()->name, "");
    // Accepting an empty name removes the label altogether instead of leaving one without text.
    EXPECT_EQ(item->nameLabel(), nullptr);
}

TEST_F(DiagramItemComputationDialogTest, CapacityMarkedGraphsAndLIDKeepNoName)
{
    for (int kind : {GraphKind::MGCapacity, GraphKind::LID}) {
        DiagramItemComputation *item = drawTransition(kind);
        // The dialog is accepted with a name typed in, yet for these kinds neither the label nor
        // the node takes it.
        runDialog(*item, [](QDialog &dialog) { type(dialog, "name", "lost"); });
        EXPECT_EQ(item->nameLabel(), nullptr) << kind;
        EXPECT_TRUE(graphNodes(scene, kind).back()->name.empty()) << kind;
    }
}

TEST_F(DiagramItemComputationDialogTest, AnItemWithoutItsNodeShowsLikeKindZeroAndWritesNothing)
{
    DiagramItemComputation *item = drawTransition(GraphKind::SDF);
    // The copy has no model node of its own. The test owns it through the unique_ptr, which
    // deletes it at the end.
    std::unique_ptr<DiagramItem> copy(item->clone(nullptr));
    auto &clone = dynamic_cast<DiagramItemComputation &>(*copy);
    runDialog(clone, [](QDialog &dialog) {
        EXPECT_EQ(text(dialog, "inputPlaces"), "none");
        EXPECT_TRUE(entries(dialog, "inputTokens").isEmpty());
        type(dialog, "inputToken", "9");
        click(dialog, "setInputToken");
        type(dialog, "name", "copy");
    });
    EXPECT_EQ(clone.nameLabel(), nullptr);
    // The Set click and the new name in the copy's dialog must not reach the node of the item it
    // was cloned from.
    EXPECT_EQ(item->nodeSDF()->inputWeights, std::vector<unsigned int>{1});
    EXPECT_TRUE(item->nodeSDF()->name.empty());
}

TEST_F(DiagramItemComputationDialogTest, TheGraphicTabMovesAndSizesTheBoxButNotItsPorts)
{
    DiagramItemComputation *item = drawTransition(GraphKind::SDF);
    // Taken before the dialog opens, to compare with after the box has moved.
    const QRectF port = item->inputs()[0]->sceneBoundingRect();
    // The colour has to be waiting before the script clicks the button that asks for one.
    prompts.answerColor(QColor(Qt::magenta));
    runDialog(*item, [](QDialog &dialog) {
        EXPECT_EQ(text(dialog, "rectX"), "100");
        EXPECT_EQ(text(dialog, "rectY"), "40");
        EXPECT_EQ(text(dialog, "rectW"), "60");
        EXPECT_EQ(text(dialog, "rectH"), "15");
        type(dialog, "rectX", "120");
        type(dialog, "rectW", "abc");
        type(dialog, "penWidthLineEdit", "3");
        click(dialog, "fillBrushColorButton");
    });
    // X becomes 120, and the text "abc" counts as width 0. The fields left alone are written back
    // as shown, y 40 and height 15. The tooltip follows with the corners (120, 40) and (120 + 0,
    // 40 + 15).
    EXPECT_EQ(item->rect(), QRectF(120, 40, 0, 15));
    EXPECT_EQ(item->toolTip(), "Computation in (X:120,Y:40),(X:120,Y:55)");
    EXPECT_EQ(item->pen().width(), 3);
    EXPECT_EQ(item->brush().color(), QColor(Qt::magenta));
    EXPECT_EQ(item->inputs()[0]->sceneBoundingRect(), port);
}

} // namespace
