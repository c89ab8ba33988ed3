/*
 * Checks how a DiagramLink stays tied to the two rectangles it joins: it enters itself in each
 * end's links vector, runs from centre to centre, and recomputes its line when an end moves. The
 * fixture's scene owns both rectangles; a test either hands its link to the scene or destroys it
 * before the scene goes. Several tests destroy one side first and expect the survivor to hold a
 * null pointer where the other used to be.
 */
#include "scene/DiagramLink.h"

#include "editor/support/SceneFixtures.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramScene.h"

#include <gtest/gtest.h>

#include <memory>

using vaxlor::test::DebugCapture;

namespace {

class DiagramLinkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The centres are (50, 25) and (220, 120), from 0 + 100/2, 0 + 50/2 and 200 + 40/2, 100 +
        // 40/2. The expected lines in the tests come from these.
        first = new DiagramItemRect(QRectF(0, 0, 100, 50));
        second = new DiagramItemRect(QRectF(200, 100, 40, 40));
        scene.addItem(first);
        scene.addItem(second);
    }

    DiagramScene scene;
    DiagramItemRect *first = nullptr;
    DiagramItemRect *second = nullptr;
};

TEST_F(DiagramLinkTest, IsLaidBetweenTheCentresOfItsEndsAndFollowsThem)
{
    auto *link = new DiagramLink(first, second, &scene);
    scene.addItem(link);
    EXPECT_EQ(link->line(), QLineF(50, 25, 220, 120));
    EXPECT_EQ(link->toolTip(), "Link in (X:50,Y:25),(X:220,Y:120)");
    EXPECT_EQ(link->diagramScene(), &scene);
    EXPECT_EQ(link->graphicsItem(), link);
    EXPECT_EQ(first->links, (std::vector<DiagramLink *>{link}));
    EXPECT_EQ(second->links, (std::vector<DiagramLink *>{link}));

    // Nothing is called on the link here: moving the end is enough to shift its x from 220 to 230.
    second->moveBy(10, 0);
    EXPECT_EQ(link->line(), QLineF(50, 25, 230, 120));
    EXPECT_EQ(link->toolTip(), "Link in (X:50,Y:25),(X:230,Y:120)");
}

TEST_F(DiagramLinkTest, ALinkFromAnItemToItselfIsAPointListedTwice)
{
    // The link enters itself once per end, so an item serving as both ends holds two entries for
    // it.
    DiagramLink link(first, first, &scene);
    EXPECT_EQ(link.line(), QLineF(50, 25, 50, 25));
    EXPECT_EQ(first->links, (std::vector<DiagramLink *>{&link, &link}));
}

TEST_F(DiagramLinkTest, DestroyingAnEndLeavesTheLinkWithANullEndThatNoLongerFollows)
{
    DebugCapture debug;
    auto *link = new DiagramLink(first, second, &scene);
    scene.addItem(link);
    delete first;
    EXPECT_EQ(link->from(), nullptr);
    EXPECT_EQ(link->to(), second);
    // With one end gone there is no new line to compute, so the old coordinates stay and the
    // missing-end message is logged instead.
    second->moveBy(10, 0);
    EXPECT_EQ(link->line(), QLineF(50, 25, 220, 120));
    ASSERT_FALSE(DebugCapture::lines().isEmpty());
    EXPECT_EQ(DebugCapture::lines().last().trimmed(), QString(DiagramLink::missingEndMessage).trimmed());
}

TEST_F(DiagramLinkTest, DestroyingTheLinkLeavesNullEntriesThatLaterMovesSkip)
{
    auto *link = new DiagramLink(first, second, &scene);
    delete link;
    EXPECT_EQ(first->links, (std::vector<DiagramLink *>{nullptr}));
    EXPECT_EQ(second->links, (std::vector<DiagramLink *>{nullptr}));
    // The move walks the links vector, which now holds a null entry, and must still refresh the
    // tooltip.
    first->moveBy(5, 5);
    EXPECT_EQ(first->toolTip(), "Rectangle in (X:5,Y:5),(X:105,Y:55)");
}

TEST_F(DiagramLinkTest, EvenWhileClosingTheLinkLetsGoOfEndsThatStay)
{
    auto *link = new DiagramLink(first, second, &scene);
    link->_closing = true;
    delete link;
    EXPECT_EQ(first->links, (std::vector<DiagramLink *>{nullptr}));
    EXPECT_EQ(second->links, (std::vector<DiagramLink *>{nullptr}));
}

TEST_F(DiagramLinkTest, TheBareLinkHasNoEndsNoSceneAndNoGraphicsItem)
{
    DiagramLink link;
    EXPECT_EQ(link.from(), nullptr);
    EXPECT_EQ(link.to(), nullptr);
    EXPECT_EQ(link.diagramScene(), nullptr);
    EXPECT_EQ(link.graphicsItem(), nullptr);
    EXPECT_FALSE(link._closing);
    EXPECT_EQ(link.line(), QLineF());
}

TEST_F(DiagramLinkTest, ANullEndIsToleratedFromTheStart)
{
    DebugCapture debug;
    DiagramLink link(first, nullptr, &scene);
    EXPECT_EQ(link.line(), QLineF());
    EXPECT_EQ(first->links, (std::vector<DiagramLink *>{&link}));
    link.updateNodes();
    EXPECT_EQ(DebugCapture::lines().size(), 2);
}

TEST_F(DiagramLinkTest, DetachClearsTheMatchingEndsOrBothForNull)
{
    DiagramLink link(first, first, &scene);
    // An item that is neither end changes nothing; a null argument, used further down, clears both
    // ends.
    link.detachItem(second);
    EXPECT_EQ(link.from(), first);
    link.detachItem(first);
    EXPECT_EQ(link.from(), nullptr);
    EXPECT_EQ(link.to(), nullptr);
    // The forgotten end lets go too, so it never reaches the link again.
    EXPECT_EQ(first->links, (std::vector<DiagramLink *>{nullptr, nullptr}));

    DiagramLink other(first, second, &scene);
    other.detachItem(nullptr);
    EXPECT_EQ(other.from(), nullptr);
    EXPECT_EQ(other.to(), nullptr);
}

TEST_F(DiagramLinkTest, ACloneJoinsTheSameItems)
{
    DiagramLink link(first, second, &scene);
    link.setPen(QPen(Qt::blue, 3));
    // The caller owns the clone. It enters itself at both ends like a constructed link, hence two
    // entries in each vector.
    std::unique_ptr<DiagramItem> copy(link.clone(nullptr));
    auto *copiedLink = dynamic_cast<DiagramLink *>(copy.get());
    ASSERT_NE(copiedLink, nullptr);
    EXPECT_EQ(copiedLink->from(), first);
    EXPECT_EQ(copiedLink->to(), second);
    EXPECT_EQ(copiedLink->diagramScene(), &scene);
    EXPECT_EQ(copiedLink->pen(), link.pen());
    EXPECT_EQ(first->links.size(), 2u);
    EXPECT_EQ(second->links.size(), 2u);
}

TEST_F(DiagramLinkTest, MovingTheLinkItselfOnlyRefreshesItsTooltip)
{
    auto *link = new DiagramLink(first, second, &scene);
    scene.addItem(link);
    // The line is kept in the link's own coordinates and stays put, while the tooltip shows scene
    // coordinates: 50 + 10 = 60 and 25 + 10 = 35.
    link->setPos(10, 10);
    EXPECT_EQ(link->line(), QLineF(50, 25, 220, 120));
    EXPECT_EQ(link->toolTip(), "Link in (X:60,Y:35),(X:230,Y:130)");
}

} // namespace
