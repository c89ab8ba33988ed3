#include "scene/DiagramScene.h"

#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramSceneMyMode.h"

#include "ui_develLogDialog.h"

#include <QDialog>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace vaxlor::test;

namespace {

/// A diagram item standing for a graphics item it does not own, recording
/// what the scene asks of it.
class StandIn : public DiagramItem {
public:
    explicit StandIn(QGraphicsItem *item, std::vector<StandIn *> *highlights = nullptr)
        : _highlights(highlights)
    {
        _item = item;
    }
    void showDialog() override { ++opened; }
    void highlight(bool on) override
    {
        lastHighlight = on;
        if (_highlights)
            _highlights->push_back(this);
    }

    int opened = 0;
    bool lastHighlight = false;

private:
    // Not owned; null when the order of calls is of no interest.
    std::vector<StandIn *> *_highlights;
};

/// A focusable item that records the keys it receives.
class KeyRecorder : public QGraphicsRectItem {
public:
    // Without the focusable flag the scene would not give this item the focus, and no key would
    // reach it.
    KeyRecorder()
        : QGraphicsRectItem(0, 0, 10, 10)
    {
        setFlag(ItemIsFocusable);
    }
    std::vector<int> keys;

protected:
    void keyPressEvent(QKeyEvent *event) override { keys.push_back(event->key()); }
};

class DiagramSceneTest : public ::testing::Test {
protected:
    // Gives a rectangle that is both in the scene and in its registry.
    DiagramItemRect *addRect(const QRectF &rect) { return addRegisteredRect(scene, rect); }

    DiagramScene scene;
};

TEST_F(DiagramSceneTest, RegistryKeepsDuplicatesAndRemovesOnlyTheFirstEntry)
{
    DiagramItemRect *rect = addRect(QRectF(0, 0, 10, 10));
    DiagramItemRect *other = addRect(QRectF(20, 0, 10, 10));
    scene.addDiagramItem(rect);
    EXPECT_EQ(scene.diagramItems(), (std::vector<DiagramItem *>{rect, other, rect}));

    // Entries run rect, other, rect, and removal takes the one at the front. The item stays
    // findable until its last entry goes; a further removal changes nothing.
    scene.removeDiagramItem(rect);
    EXPECT_EQ(scene.diagramItems(), (std::vector<DiagramItem *>{other, rect}));
    EXPECT_EQ(scene.findDiagramItem(rect), rect);
    EXPECT_TRUE(scene.isRegistered(rect));

    scene.removeDiagramItem(rect);
    EXPECT_EQ(scene.findDiagramItem(rect), nullptr);
    EXPECT_FALSE(scene.isRegistered(rect));
    scene.removeDiagramItem(rect);
    EXPECT_EQ(scene.diagramItems(), (std::vector<DiagramItem *>{other}));
}

// Two entries for one graphics item are resolved in opposite ways: lookups by pointer or position
// return the later one, while the properties dialog opens for the earlier.
TEST_F(DiagramSceneTest, LookupsFindTheLaterEntryWhilePropertiesOpenTheEarlier)
{
    auto *shared = new QGraphicsRectItem(0, 0, 50, 50);
    shared->setFlag(QGraphicsItem::ItemIsSelectable);
    scene.addItem(shared);
    StandIn earlier(shared);
    StandIn later(shared);
    scene.addDiagramItem(&earlier);
    scene.addDiagramItem(&later);

    EXPECT_EQ(scene.findDiagramItem(shared), &later);
    EXPECT_EQ(scene.findDiagramItemAt(QPointF(25, 25)), &later);
    EXPECT_EQ(scene.findDiagramItemAt(25, 25), &later);

    shared->setSelected(true);
    scene.showItemProperties();
    EXPECT_EQ(earlier.opened, 1);
    EXPECT_EQ(later.opened, 0);
    scene.removeDiagramItem(&earlier);
    scene.removeDiagramItem(&later);
}

TEST_F(DiagramSceneTest, LookupsAnswerNullForNullEmptyOrUnknown)
{
    EXPECT_EQ(scene.findDiagramItem(nullptr), nullptr);
    EXPECT_EQ(scene.findDiagramItemAt(QPointF(5, 5)), nullptr);
    EXPECT_EQ(scene.findDiagramItemGroup(nullptr), nullptr);
    auto *unregistered = new QGraphicsRectItem(0, 0, 10, 10);
    scene.addItem(unregistered);
    // Null is stored as an entry of its own, yet it never serves as the answer for an item that
    // has no entry.
    scene.addDiagramItem(nullptr);
    EXPECT_EQ(scene.findDiagramItem(unregistered), nullptr);
    EXPECT_EQ(scene.findDiagramItemAt(QPointF(5, 5)), nullptr);
    EXPECT_EQ(scene.diagramItems(), (std::vector<DiagramItem *>{nullptr}));
    scene.removeDiagramItem(nullptr);
    EXPECT_TRUE(scene.diagramItems().empty());
}

TEST_F(DiagramSceneTest, SceneItemAtIndexOfReadsTheSceneListAtTheRegistryIndex)
{
    DiagramItemRect *first = addRect(QRectF(0, 0, 10, 10));
    DiagramItemRect *second = addRect(QRectF(20, 0, 10, 10));
    // The result is positional. Here second is registry entry 1, so entry 1 of scene.items() comes
    // back, whichever item that is: Qt lists the topmost item first, not in registration order.
    EXPECT_EQ(scene.sceneItemAtIndexOf(second), scene.items().at(1));
    EXPECT_EQ(scene.sceneItemAtIndexOf(first), scene.items().at(0));
    DiagramItemRect stray(QRectF(0, 0, 1, 1));
    EXPECT_EQ(scene.sceneItemAtIndexOf(&stray), nullptr);
}

TEST_F(DiagramSceneTest, GroupRegistryKeepsEachGroupOnce)
{
    auto *group = new DiagramItemGroup;
    scene.addItem(group);
    scene.addDiagramItemGroup(group);
    scene.addDiagramItemGroup(group);
    EXPECT_EQ(scene.diagramItemGroups(), (std::vector<DiagramItemGroup *>{group}));
    EXPECT_EQ(scene.findDiagramItemGroup(group), group);

    DiagramItemGroup unknown;
    // An unknown group is ignored and does not disturb the one that is registered.
    scene.removeDiagramItemGroup(&unknown);
    EXPECT_EQ(scene.diagramItemGroups().size(), 1u);
    scene.removeDiagramItemGroup(group);
    EXPECT_TRUE(scene.diagramItemGroups().empty());
    EXPECT_EQ(scene.findDiagramItemGroup(group), nullptr);
}

TEST_F(DiagramSceneTest, CoordinatesShowThePreviousMousePositionWithSixDigits)
{
    QStatusBar bar;
    scene.setStatusBar(&bar);
    const auto labels = scene.coordinateWidget()->findChildren<QLabel *>();
    ASSERT_EQ(labels.size(), 2);
    EXPECT_EQ(labels.at(0)->text(), "X: ");
    EXPECT_EQ(labels.at(1)->text(), "Y: ");
    EXPECT_EQ(scene.lastMousePos(), QPointF(0, 0));

    // The fourth value is the one shown, not the current position (500, 500). With six significant
    // digits 1234567.891 reads 1.23457e+06, and lastMousePos gives back the rounded 1234570.
    moveMouse(scene, {QPointF(500, 500), Qt::NoButton, Qt::NoModifier, QPointF(12.5, 1234567.891)});
    EXPECT_EQ(labels.at(0)->text(), "12.5");
    EXPECT_EQ(labels.at(1)->text(), "1.23457e+06");
    EXPECT_EQ(scene.lastMousePos(), QPointF(12.5, 1234570));
}

TEST_F(DiagramSceneTest, LastMousePosWorksWithoutAStatusBar)
{
    scene.setStatusBar(nullptr);
    EXPECT_EQ(scene.coordinateWidget(), nullptr);
    // The position is kept without labels to show it, and a press updates it just as a move does.
    pressMouse(scene, {QPointF(1, 2), Qt::LeftButton, Qt::NoModifier, QPointF(3.25, 4)});
    EXPECT_EQ(scene.lastMousePos(), QPointF(3.25, 4));
}

TEST(DiagramSceneLifetime, DestructorDeletesItsCoordinateWidgetButNeverTheStatusBar)
{
    QStatusBar bar;
    auto scene = std::make_unique<DiagramScene>();
    scene->setStatusBar(&bar);
    // A QPointer turns null when its widget is deleted, so it can be checked after the scene has
    // gone.
    QPointer<QWidget> coordinates = scene->coordinateWidget();
    ASSERT_FALSE(coordinates.isNull());
    EXPECT_EQ(coordinates->parentWidget(), &bar);
    scene.reset();
    EXPECT_TRUE(coordinates.isNull());
    EXPECT_TRUE(bar.findChildren<QLabel *>().isEmpty());
}

TEST(DiagramSceneLifetime, SurvivesTheStatusBarGoingFirst)
{
    auto bar = std::make_unique<QStatusBar>();
    DiagramScene scene;
    scene.setStatusBar(bar.get());
    // The bar deletes the coordinate widget as its child, so the scene must get by without it on
    // the next mouse move.
    bar.reset();
    moveMouse(scene, {QPointF(1, 1), Qt::NoButton, Qt::NoModifier, QPointF(7, 8)});
    EXPECT_EQ(scene.lastMousePos(), QPointF(7, 8));
}

TEST_F(DiagramSceneTest, MouseEventsNeverReachQtsOwnHandling)
{
    DiagramItemRect *rect = addRect(QRectF(0, 0, 40, 40));
    // A mode without handlers: Qt alone would select the item.
    scene.mode->setMode(6);
    const MouseInput click{QPointF(20, 20), Qt::LeftButton, Qt::NoModifier, QPointF(20, 20)};
    pressMouse(scene, click);
    releaseMouse(scene, click);
    EXPECT_FALSE(rect->isSelected());
    EXPECT_EQ(scene.mouseGrabberItem(), nullptr);
    // The event is dropped once the handlers have run, but the button stays readable afterwards.
    EXPECT_EQ(scene.mode->mouseEvent(), nullptr);
    EXPECT_EQ(scene.mode->button(), Qt::LeftButton);
}

TEST_F(DiagramSceneTest, KeysReachTheFocusItemExceptInMoveMode)
{
    // Qt gives items the keyboard focus only in an active scene.
    activate(scene);
    auto *recorder = new KeyRecorder;
    scene.addItem(recorder);
    scene.setFocusItem(recorder);
    ASSERT_EQ(scene.focusItem(), recorder);

    pressKey(scene, Qt::Key_A);
    scene.mode->setMode(EditingMode::Move);
    // Move mode keeps this key from the focus item, so it is missing from the recorded ones.
    pressKey(scene, Qt::Key_Left);
    EXPECT_EQ(scene.mode->mode(), EditingMode::Move);
    // Escape switches to selection in the same press, so it is passed on.
    pressKey(scene, Qt::Key_Escape);
    EXPECT_EQ(scene.mode->mode(), EditingMode::Selection);
    EXPECT_EQ(recorder->keys, (std::vector<int>{Qt::Key_A, Qt::Key_Escape}));
    EXPECT_EQ(scene.mode->keyEvent(), nullptr);
}

TEST_F(DiagramSceneTest, ShowItemPropertiesNeedsARegisteredSelectedItem)
{
    ScriptedPrompts prompts;
    scene.showItemProperties();
    auto *loose = new QGraphicsRectItem(0, 0, 10, 10);
    loose->setFlag(QGraphicsItem::ItemIsSelectable);
    scene.addItem(loose);
    // Selected but not registered, so there is no diagram item whose dialog could open.
    loose->setSelected(true);
    scene.showItemProperties();
    EXPECT_TRUE(prompts.shown().empty());

    DiagramItemRect *rect = addRect(QRectF(20, 20, 10, 10));
    // Leaves rect as the only selected item, so the dialog can only be about it.
    loose->setSelected(false);
    rect->setSelected(true);
    // The answer has to be queued before the dialog is opened.
    prompts.answerDialog(QDialog::Rejected);
    scene.showItemProperties();
    ASSERT_EQ(prompts.shown("dialog").size(), 1u);
    EXPECT_EQ(prompts.shown("dialog").front().title, "Rectangle Properties");
}

TEST_F(DiagramSceneTest, HighlightAllReachesEveryEntryInRegistryOrder)
{
    std::vector<StandIn *> order;
    QGraphicsRectItem first(0, 0, 1, 1);
    QGraphicsRectItem second(0, 0, 1, 1);
    StandIn a(&first, &order);
    StandIn b(&second, &order);
    // Registered against the order of declaration, with a null between, so the expected b, a can
    // only come from the registry order.
    scene.addDiagramItem(&b);
    scene.addDiagramItem(nullptr);
    scene.addDiagramItem(&a);
    scene.highlightAll(true);
    EXPECT_EQ(order, (std::vector<StandIn *>{&b, &a}));
    EXPECT_TRUE(a.lastHighlight);
    scene.highlightAll(false);
    EXPECT_FALSE(b.lastHighlight);
    scene.restoreDiagramItems({});
}

TEST_F(DiagramSceneTest, AppendsToTheDeveloperLogItWasGiven)
{
    // Without a dialog the text is dropped, not kept for later: the log below begins with "first".
    scene.appendToDevelLog("before any log");
    QDialog dialog;
    Ui_develLogDialog form;
    form.setupUi(&dialog);
    scene.setDevelLogDialog(&form);
    scene.appendToDevelLog("first");
    scene.appendToDevelLog("second");
    EXPECT_EQ(form.textBrowser->toPlainText(), "first\nsecond");
}

TEST_F(DiagramSceneTest, RestoredRegistryIsIndexedAgain)
{
    DiagramItemRect rect(QRectF(0, 0, 1, 1));
    // Restoring keeps nulls and repeats as given and makes the items findable again. Removing rect
    // once then leaves null and the second entry.
    scene.restoreDiagramItems({&rect, nullptr, &rect});
    EXPECT_EQ(scene.findDiagramItem(&rect), &rect);
    scene.removeDiagramItem(&rect);
    EXPECT_EQ(scene.diagramItems(), (std::vector<DiagramItem *>{nullptr, &rect}));
    scene.restoreDiagramItems({});
}

} // namespace

namespace {

// A side of the scene moves only if items pass the minimum there, and then to 1000 beyond them.
// Far right: 3700 + 200 + 1000 = 4900, and down 3790 + 20 + 1000 = 4810. On the left: -30 - 1000 =
// -1030, while the right side stays at 1200, giving a width of 2230.
TEST(DiagramSceneRect, GrowsFromTheMinimumOnlyWhereItemsPassIt)
{
    const QRectF minimum(0, 0, 1200, 1200);
    const struct {
        const char *name;
        std::vector<QRectF> items;
        QRectF expected;
    } cases[] = {
        {"no item", {}, minimum},
        {"items inside", {QRectF(5, 6, 70, 80), QRectF(1000, 1100, 50, 50)}, minimum},
        {"far right and down", {QRectF(3700, 3790, 200, 20)}, QRectF(0, 0, 4900, 4810)},
        {"above and left", {QRectF(-30, -10, 40, 40)}, QRectF(-1030, -1010, 2230, 2210)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, since growth left by one case would hide what the next one
        // does.
        DiagramScene scene;
        for (const QRectF &rect : c.items)
            addRegisteredRect(scene, rect);
        scene.growSceneRectToItems(minimum);
        // Checked only where there are items, as an empty scene has no bounds to hold.
        EXPECT_TRUE(c.items.empty() || scene.sceneRect().contains(scene.itemsBoundingRect()));
        // Within the half pen width by which an outline passes its rectangle.
        EXPECT_NEAR(scene.sceneRect().left(), c.expected.left(), 1);
        EXPECT_NEAR(scene.sceneRect().top(), c.expected.top(), 1);
        EXPECT_NEAR(scene.sceneRect().right(), c.expected.right(), 1);
        EXPECT_NEAR(scene.sceneRect().bottom(), c.expected.bottom(), 1);
    }
}

} // namespace
