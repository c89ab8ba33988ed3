/*
 * Checks the rectangle item, whose dialog edits geometry as well as pen and fill, and whose clones
 * get links of their own. Most tests place rectangles through the fixture's addRect(), connect
 * them with DiagramLink objects where needed, and compare link ends with rectangle centres. Dialog
 * edits go through editRect(), which queues the edit and then opens the dialog. The geometry
 * fields speak in scene coordinates while the item stores a local rectangle, so several tests
 * follow a value through that mapping in both directions.
 */
#include "scene/DiagramItemRect.h"

#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"

#include <QComboBox>
#include <QConicalGradient>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadialGradient>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace vaxlor::test;

namespace {

using Edit = std::function<void(QDialog &)>;

// The callback captures its arguments by reference. That works because showDialog() runs it before
// returning, while edit and result still exist, so the answer must be queued before the dialog is
// opened.
void editRect(DiagramItemRect &rect, ScriptedPrompts &prompts, const Edit &edit, int result = QDialog::Accepted)
{
    prompts.answerDialog([&](QDialog &dialog) {
        edit(dialog);
        return result;
    });
    rect.showDialog();
}

QString field(QDialog &dialog, const char *name)
{
    return child<QLineEdit>(dialog, name)->text();
}

class DiagramItemRectTest : public ::testing::Test {
protected:
    DiagramItemRect *addRect(const QRectF &rect) { return addRegisteredRect(scene, rect); }

    // Declared before the scene and thus destroyed after it, so the scripted prompts are still in
    // place while the scene tears down its items.
    ScriptedPrompts prompts;
    DiagramScene scene;
};

TEST_F(DiagramItemRectTest, ConstructorsSetTheTooltipFlagsAndIcon)
{
    DiagramItemRect empty;
    EXPECT_EQ(empty.toolTip(), "Rectangle in (X:0,Y:0),(X:0,Y:0)");
    DiagramItemRect fromRect(QRectF(12.5, 1234567, 10, 20));
    EXPECT_EQ(fromRect.toolTip(), "Rectangle in (X:12.5,Y:1.23457e+06),(X:22.5,Y:1.23459e+06)");
    DiagramItemRect fromNumbers(1, 2, 3, 4);
    EXPECT_EQ(fromNumbers.rect(), QRectF(1, 2, 3, 4));
    EXPECT_EQ(fromNumbers.flags(), QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable
                                       | QGraphicsItem::ItemIsFocusable | QGraphicsItem::ItemSendsGeometryChanges
                                       | QGraphicsItem::ItemSendsScenePositionChanges);
    EXPECT_EQ(fromNumbers.graphicsItem(), &fromNumbers);
    ASSERT_TRUE(QFile::exists(":/Tools/icons/recttool.png"));
    EXPECT_EQ(empty.icon().pixmap(16).toImage(), QIcon(":/Tools/icons/recttool.png").pixmap(16).toImage());
    // A child on the stack must be declared after its parent: it is then destroyed first and
    // detaches itself, whereas the parent's destructor would try to delete it.
    DiagramItemRect port(QRectF(0, 0, 10, 10), &fromNumbers);
    EXPECT_EQ(port.parentItem(), &fromNumbers);
    // A part would make every move of its owner walk the scene's notified items.
    EXPECT_EQ(port.flags(), fromNumbers.flags() & ~QGraphicsItem::ItemSendsScenePositionChanges);
}

TEST_F(DiagramItemRectTest, MovingRefreshesBothLinksAndTheTooltip)
{
    DiagramItemRect *rect = addRect(QRectF(0, 0, 100, 50));
    DiagramItemRect *left = addRect(QRectF(-200, 0, 20, 20));
    DiagramItemRect *right = addRect(QRectF(300, 0, 20, 20));
    auto *toLeft = new DiagramLink(rect, left, &scene);
    auto *toRight = new DiagramLink(right, rect, &scene);
    rect->moveBy(10, 20);
    // The centre of the 100 by 50 rectangle, (50, 25), moved by (10, 20). One link starts at the
    // rectangle and the other ends there, so both directions are covered.
    EXPECT_EQ(toLeft->line().p1(), QPointF(60, 45));
    EXPECT_EQ(toRight->line().p2(), QPointF(60, 45));
    EXPECT_EQ(rect->toolTip(), "Rectangle in (X:10,Y:20),(X:110,Y:70)");
    delete toLeft;
    delete toRight;
}

TEST_F(DiagramItemRectTest, FillStylesSelectTheirEntriesAndSurviveAnUnchangedOk)
{
    QRadialGradient radial(QPointF(5, 5), 5);
    radial.setColorAt(0, Qt::yellow);
    QConicalGradient conical(QPointF(5, 5), 30);
    conical.setColorAt(1, Qt::cyan);
    QImage texture(4, 4, QImage::Format_ARGB32);
    texture.fill(Qt::magenta);
    struct Case {
        QBrush brush;
        int entry;
    };
    // The expected numbers are positions in the list, not Qt::BrushStyle values. They agree for
    // the plain patterns, such as 12 for BDiagPattern, but the list has conical at 16 and radial
    // at 17, the reverse of Qt, and texture at 18 instead of 24. Casting an index to a style would
    // therefore give wrong brushes. Gradient stops, the texture image and the alpha of 100 must
    // survive the round trip.
    const Case cases[] = {{QBrush(radial), 17},
                          {QBrush(conical), 16},
                          {QBrush(texture), 18},
                          {QBrush(QColor(9, 8, 7), Qt::BDiagPattern), 12},
                          {QBrush(QColor(0, 0, 255, 100)), 1},
                          {QBrush(), 0}};
    for (const Case &c : cases) {
        DiagramItemRect rect(QRectF(1, 2, 3, 4));
        rect.setBrush(c.brush);
        editRect(rect, prompts, [&](QDialog &dialog) {
            EXPECT_EQ(child<QComboBox>(dialog, "fillBrushStyleComboBox")->currentIndex(), c.entry);
        });
        EXPECT_EQ(rect.brush(), c.brush) << c.entry;
        EXPECT_EQ(rect.rect(), QRectF(1, 2, 3, 4));
    }
}

TEST_F(DiagramItemRectTest, GeometryFieldsShowTheSceneCornerAndTheSize)
{
    DiagramItemRect *rect = addRect(QRectF(10, 20, 30.5, 40));
    rect->setPos(100, 200);
    editRect(*rect, prompts, [](QDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Rectangle Properties");
        EXPECT_EQ(field(dialog, "rectX"), "110");
        EXPECT_EQ(field(dialog, "rectY"), "220");
        EXPECT_EQ(field(dialog, "rectW"), "30.5");
        EXPECT_EQ(field(dialog, "rectH"), "40");
        child<QLineEdit>(dialog, "rectX")->setText("150");
        child<QLineEdit>(dialog, "rectH")->setText("abc");
    });
    // The item stays at (100, 200) and the local rectangle takes up the edit: 150 - 100 = 50 for
    // X, while Y maps back to 20. Text that is not a number counts as 0, so "abc" gives a height
    // of 0.
    EXPECT_EQ(rect->rect(), QRectF(50, 20, 30.5, 0));
    EXPECT_EQ(rect->sceneRect(), QRectF(150, 220, 30.5, 0));
    EXPECT_EQ(rect->toolTip(), "Rectangle in (X:150,Y:220),(X:180.5,Y:220)");
}

// The comparisons are exact on purpose. One third has no finite decimal form, so writing the
// displayed text back would shift the rectangle slightly; fields that were not edited must leave
// the stored values alone, whatever transform the item has.
TEST_F(DiagramItemRectTest, ARotatedOrScaledRectangleStaysWhereItIsOnAnUnchangedOk)
{
    const std::function<void(DiagramItemRect &)> transforms[] = {
        [](DiagramItemRect &rect) { rect.setRotation(30); },
        [](DiagramItemRect &rect) { rect.setTransform(QTransform::fromScale(2, 3)); },
        [](DiagramItemRect &rect) { rect.setTransform(QTransform().rotate(45).scale(1.5, 0.5)); },
    };
    for (const auto &transform : transforms) {
        DiagramItemRect *rect = addRect(QRectF(1.0 / 3.0, 20, 30, 40));
        rect->setPos(7, 9);
        transform(*rect);
        const QRectF before = rect->sceneRect();
        editRect(*rect, prompts, [](QDialog &) {});
        EXPECT_EQ(rect->rect(), QRectF(1.0 / 3.0, 20, 30, 40));
        EXPECT_EQ(rect->sceneRect(), before);
    }
}

TEST_F(DiagramItemRectTest, AnEditedCornerIsMappedBackThroughTheRotation)
{
    DiagramItemRect *rect = addRect(QRectF(0, 0, 30, 40));
    rect->setRotation(90);
    // A rotation by 90 maps the local point (x, y) to (-y, x) in the scene. The wanted scene
    // corner (-10, 5) thus needs the local corner (5, 10), and subtracting the position alone
    // would put it elsewhere. The checks allow a tiny error from the rotation arithmetic.
    editRect(*rect, prompts, [](QDialog &dialog) {
        child<QLineEdit>(dialog, "rectX")->setText("-10");
        child<QLineEdit>(dialog, "rectY")->setText("5");
    });
    const QPointF corner = rect->mapToScene(rect->rect().topLeft());
    EXPECT_NEAR(corner.x(), -10, 1e-9);
    EXPECT_NEAR(corner.y(), 5, 1e-9);
}

TEST_F(DiagramItemRectTest, PickedFillColourIsAppliedOnlyOnOk)
{
    DiagramItemRect rect(QRectF(0, 0, 5, 5));
    rect.setBrush(QBrush(QColor(1, 1, 1), Qt::CrossPattern));
    prompts.answerColor(QColor(Qt::red));
    // The picked colour is held by the dialog until OK, so rejecting drops it. The second run
    // picks again and therefore needs a second queued colour.
    editRect(rect, prompts, [](QDialog &dialog) { child<QPushButton>(dialog, "fillBrushColorButton")->click(); },
             QDialog::Rejected);
    EXPECT_EQ(rect.brush().color(), QColor(1, 1, 1));
    prompts.answerColor(QColor(Qt::red));
    editRect(rect, prompts, [](QDialog &dialog) {
        child<QPushButton>(dialog, "fillBrushColorButton")->click();
        child<QComboBox>(dialog, "fillBrushStyleComboBox")->setCurrentIndex(5);
    });
    EXPECT_EQ(rect.brush(), QBrush(QColor(Qt::red), Qt::Dense4Pattern));
    EXPECT_EQ(rect.dialog(), nullptr);
    EXPECT_EQ(rect._ui, nullptr);
}

TEST_F(DiagramItemRectTest, CloningReCreatesEachLinkAsAPlainLink)
{
    DiagramItemRect *rect = addRect(QRectF(0, 0, 10, 10));
    DiagramItemRect *other = addRect(QRectF(100, 0, 10, 10));
    auto *link = new DiagramLink(other, rect, &scene);
    scene.addItem(link);
    scene.addDiagramItem(link);
    rect->setPen(QPen(Qt::green, 4));
    rect->setBrush(QBrush(Qt::yellow));
    rect->setPos(50, 50);

    // The copy is in no scene and belongs to the unique_ptr, yet its new link is put into the
    // scene of the source. The copy is destroyed before the fixture's scene, while that link is
    // still there.
    std::unique_ptr<DiagramItem> copy(rect->clone(nullptr));
    auto *copiedRect = dynamic_cast<DiagramItemRect *>(copy.get());
    ASSERT_NE(copiedRect, nullptr);
    EXPECT_EQ(copiedRect->rect(), rect->rect());
    EXPECT_EQ(copiedRect->pen(), rect->pen());
    EXPECT_EQ(copiedRect->brush(), rect->brush());
    EXPECT_EQ(copiedRect->pos(), QPointF(0, 0));
    EXPECT_EQ(copiedRect->scene(), nullptr);
    ASSERT_EQ(copiedRect->links.size(), 1u);
    DiagramLink *newLink = copiedRect->links.front();
    EXPECT_EQ(newLink->from(), other);
    EXPECT_EQ(newLink->to(), copiedRect);
    // The unlinked end gains an entry for the new link after the old one, and the source keeps
    // just its own link. The new link runs in the same direction, from other to the copy.
    EXPECT_EQ(other->links, (std::vector<DiagramLink *>{link, newLink}));
    EXPECT_EQ(rect->links, (std::vector<DiagramLink *>{link}));
    EXPECT_EQ(newLink->scene(), &scene);
    EXPECT_EQ(scene.diagramItems().back(), newLink);
    EXPECT_EQ(typeid(*newLink), typeid(DiagramLink));
}

TEST_F(DiagramItemRectTest, CloningAnUnlinkedRectangleCopiesItAlone)
{
    DiagramItemRect rect(QRectF(3, 4, 5, 6));
    rect.setIcon(QIcon(":/Tools/icons/link.png"));
    std::unique_ptr<DiagramItem> copy(rect.clone(nullptr));
    auto *copiedRect = dynamic_cast<DiagramItemRect *>(copy.get());
    ASSERT_NE(copiedRect, nullptr);
    EXPECT_TRUE(copiedRect->links.empty());
    EXPECT_EQ(copiedRect->icon().cacheKey(), rect.icon().cacheKey());
    // With no links to recreate, cloning has no reason to touch a scene, and this one stays empty.
    EXPECT_EQ(scene.diagramItems().size(), 0u);
}

TEST_F(DiagramItemRectTest, DestroyingARectangleLeavesItsLinksWithoutThatEnd)
{
    DiagramItemRect *rect = addRect(QRectF(0, 0, 10, 10));
    DiagramItemRect *other = addRect(QRectF(100, 0, 10, 10));
    auto *outgoing = new DiagramLink(rect, other, &scene);
    auto *incoming = new DiagramLink(other, rect, &scene);
    scene.deleteItem(static_cast<DiagramItem *>(rect));
    EXPECT_EQ(outgoing->from(), nullptr);
    EXPECT_EQ(incoming->to(), nullptr);
    // Deleting one end clears that end in both links but does not delete them, so the surviving
    // rectangle still lists both and the test has to free them.
    EXPECT_EQ(other->links.size(), 2u);
    delete outgoing;
    delete incoming;
}

TEST_F(DiagramItemRectTest, ItemChangeHookReplaysAPositionChange)
{
    DiagramItemRect *rect = addRect(QRectF(0, 0, 10, 10));
    DiagramItemRect *other = addRect(QRectF(100, 0, 10, 10));
    auto *link = new DiagramLink(rect, other, &scene);
    // With both notification flags off, setPos() no longer tells the item about the move. The link
    // end stays at the old centre (105, 5) until the hook is called by hand with the same change,
    // and then goes to (105, 105).
    other->setFlag(QGraphicsItem::ItemSendsGeometryChanges, false);
    other->setFlag(QGraphicsItem::ItemSendsScenePositionChanges, false);
    other->setPos(0, 100);
    EXPECT_EQ(link->line().p2(), QPointF(105, 5));
    other->itemChangeHook(QGraphicsItem::ItemPositionHasChanged, QPointF(0, 100));
    EXPECT_EQ(link->line().p2(), QPointF(105, 105));
    delete link;
}

TEST_F(DiagramItemRectTest, LinksFollowANewGeometryFromTheDialog)
{
    DiagramItemRect *rect = addRect(QRectF(0, 0, 10, 10));
    DiagramItemRect *other = addRect(QRectF(100, 0, 10, 10));
    auto *link = new DiagramLink(rect, other, &scene);
    // Changing the width moves the centre from (5, 5) to (15, 5) without changing the item's
    // position. No position notification arrives, so accepting the dialog has to refresh the links
    // itself.
    editRect(*rect, prompts, [](QDialog &dialog) { child<QLineEdit>(dialog, "rectW")->setText("30"); });
    EXPECT_EQ(link->line().p1(), QPointF(15, 5));
    delete link;
}

TEST_F(DiagramItemRectTest, ContextMenuOpensTheProperties)
{
    addRect(QRectF(0, 0, 40, 40));
    // Both answers are queued up front, because the menu entry opens the dialog before
    // contextMenu() returns.
    prompts.answerMenuEntry("Show Properties");
    prompts.answerDialog(QDialog::Rejected);
    contextMenu(scene, QPointF(20, 20));
    EXPECT_EQ(prompts.shown("dialog").size(), 1u);
}

} // namespace
