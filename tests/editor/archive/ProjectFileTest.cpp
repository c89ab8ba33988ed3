/*
 * Saves diagram scenes as project files in temporary folders, reads them back and compares items,
 * wiring and graph model with what was saved. The first group of tests calls ProjectFile::write
 * and ProjectFile::read directly, often on one shared sample drawing, and some edit the saved XML
 * text before reading it again. The second group drives the same round trip through the main
 * window's menu actions, with dialog answers scripted beforehand. Indexes into diagramItems()
 * follow the order in which items were registered, so adding an item to the sample drawing in the
 * middle shifts the positions that the checks rely on.
 */
#include "archive/ProjectFile.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/ModelScenes.h"
#include "editor/support/ViewInspection.h"
#include "editor/support/ScriptedPrompts.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemPlace.h"
#include "model/GraphSDF.h"
#include "model/NodeSDF.h"
#include "model/Place.h"
#include "scene/DiagramItemEllipse.h"
#include "scene/DiagramItemGroup.h"
#include "scene/DiagramItemLine.h"
#include "scene/DiagramItemPath.h"
#include "scene/DiagramItemPixmap.h"
#include "scene/DiagramItemPolygon.h"
#include "scene/DiagramItemRect.h"
#include "scene/DiagramItemRoundRect.h"
#include "scene/DiagramItemSvg.h"
#include "scene/DiagramItemText.h"
#include "scene/DiagramLink.h"
#include "scene/DiagramLinkArrow.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include "editor/support/SceneFixtures.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>

using namespace vaxlor::test;

namespace {

/// A drawing of every item class the files hold today, in an SDF scene.
class Drawing {
public:
    Drawing()
    {
        rect = registered(scene, new DiagramItemRect(10, 20, 30, 40));
        // Pen, half-transparent brush and z value get distinctive settings, so a property dropped
        // while saving or reading shows up as a difference.
        rect->setPen(QPen(QColor(1, 2, 3), 4));
        rect->setBrush(QBrush(QColor(200, 100, 0, 128)));
        rect->setZValue(3);
        line = registered(scene, new DiagramItemLine(0, 0, 50, 10));
        line->setPos(100, 200);
        // Position and rotation are combined on purpose: the pair tests that the placement in the
        // scene survives, however it is split between the two in the file.
        line->setTransform(QTransform().rotate(30));
        group = registered(scene, new DiagramItemGroup);
        group->setPos(7, 8);
        // A link takes its end items in the constructor, so rect and line must exist first; the
        // arrow below depends on ellipse and roundRect in the same way.
        link = registered(scene, new DiagramLink(rect, line, &scene));
        ellipse = registered(scene, new DiagramItemEllipse(-5, 5, 20, 10));
        polygon = registered(scene, new DiagramItemPolygon(QPolygonF({QPointF(0, 0), QPointF(30, 0), QPointF(15, 20)})));
        polygon->setPos(300, 40);
        // Qt polygon items start with OddEvenFill, so a lost fill rule would be visible after
        // reading.
        polygon->setFillRule(Qt::WindingFill);
        QPainterPath curve;
        curve.moveTo(0, 0);
        // One start point plus three curve elements give the path four elements, the count
        // compared after reading.
        curve.cubicTo(10, 20, 30, -20, 40, 0);
        path = registered(scene, new DiagramItemPath(curve));
        path->setPos(50, 60);
        roundRect = registered(scene, new DiagramItemRoundRect(QRectF(400, 10, 60, 30), 20, 40));
        arrow = registered(scene, new DiagramLinkArrow(ellipse, roundRect, &scene));
        arrow->setAngleToArrowUP(33);
        arrow->setLengthFromArrowDOWN(17);
        scene.mode->setMode(EditingMode::Rectangle);

        auto *graph = new GraphSDF;
        auto *producer = new NodeSDF;
        auto *consumer = new NodeSDF;
        auto *place = new Place;
        producer->name = "producer";
        place->setInitialTokens(2);
        // The same place object is the producer's output, the consumer's input and the graph's
        // arc. Reading has to restore one shared object here, not three copies.
        producer->outputs.push_back(place);
        producer->outputWeights.push_back(3);
        consumer->inputs.push_back(place);
        graph->nodes = {producer, consumer};
        graph->arcs = {place};
        // The items own the model they draw.
        producerItem = registered(scene, new DiagramItemComputation(QRectF(0, 300, 60, 15), nullptr));
        producerItem->setNodeSDF(producer);
        consumerItem = registered(scene, new DiagramItemComputation(QRectF(200, 300, 60, 15), nullptr));
        consumerItem->setNodeSDF(consumer);
        // The place joins connectors that belong to the two computation items, so both items are
        // built before it.
        placeItem =
            registered(scene, new DiagramItemPlace(producerItem->outputs()[0], consumerItem->inputs()[0], &scene));
        placeItem->setPlace(place);
        scene.mode->setGraphSDF(graph);
    }

    // The pointers below refer to items registered in this scene and may be used just as long as
    // the Drawing lives.
    DiagramScene scene;
    DiagramItemRect *rect;
    DiagramItemLine *line;
    DiagramItemGroup *group;
    DiagramLink *link;
    DiagramItemEllipse *ellipse;
    DiagramItemPolygon *polygon;
    DiagramItemPath *path;
    DiagramItemRoundRect *roundRect;
    DiagramLinkArrow *arrow;
    DiagramItemComputation *producerItem;
    DiagramItemComputation *consumerItem;
    DiagramItemPlace *placeItem;
};

// Takes ownership of the scene that ProjectFile::read returns and deletes it at the end of the
// scope, also when an ASSERT leaves the test early. A null result is kept as null, so tests check
// scene before using it.
struct ReadScene {
    explicit ReadScene(DiagramScene *read) : scene(read) {}
    std::unique_ptr<DiagramScene> scene;
};

// Round trip of the sample drawing, checked in three layers: item properties and geometry, links
// between items, then the SDF model and its binding to the items.
TEST(ProjectFile, SavedDrawingReadsBackWithItsItemsModelAndWiring)
{
    Drawing drawing;
    TempDir dir;
    const QString file = pathIn(dir, "drawing.vaxlor");
    std::string error;
    ASSERT_TRUE(ProjectFile::write(drawing.scene, file, error)) << error;

    ReadScene read(ProjectFile::read(file, error));
    ASSERT_TRUE(read.scene) << error;
    DiagramScene &scene = *read.scene;
    // Stops the test on a wrong count, because the lines below index the list without bounds
    // checks. The arrow's four strokes are not among the 12.
    ASSERT_EQ(scene.diagramItems().size(), 12u);
    auto *rect = dynamic_cast<DiagramItemRect *>(scene.diagramItems()[0]);
    auto *line = dynamic_cast<DiagramItemLine *>(scene.diagramItems()[1]);
    auto *link = dynamic_cast<DiagramLink *>(scene.diagramItems()[3]);
    ASSERT_TRUE(rect && line && link);
    ASSERT_NE(dynamic_cast<DiagramItemGroup *>(scene.diagramItems()[2]), nullptr);
    EXPECT_EQ(rect->sceneRect(), drawing.rect->sceneRect());
    EXPECT_EQ(rect->pen(), drawing.rect->pen());
    EXPECT_EQ(rect->brush(), drawing.rect->brush());
    EXPECT_EQ(rect->zValue(), 3);
    // A moved, rotated line comes back where it was: its position is stored
    // in its transform, which maps it to the scene as before.
    EXPECT_EQ(line->sceneTransform(), drawing.line->sceneTransform());
    // Rectangles of transformed items come from floating point arithmetic, hence a tolerance of
    // 1e-9 in place of exact equality.
    EXPECT_NEAR(line->sceneRect().left(), drawing.line->sceneRect().left(), 1e-9);
    EXPECT_NEAR(line->sceneRect().top(), drawing.line->sceneRect().top(), 1e-9);
    EXPECT_EQ(link->from(), rect);
    EXPECT_EQ(link->to(), line);
    // Reading must also restore the reverse direction: the rectangle lists the link exactly once,
    // as the same object that names it as its start.
    EXPECT_EQ(rect->links, std::vector<DiagramLink *>{link});
    EXPECT_EQ(link->line(), drawing.link->line());
    // Every shape comes back with its scene rectangle.
    for (std::size_t i = 0; i < scene.diagramItems().size(); ++i) {
        // Compares by index, which also proves that the saved order is kept.
        const QRectF before = drawing.scene.diagramItems()[i]->sceneRect();
        const QRectF after = scene.diagramItems()[i]->sceneRect();
        EXPECT_NEAR(after.left(), before.left(), 1e-9) << i;
        EXPECT_NEAR(after.top(), before.top(), 1e-9) << i;
        EXPECT_NEAR(after.width(), before.width(), 1e-9) << i;
        EXPECT_NEAR(after.height(), before.height(), 1e-9) << i;
    }
    auto *polygon = dynamic_cast<DiagramItemPolygon *>(scene.diagramItems()[5]);
    auto *path = dynamic_cast<DiagramItemPath *>(scene.diagramItems()[6]);
    auto *roundRect = dynamic_cast<DiagramItemRoundRect *>(scene.diagramItems()[7]);
    ASSERT_TRUE(polygon && path && roundRect);
    ASSERT_NE(dynamic_cast<DiagramItemEllipse *>(scene.diagramItems()[4]), nullptr);
    EXPECT_EQ(polygon->fillRule(), Qt::WindingFill);
    // Three points went in and three must come out; a closing point added on the way would make it
    // 4.
    EXPECT_EQ(polygon->polygon().size(), 3);
    EXPECT_EQ(path->path().elementCount(), drawing.path->path().elementCount());
    EXPECT_EQ(roundRect->rect(), QRectF(400, 10, 60, 30));
    EXPECT_EQ(roundRect->xArc(), drawing.roundRect->xArc());
    EXPECT_EQ(roundRect->yArc(), drawing.roundRect->yArc());
    auto *arrow = dynamic_cast<DiagramLinkArrow *>(scene.diagramItems()[8]);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->from(), scene.diagramItems()[4]);
    EXPECT_EQ(arrow->to(), roundRect);
    EXPECT_EQ(arrow->angleToArrowUP(), 33);
    EXPECT_EQ(arrow->lengthFromArrowDOWN(), 17);
    // The strokes are child items of the arrow, so they must hang below the arrow that was read,
    // or they would not move with it.
    for (const DiagramItemLine *stroke :
         {arrow->fromArrowUP(), arrow->fromArrowDOWN(), arrow->toArrowUP(), arrow->toArrowDOWN()}) {
        ASSERT_NE(stroke, nullptr);
        EXPECT_EQ(stroke->parentItem(), arrow);
    }
    EXPECT_EQ(arrow->toArrowUP()->line(), drawing.arrow->toArrowUP()->line());
    // Membership is held twice, in Qt's own scene pointer and in the item's diagramScene(). Both
    // have to name the scene that was read.
    for (DiagramItem *item : scene.diagramItems()) {
        EXPECT_EQ(item->graphicsItem()->scene(), &scene);
        EXPECT_EQ(item->diagramScene(), &scene);
    }

    EXPECT_EQ(scene.mode->mode(), EditingMode::Rectangle);
    EXPECT_EQ(scene.mode->graphKind(), GraphKind::SDF);
    EXPECT_EQ(scene.mode->diagramScene(), &scene);
    const GraphSDF *graph = scene.mode->graphSDF();
    ASSERT_NE(graph, nullptr);
    ASSERT_EQ(graph->nodes.size(), 2u);
    EXPECT_EQ(graph->nodes[0]->name, "producer");
    // Compares addresses, not contents: the arc, the producer's output and the consumer's input
    // must be one object again, as they were when saved.
    EXPECT_EQ(graph->nodes[0]->outputs[0], graph->arcs[0]);
    EXPECT_EQ(graph->nodes[1]->inputs[0], graph->arcs[0]);
    EXPECT_EQ(graph->arcs[0]->initialTokens(), 2u);
    // The drawing holds an SDF graph, so no MG graph may appear beside it.
    EXPECT_EQ(scene.mode->graphMG(), nullptr);
    // The model comes back bound to the items that draw it.
    auto *producerItem = dynamic_cast<DiagramItemComputation *>(scene.diagramItems()[9]);
    auto *consumerItem = dynamic_cast<DiagramItemComputation *>(scene.diagramItems()[10]);
    auto *placeItem = dynamic_cast<DiagramItemPlace *>(scene.diagramItems()[11]);
    ASSERT_TRUE(producerItem && consumerItem && placeItem);
    EXPECT_EQ(producerItem->nodeSDF(), graph->nodes[0]);
    EXPECT_EQ(consumerItem->nodeSDF(), graph->nodes[1]);
    EXPECT_EQ(placeItem->place(), graph->arcs[0]);
    // The place must end at the very connectors owned by the items just read, which ties the drawn
    // wiring to the restored computation items.
    EXPECT_EQ(placeItem->from(), producerItem->outputs()[0]);
    EXPECT_EQ(placeItem->to(), consumerItem->inputs()[0]);
}

// Boost archives number classes in the order they first meet them, so ids could shift with a
// scene's contents. The exact ids are pinned here for a drawing that has no text, pixmap or SVG
// item. A change in registration order makes this test fail.
TEST(ProjectFile, ClassNumbersFollowTheRegistryWhateverTheSceneHolds)
{
    Drawing drawing;
    TempDir dir;
    const QString file = pathIn(dir, "numbers.vaxlor");
    std::string error;
    ASSERT_TRUE(ProjectFile::write(drawing.scene, file, error)) << error;
    const std::string text = readFile(file.toStdString());
    EXPECT_TRUE(std::regex_search(text, std::regex("<scene class_id=\"22\" tracking_level=\"1\" version=\"0\"")));
    // Each item is written where the walk first meets it, not always in the registry.
    for (const char *item : {"<item class_id=\"10\"", "class_id=\"7\" tracking_level=\"1\"",
                             "<item class_id=\"6\"", "class_id=\"15\" tracking_level=\"1\"",
                             "<item class_id=\"5\"", "<item class_id=\"9\"",
                             "class_id=\"8\" tracking_level=\"1\" version=\"1\"", "class_id=\"11\" tracking_level",
                             "class_id=\"16\" tracking_level"})
        EXPECT_NE(text.find(item), std::string::npos) << item;
    // An item's pointer back to its scene is stored as a reference to the already written object
    // _0, not as a second copy of the scene.
    EXPECT_NE(text.find("<_scene class_id_reference=\"22\" object_id_reference=\"_0\""), std::string::npos);
    const std::string trailer = "</scene>\n</boost_serialization>";
    // Drops trailing newlines before comparing the ending. For an empty text find_last_not_of
    // gives npos, and npos + 1 wraps to 0, so the result is empty and the size check below stops
    // the test.
    const std::string closed = text.substr(0, text.find_last_not_of('\n') + 1);
    // Without this check the unsigned subtraction below would wrap around for a text shorter than
    // the trailer.
    ASSERT_GE(closed.size(), trailer.size());
    EXPECT_EQ(closed.substr(closed.size() - trailer.size()), trailer);
}

// Covers both versions of the ellipse's stored form: version 1 carries start and span angles,
// version 0 has neither and must open as a full ellipse. The older file is made by editing the
// text of a new one.
TEST(ProjectFile, EllipseAnglesComeBackAndEarlierFilesOpenWholeEllipses)
{
    DiagramScene scene;
    auto *half = registered(scene, new DiagramItemEllipse(10, 20, 100, 60));
    // Qt counts ellipse angles in sixteenths of a degree: 30 degrees is 480 and 180 degrees is
    // 2880.
    half->setStartAngle(16 * 30);
    half->setSpanAngle(16 * 180);
    TempDir dir;
    const QString file = pathIn(dir, "half.vaxlor");
    std::string error;
    ASSERT_TRUE(ProjectFile::write(scene, file, error)) << error;
    {
        ReadScene read(ProjectFile::read(file, error));
        ASSERT_TRUE(read.scene) << error;
        ASSERT_EQ(read.scene->diagramItems().size(), 1u);
        auto *ellipse = dynamic_cast<DiagramItemEllipse *>(read.scene->diagramItems()[0]);
        ASSERT_NE(ellipse, nullptr);
        EXPECT_EQ(ellipse->startAngle(), 16 * 30);
        EXPECT_EQ(ellipse->spanAngle(), 16 * 180);
        EXPECT_EQ(ellipse->rect(), QRectF(10, 20, 100, 60));
    }

    // The same drawing as files of the class's first version hold it.
    const std::string text = readFile(file.toStdString());
    // Captures the tag up to the version so that the replacement can put it back as $1 and change
    // just the number.
    const std::regex classVersion("(<item class_id=\"\\d+\" tracking_level=\"1\") version=\"1\"");
    // Exactly one match is required, so that the edit below alters the ellipse's class version and
    // nothing else.
    ASSERT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), classVersion), std::sregex_iterator()), 1);
    const std::string older = std::regex_replace(
        std::regex_replace(text, classVersion, "$1 version=\"0\""),
        std::regex("<startAngle>[^<]*</startAngle>\\s*<spanAngle>[^<]*</spanAngle>"), "");
    // Makes sure the angle elements were really removed; if the pattern had missed them, the file
    // would not stand for the older form.
    ASSERT_EQ(older.find("Angle>"), std::string::npos);
    const auto olderFile = dir.file("older.vaxlor");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(olderFile) << older;
    ReadScene read(ProjectFile::read(QString::fromStdString(olderFile.string()), error));
    ASSERT_TRUE(read.scene) << error;
    auto *ellipse = dynamic_cast<DiagramItemEllipse *>(read.scene->diagramItems().at(0));
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(ellipse->startAngle(), 0);
    // With no angles in the file the span has to be the full circle, 16 * 360 = 5760, starting at
    // 0.
    EXPECT_EQ(ellipse->spanAngle(), 16 * 360);
    EXPECT_EQ(ellipse->rect(), QRectF(10, 20, 100, 60));
}

/// An item class that project files do not know.
class UnknownItem : public DiagramItemRect {};

// A save that fails must report an error and leave the target's old contents in place, so a
// project on disk outlives an attempt to save over it.
TEST(ProjectFile, FailedSaveLeavesThePreviousFileAsItWas)
{
    Drawing drawing;
    // Registered after the twelve ordinary items, so the scene is otherwise one that can be saved.
    registered(drawing.scene, new UnknownItem);
    TempDir dir;
    const auto file = dir.file("kept.vaxlor");
    std::ofstream(file) << "previous project";
    std::string error;
    EXPECT_FALSE(ProjectFile::write(drawing.scene, QString::fromStdString(file.string()), error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(readFile(file), "previous project");
}

// Derives broken files from one good save and expects a null scene with an error text. The cases
// cover missing data, truncation, a wrong element name and a class version above the one written.
// The case name serves as both file name and failure message.
TEST(ProjectFile, DamagedProjectsGiveNoSceneAndSayWhy)
{
    Drawing drawing;
    TempDir dir;
    const QString good = pathIn(dir, "good.vaxlor");
    std::string error;
    ASSERT_TRUE(ProjectFile::write(drawing.scene, good, error)) << error;
    const std::string text = readFile(good.toStdString());
    const struct Case {
        const char *name;
        std::string contents;
    } cases[] = {
        {"empty", ""},
        {"cut in the middle", text.substr(0, text.size() / 2)},
        {"cut near the end", text.substr(0, text.size() - 40)},
        {"misnamed element", std::regex_replace(text, std::regex("fillBrush"), "fillBrosh")},
        {"newer scene", std::regex_replace(text, std::regex("class_id=\"22\" tracking_level=\"1\" version=\"0\""),
                                           "class_id=\"22\" tracking_level=\"1\" version=\"2\"")},
    };
    for (const Case &c : cases) {
        const auto file = dir.file(std::string(c.name) + ".vaxlor");
        std::ofstream(file) << c.contents;
        ReadScene read(ProjectFile::read(QString::fromStdString(file.string()), error));
        EXPECT_FALSE(read.scene) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

// Following pointers from item to link to next item would nest deeper with every element of the
// chain. A chain this long makes such recursion overflow the stack, in writing as well as in
// reading.
TEST(ProjectFile, TenThousandChainedItemsSaveAndOpenWithoutExhaustingTheStack)
{
    DiagramScene scene;
    constexpr int chained = 10000;
    DiagramItemRect *previous = registered(scene, new DiagramItemRect(0, 0, 10, 10));
    for (int i = 1; i < chained; ++i) {
        auto *next = registered(scene, new DiagramItemRect(20.0 * i, 0, 10, 10));
        // Each link is registered right after the rectangle it leads to, giving the order rect,
        // rect, link, rect, link and so on.
        registered(scene, new DiagramLink(previous, next, &scene));
        previous = next;
    }
    TempDir dir;
    const QString file = pathIn(dir, "chain.vaxlor");
    std::string error;
    ASSERT_TRUE(ProjectFile::write(scene, file, error)) << error;
    ReadScene read(ProjectFile::read(file, error));
    ASSERT_TRUE(read.scene) << error;
    const auto &items = read.scene->diagramItems();
    // 10000 rectangles and 9999 links make 19999 items. The last is a link, and the one before it
    // is the rectangle it ends at, with its left edge at 20 * 9999 = 199980.
    ASSERT_EQ(items.size(), 2u * chained - 1);
    auto *last = dynamic_cast<DiagramLink *>(items.back());
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->to(), items[items.size() - 2]);
    EXPECT_EQ(last->to()->sceneRect(), QRectF(20.0 * (chained - 1), 0, 10, 10));
}

// Text, pixmap and SVG items are saved next to their picture files. Opening must find the pictures
// from bare file names and do so without showing a prompt.
TEST(ProjectFile, TextsAndPicturesComeBackWithPicturesFoundBesideTheProject)
{
    ScriptedPrompts prompts;
    TempDir dir;
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(pathIn(dir, "pic.png")));
    std::ofstream(dir.file("pic.svg")) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10">)"
                                          R"(<rect width="20" height="10" fill="red"/></svg>)";
    DiagramScene scene;
    auto *text = registered(scene, new DiagramItemText);
    // Tags, an entity and non-ASCII letters inside the text check that escaping and encoding
    // survive the trip through XML.
    text->setHtml(QString::fromUtf8("<b>Fl\xc3\xbc\xc3\x9f</b> &amp; more"));
    text->setPos(30, 40);
    text->setTextWidth(120);
    auto *pixmap = registered(scene, new DiagramItemPixmap(true));
    ASSERT_TRUE(pixmap->load(pathIn(dir, "pic.png")));
    // Loading used the full path, but the item now carries a bare name, so reading has to look in
    // the project's own folder. The SVG below is treated the same way.
    pixmap->setFilename("pic.png");
    pixmap->setPos(5, 6);
    auto *svg = registered(scene, new DiagramItemSvg(true));
    ASSERT_TRUE(svg->load(pathIn(dir, "pic.svg")));
    svg->setFilename("pic.svg");
    svg->setPos(70, 80);
    const QString file = pathIn(dir, "pictures.vaxlor");
    std::string error;
    ASSERT_TRUE(ProjectFile::write(scene, file, error)) << error;

    ReadScene read(ProjectFile::read(file, error));
    ASSERT_TRUE(read.scene) << error;
    const auto &items = read.scene->diagramItems();
    ASSERT_EQ(items.size(), 3u);
    auto *readText = dynamic_cast<DiagramItemText *>(items[0]);
    auto *readPixmap = dynamic_cast<DiagramItemPixmap *>(items[1]);
    auto *readSvg = dynamic_cast<DiagramItemSvg *>(items[2]);
    ASSERT_TRUE(readText && readPixmap && readSvg);
    EXPECT_EQ(readText->toPlainText(), text->toPlainText());
    EXPECT_EQ(readText->pos(), QPointF(30, 40));
    EXPECT_EQ(readText->textWidth(), 120);
    // The size of 4 by 3 can only come from the image itself, so it shows that the picture was
    // loaded again and not just its name restored.
    EXPECT_EQ(readPixmap->pixmap().size(), QSize(4, 3));
    EXPECT_EQ(readPixmap->pos(), QPointF(5, 6));
    EXPECT_EQ(readPixmap->filename(), "pic.png");
    EXPECT_EQ(readSvg->boundingRect().size(), QSizeF(20, 10));
    EXPECT_EQ(readSvg->pos(), QPointF(70, 80));
    EXPECT_TRUE(prompts.shown().empty());
}

// Runs commands on a real main window. The prompts are constructed before the window and destroyed
// after it, so they are in place for its whole life. GoogleTest builds a new fixture for each
// test, which keeps windows, folders and recorded prompts apart.
class ProjectCommandsTest : public ::testing::Test {
protected:
    /// An MG ring drawn with the tools: two transitions 200 apart around the
    /// point, joined both ways by places. The area it covers.
    QRectF drawRing(const QPointF &around)
    {
        window.ui.actionMEGClassic->trigger();
        // Fetched after the action has run, so the clicks go to the scene the window holds at that
        // point.
        DiagramScene &scene = *window._scene;
        auto *left = dynamic_cast<DiagramItemComputation *>(
            clickWithTool(scene, EditingMode::Transition, around - QPointF(100, 0)));
        // For a centre of (3750, 3800) the two clicks land at (3650, 3800) and (3850, 3800).
        auto *right = dynamic_cast<DiagramItemComputation *>(
            clickWithTool(scene, EditingMode::Transition, around + QPointF(100, 0)));
        // ASSERT macros work only in functions returning void, so a failure is recorded here and
        // an empty rectangle returned. Its left edge is 0, which the caller's check for more than
        // 1200 then rejects.
        EXPECT_TRUE(left && right);
        if (!left || !right)
            return {};
        EXPECT_NE(drawLinkWithTool(scene, EditingMode::Place, *left->outputs()[0], *right->inputs()[0]), nullptr);
        EXPECT_NE(drawLinkWithTool(scene, EditingMode::Place, *right->outputs()[0], *left->inputs()[0]), nullptr);
        return scene.itemsBoundingRect();
    }

    ScriptedPrompts prompts;
    MainWindowProbe window;
    TempDir dir;
};

// A drawing outside the default area must enlarge the scene rectangle and be scrolled into view
// when opened. Both ways of opening, menu and command line, go through the same checks.
TEST_F(ProjectCommandsTest, AReopenedDrawingFarFromTheOriginIsInsideTheSceneAndShownAtOnce)
{
    ASSERT_TRUE(showOnScreen(window));
    const QRectF ring = drawRing(QPointF(3750, 3800));
    // Confirms that the ring lies wholly to the right of the default 1200 by 1200 scene; otherwise
    // the test would prove nothing.
    ASSERT_GT(ring.left(), 1200);
    const QString file = pathIn(dir, "ring.vaxlor");
    prompts.answerFileName(file);
    window.ui.actionSave_as->trigger();
    ASSERT_TRUE(prompts.shown("warning").empty());

    const struct {
        const char *how;
        std::function<void()> open;
    } openings[] = {
        {"File > Open",
         [&] {
             // The answer has to be queued before the action, because the dialog asks for it while
             // trigger() is still running.
             prompts.answerFileName(file);
             window.ui.actionOpen->trigger();
         }},
        {"the command line", [&] { window.openProject(QFile::encodeName(file).constData()); }},
    };
    for (const auto &opening : openings) {
        SCOPED_TRACE(opening.how);
        // Closing first makes sure that what is seen afterwards came from the file and not from
        // the ring still on screen.
        window.ui.actionClose->trigger();
        opening.open();
        // Lets pending layout and paint events run before the view is inspected.
        QCoreApplication::processEvents();
        // Looked up anew in each round, since opening puts another scene in the window.
        const DiagramScene &scene = *window._scene;
        const QRectF drawing = scene.itemsBoundingRect();
        ASSERT_TRUE(drawing.contains(ring.center()));
        EXPECT_TRUE(scene.sceneRect().contains(drawing));
        // The scene rectangle may grow to take in the drawing but must still cover the default
        // area.
        EXPECT_TRUE(scene.sceneRect().contains(QRectF(0, 0, 1200, 1200)));
        EXPECT_TRUE(visibleSceneArea(*window.ui.graphicsView).contains(drawing));
        // Being inside the visible area is not enough; something must actually have been painted
        // there.
        EXPECT_GT(paintedPixels(*window.ui.graphicsView, drawing), 0);
    }
    EXPECT_TRUE(prompts.shown("warning").empty());
    EXPECT_TRUE(prompts.shown("question").empty());
}

// A name typed without a suffix gets .vaxlor added, and the log, the window title and the file on
// disk must agree on that final name.
TEST_F(ProjectCommandsTest, SaveAsANameWithoutSuffixWritesAProjectThatOpenLists)
{
    registered(*window._scene, new DiagramItemRect(5, 6, 70, 80));
    const QString typed = pathIn(dir, "ring");
    prompts.answerFileName(typed);
    window.ui.actionSave_as->trigger();
    const QString written = typed + ".vaxlor";
    EXPECT_EQ(window.takeLog(), "onMenuFileSaveAs()\n\nFileSaveAs: " + written + "\n");
    EXPECT_EQ(window.windowTitle(), "Vaxlor v2: " + written);
    // The name as typed must not appear as a second file beside the real one.
    EXPECT_FALSE(std::filesystem::exists(dir.file("ring")));
    // What the Open dialog's filter lists.
    EXPECT_EQ(QDir(QString::fromStdString(dir.path().string())).entryList({"*.vaxlor"}, QDir::Files),
              QStringList{"ring.vaxlor"});

    prompts.answerFileName(written);
    window.ui.actionOpen->trigger();
    ASSERT_EQ(window._scene->diagramItems().size(), 1u);
    EXPECT_EQ(window._scene->diagramItems()[0]->sceneRect(), QRectF(5, 6, 70, 80));
    EXPECT_TRUE(prompts.shown("warning").empty());
}

// Save on a drawing that has no file yet passes on to Save As, which is why the log shows both
// handlers. Opening then installs a new scene in window and view.
TEST_F(ProjectCommandsTest, SaveAsThenOpenShowsTheSameDrawingInANewScene)
{
    // Kept to compare addresses after opening; it is not dereferenced once the new scene is in
    // place.
    DiagramScene *first = window._scene;
    registered(*first, new DiagramItemRect(5, 6, 70, 80));
    const QString file = pathIn(dir, "p.vaxlor");
    prompts.answerFileName(file);
    window.ui.actionSave->trigger();
    EXPECT_EQ(window.takeLog(), "onMenuFileSave()\n\nonMenuFileSaveAs()\n\nFileSaveAs: " + file + "\n");
    EXPECT_EQ(window.windowTitle(), "Vaxlor v2: " + file);

    prompts.answerFileName(file);
    window.ui.actionOpen->trigger();
    // Only the lines for opening are expected, so takeLog() must have cleared the earlier ones
    // when it returned them.
    EXPECT_EQ(window.takeLog(), "onMenuFileOpen()\n\nFileOpen: " + file + "\n");
    ASSERT_NE(window._scene, first);
    ASSERT_EQ(window._scene->diagramItems().size(), 1u);
    EXPECT_EQ(window._scene->diagramItems()[0]->sceneRect(), QRectF(5, 6, 70, 80));
    // The rectangle reaches no further than (75, 86), well inside the default area, so the scene
    // rectangle stays at its default size.
    EXPECT_EQ(window._scene->sceneRect(), QRectF(0, 0, 1200, 1200));
    EXPECT_EQ(window.ui.graphicsView->scene(), window._scene);
    EXPECT_TRUE(prompts.shown("warning").empty());
}

// One failed open and one failed save in the same window. Each adds one warning naming the file,
// and the recorded warnings accumulate, hence 1 and then 2.
TEST_F(ProjectCommandsTest, FailedOpenOrSaveWarnsAndKeepsSceneTitleAndFile)
{
    DiagramScene *scene = window._scene;
    const QString damaged = pathIn(dir, "damaged.vaxlor");
    // The text breaks off inside the root tag, so parsing fails before any item is reached.
    std::ofstream(damaged.toStdString()) << "<?xml version=\"1.0\"?><boost_serialization";
    prompts.answerFileName(damaged);
    window.ui.actionOpen->trigger();
    EXPECT_EQ(window._scene, scene);
    ASSERT_EQ(prompts.shown("warning").size(), 1u);
    EXPECT_TRUE(prompts.shown("warning")[0].text.contains("damaged.vaxlor"));

    // This item class cannot be saved, which makes the following Save As fail after a file name
    // was chosen.
    registered(*scene, new UnknownItem);
    const QString kept = pathIn(dir, "kept.vaxlor");
    std::ofstream(kept.toStdString()) << "previous";
    // Taken just before the save, to show that a failed save does not put the new name in the
    // title.
    const QString title = window.windowTitle();
    prompts.answerFileName(kept);
    window.ui.actionSave_as->trigger();
    EXPECT_EQ(readFile(kept.toStdString()), "previous");
    EXPECT_EQ(window.windowTitle(), title);
    ASSERT_EQ(prompts.shown("warning").size(), 2u);
    EXPECT_TRUE(prompts.shown("warning")[1].text.contains(kept));
}

// A null file name is what Qt's file dialogs return on cancel. Both commands must then log the
// cancellation, keep the current scene and create no file.
TEST_F(ProjectCommandsTest, CancelledDialogsChangeNothing)
{
    DiagramScene *scene = window._scene;
    // Discards anything logged so far, so the comparison below sees just the two cancelled
    // commands.
    window.takeLog();
    prompts.answerFileName(QString());
    window.ui.actionOpen->trigger();
    prompts.answerFileName(QString());
    window.ui.actionSave_as->trigger();
    EXPECT_EQ(window.takeLog(), "onMenuFileOpen()\n\nCancel selected\n\nonMenuFileSaveAs()\n\nCancel selected\n");
    EXPECT_EQ(window._scene, scene);
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

} // namespace
