/*
 * Checks a diagram item that draws a free path: how it starts out, which double clicks reach it,
 * and what moving, the properties dialog and cloning do to its path, pen, fill and tooltip. A
 * dialog is driven by queuing its answer in ScriptedPrompts before the item opens it, and the item
 * is inspected once the dialog has closed. Items added to a DiagramScene belong to it; the others
 * live on the stack or in a unique_ptr.
 */
#include "scene/DiagramItemPath.h"

#include "editor/support/SceneFixtures.h"
#include "editor/support/SceneInput.h"
#include "editor/support/ScriptedPrompts.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramScene.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

using namespace vaxlor::test;

namespace {

QPainterPath curve()
{
    QPainterPath path(QPointF(10, 20));
    path.cubicTo(QPointF(20, 0), QPointF(30, 60), QPointF(40, 20));
    return path;
}

TEST(DiagramItemPath, ConstructorsSetTheTooltipFlagsAndIcon)
{
    DiagramItemPath empty;
    EXPECT_TRUE(empty.path().isEmpty());
    EXPECT_EQ(empty.toolTip(), "Path in (X:0,Y:0),(X:0,Y:0)");
    EXPECT_EQ(empty.flags(), QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable
                                 | QGraphicsItem::ItemIsFocusable | QGraphicsItem::ItemSendsGeometryChanges
                                 | QGraphicsItem::ItemSendsScenePositionChanges);
    EXPECT_EQ(empty.graphicsItem(), &empty);
    ASSERT_TRUE(QFile::exists(":/Tools/icons/beziertool.png"));
    // Icons are compared as rendered images, because two QIcon objects loaded separately from one
    // file have different cache keys. The file check above keeps two blank icons from passing as
    // equal.
    EXPECT_EQ(empty.icon().pixmap(16).toImage(), QIcon(":/Tools/icons/beziertool.png").pixmap(16).toImage());

    QPainterPath box;
    box.addRect(QRectF(12.5, 1234567, 10, 20));
    DiagramItemPath fromPath(box);
    // Coordinates are printed with six significant digits: 1234567 becomes 1.23457e+06, and the
    // bottom edge 1234567 + 20 = 1234587 becomes 1.23459e+06.
    EXPECT_EQ(fromPath.toolTip(), "Path in (X:12.5,Y:1.23457e+06),(X:22.5,Y:1.23459e+06)");

    // As project loading does it: a path set afterwards leaves the tooltip.
    empty.setPath(box);
    EXPECT_EQ(empty.toolTip(), "Path in (X:0,Y:0),(X:0,Y:0)");
}

TEST(DiagramItemPath, ADoubleClickOpensItsDialogOnWhatItDrawsOnly)
{
    // An arch from (0, 100) to (200, 100) whose top is at (100, 25).
    QPainterPath arch(QPointF(0, 100));
    arch.cubicTo(QPointF(0, 0), QPointF(200, 0), QPointF(200, 100));
    QPainterPath closedArch = arch;
    closedArch.closeSubpath();
    struct Case {
        const char *name;
        QPainterPath path;
        qreal penWidth;
        Qt::BrushStyle fill;
        QPointF at;
        bool opens;
    };
    // At x = 100 the arch runs at y = 25, so clicks at y 22 and 28 miss the 1-wide stroke by 2.5
    // and must still open the dialog. The 10-wide stroke covers about y 20 to 30 there. Without a
    // brush, an open path is hit neither in its interior nor on the straight line back to its
    // start; a brush or a closed outline makes the interior count.
    const Case cases[] = {
        {"on a thin stroke", arch, 1, Qt::NoBrush, QPointF(100, 25), true},
        {"beside a thin stroke", arch, 1, Qt::NoBrush, QPointF(100, 22), true},
        {"beside a thin stroke, inwards", arch, 1, Qt::NoBrush, QPointF(100, 28), true},
        {"on the outer half of a wide stroke", arch, 10, Qt::NoBrush, QPointF(100, 21), true},
        {"on the inner half of a wide stroke", arch, 10, Qt::NoBrush, QPointF(100, 29), true},
        {"far outside", arch, 10, Qt::NoBrush, QPointF(100, 10), false},
        {"between the curve and its chord", arch, 10, Qt::NoBrush, QPointF(100, 60), false},
        {"on the chord", arch, 10, Qt::NoBrush, QPointF(100, 100), false},
        {"inside a filled curve", arch, 10, Qt::SolidPattern, QPointF(100, 60), true},
        {"inside a closed outline", closedArch, 2, Qt::NoBrush, QPointF(100, 60), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPrompts prompts;
        DiagramScene scene;
        auto *item = new DiagramItemPath(c.path);
        item->setPen(QPen(QBrush(Qt::black), c.penWidth));
        item->setBrush(c.fill);
        scene.addItem(item);
        scene.addDiagramItem(item);
        if (c.opens)
            prompts.answerDialog(QDialog::Rejected);
        Pointer mouse(scene);
        mouse.click(c.at);
        mouse.doubleClick(c.at);
        const std::vector<ScriptedPrompts::Shown> dialogs = prompts.shown("dialog");
        ASSERT_EQ(dialogs.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(dialogs[0].title, "Path Properties");
        }
    }
}

TEST(DiagramItemPath, MovingRefreshesTheLinksAndTheTooltip)
{
    DiagramScene scene;
    auto *item = new DiagramItemPath(curve());
    scene.addItem(item);
    DiagramItemRect *other = addRegisteredRect(scene, QRectF(200, 0, 20, 20));
    auto *link = new DiagramLink(item, other, &scene);
    scene.addItem(link);
    // Taken before the move, because the link and tooltip are expected at these bounds shifted by
    // (100, 50). The link starts at the centre of the drawn bounds, not at a point on the curve.
    const QRectF bounds = item->drawnRect();
    item->moveBy(100, 50);
    EXPECT_EQ(link->line().p1(), bounds.center() + QPointF(100, 50));
    EXPECT_EQ(item->toolTip(), ShapeDialogTransfer::tooltip("Path in (X:", bounds.translated(100, 50)));
}

TEST(DiagramItemPath, AnUnchangedOkKeepsPathPenAndFillWhileEditsReachOnlyThePen)
{
    ScriptedPrompts prompts;
    DiagramItemPath item(curve());
    const QPen pen(QBrush(QColor(10, 20, 30), Qt::Dense3Pattern), 3, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    const QBrush fill(QColor(1, 2, 3), Qt::CrossPattern);
    item.setPen(pen);
    item.setBrush(fill);
    editProperties(item, prompts, [](QDialog &dialog) { EXPECT_EQ(dialog.windowTitle(), "Path Properties"); });
    EXPECT_EQ(item.pen(), pen);
    EXPECT_EQ(item.brush(), fill);
    EXPECT_EQ(item.path(), curve());
    EXPECT_EQ(item.dialog(), nullptr);
    // The widgets are gone once the dialog closes, so the item must not keep pointers to them.
    EXPECT_EQ(item._ui.penWidthLineEdit, nullptr);

    // The same width edit is first cancelled and then accepted, which shows that the pen changes
    // on OK and not while typing.
    editProperties(
        item, prompts, [](QDialog &dialog) { setField(dialog, "penWidthLineEdit", "8"); }, QDialog::Rejected);
    EXPECT_EQ(item.pen(), pen);

    editProperties(item, prompts, [](QDialog &dialog) {
        setField(dialog, "penWidthLineEdit", "8");
        // This list sets the brush of the pen, and its entry 0 is NoBrush. The fill of the item is
        // separate and stays as it was.
        selectEntry(dialog, "brushStyleComboBox", 0);
    });
    EXPECT_EQ(item.pen().width(), 8);
    EXPECT_EQ(item.pen().brush().style(), Qt::NoBrush);
    EXPECT_EQ(item.brush(), fill);
    EXPECT_EQ(item.path(), curve());
}

TEST(DiagramItemPath, AcceptingTheDialogRefreshesTheTooltipOfAMovedItem)
{
    ScriptedPrompts prompts;
    DiagramItemPath item;
    // An empty path has a zero-sized rectangle, so the move puts both tooltip corners at (5, 6).
    // The tooltip follows a move even when the item is in no scene.
    item.setPos(5, 6);
    QPainterPath box;
    box.addRect(QRectF(0, 0, 10, 20));
    item.setPath(box);
    EXPECT_EQ(item.toolTip(), "Path in (X:5,Y:6),(X:5,Y:6)");
    // Accepting without an edit is enough to recompute the text: the 10 by 20 box at (5, 6) ends
    // at (15, 26), with no margin for the pen.
    editProperties(item, prompts, leaveDialogAlone);
    EXPECT_EQ(item.toolTip(), "Path in (X:5,Y:6),(X:15,Y:26)");
}

// The path is copied in item coordinates and the position is not, so the copy lies at the original
// place although the source has moved by (30, 40). The link stays with the source.
TEST(DiagramItemPath, ACloneLiesWhereTheSourceLayBeforeItMoved)
{
    DiagramScene scene;
    auto *item = new DiagramItemPath(curve());
    scene.addItem(item);
    DiagramItemRect *other = addRegisteredRect(scene, QRectF(200, 0, 20, 20));
    auto *link = new DiagramLink(item, other, &scene);
    scene.addItem(link);
    item->setPen(QPen(Qt::green, 4));
    item->setBrush(QBrush(Qt::yellow, Qt::Dense2Pattern));
    item->setIcon(QIcon(":/Tools/icons/merge.png"));
    item->setPos(30, 40);

    std::unique_ptr<DiagramItem> copy(item->clone(nullptr));
    auto *copied = dynamic_cast<DiagramItemPath *>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->path(), item->path());
    EXPECT_EQ(copied->pen(), item->pen());
    EXPECT_EQ(copied->brush(), item->brush());
    EXPECT_EQ(copied->icon().cacheKey(), item->icon().cacheKey());
    EXPECT_EQ(copied->pos(), QPointF(0, 0));
    EXPECT_TRUE(copied->links.empty());
    EXPECT_EQ(copied->scene(), nullptr);
    EXPECT_EQ(copied->toolTip(), DiagramItemPath(curve()).toolTip());
}

} // namespace
