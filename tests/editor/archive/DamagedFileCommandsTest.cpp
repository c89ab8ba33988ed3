// Before any Qt header: the test pools name a variable after a Qt keyword.
#include "support/GraphFixture.h"

#include "archive/GraphFile.h"
#include "archive/ProjectFile.h"
#include "items/DiagramItemComputation.h"
#include "model/GraphSDF.h"
#include "model/NodeSDF.h"
#include "scene/DiagramLinkArrow.h"
#include "scene/DiagramScene.h"
#include "scene/DiagramSceneMyMode.h"

#include "editor/support/MainWindowProbe.h"
#include "editor/support/ModelScenes.h"
#include "editor/support/SceneFixtures.h"
#include "editor/support/ScriptedPrompts.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace vaxlor::test;

namespace {

/// A start tag of an archive's text with what the tests change in it.
struct StartTag {
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string name;
    std::string parent;
    int classId = INT_MIN;
    long objectId = -1;
    long reference = -1;
};

/// The value of the attribute in the tag, or empty.
std::string attribute(const std::string &tag, const std::string &name)
{
    const std::string opening = " " + name + "=\"";
    const std::size_t at = tag.find(opening);
    if (at == std::string::npos)
        return {};
    const std::size_t value = at + opening.size();
    return tag.substr(value, tag.find('"', value) - value);
}

long objectNumber(const std::string &value)
{
    return value.empty() ? -1 : std::stol(value.substr(1));
}

/// Base parts of tracked classes name their class only where it first
/// occurs; elsewhere the element's name, the base class's, tells it.
std::vector<StartTag> startTags(const std::string &text)
{
    std::vector<StartTag> tags;
    std::vector<std::string> open;
    std::map<std::string, int> baseClasses;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const std::size_t end = text.find('>', at);
        const std::string tag = text.substr(at, end + 1 - at);
        if (tag[1] == '?' || tag[1] == '!')
            continue;
        if (tag[1] == '/') {
            open.pop_back();
            continue;
        }
        StartTag start;
        start.offset = at;
        start.length = tag.size();
        start.name = tag.substr(1, tag.find_first_of(" >") - 1);
        start.parent = open.empty() ? std::string() : open.back();
        std::string classId = attribute(tag, "class_id");
        if (classId.empty())
            classId = attribute(tag, "class_id_reference");
        if (!classId.empty())
            start.classId = std::stoi(classId);
        start.objectId = objectNumber(attribute(tag, "object_id"));
        if (!attribute(tag, "class_id").empty())
            baseClasses.emplace(start.name, start.classId);
        else if (classId.empty() && start.objectId >= 0)
            start.classId = baseClasses.at(start.name);
        start.reference = objectNumber(attribute(tag, "object_id_reference"));
        tags.push_back(start);
        open.push_back(start.name);
    }
    return tags;
}

struct Damaged {
    std::string name;
    std::string text;
    /// A part of the reason that the box must give; empty: any reason.
    std::string reason;
};

/// The text with the first reference of the element (under that parent, if
/// given) retargeted to an object of every other class that the file holds,
/// and to another object of its own class when sameClassToo is set.
std::vector<Damaged> retargeted(const std::string &text, const std::string &element, const std::string &parent,
                                bool sameClassToo, const std::set<int> &allowedClasses = {})
{
    const std::vector<StartTag> tags = startTags(text);
    std::map<long, int> classOf;
    std::map<int, std::vector<long>> objectsOf;
    for (const StartTag &tag : tags) {
        if (tag.objectId < 0)
            continue;
        classOf[tag.objectId] = tag.classId;
        // A base part, named after its class, starts where its object does
        // for the first base: a reference to it is one to the whole object.
        if (!std::isupper(static_cast<unsigned char>(tag.name.front())))
            objectsOf[tag.classId].push_back(tag.objectId);
    }
    const auto reference = std::find_if(tags.begin(), tags.end(), [&](const StartTag &tag) {
        return tag.name == element && tag.reference >= 0 && (parent.empty() || tag.parent == parent);
    });
    EXPECT_NE(reference, tags.end()) << element;
    if (reference == tags.end())
        return {};
    const int original = classOf.at(reference->reference);
    std::vector<Damaged> damaged;
    for (const auto &[classId, objects] : objectsOf) {
        if (allowedClasses.count(classId))
            continue;
        std::vector<long> targets;
        if (classId != original)
            targets.push_back(objects.front());
        else if (sameClassToo)
            std::copy_if(objects.begin(), objects.end(), std::back_inserter(targets),
                         [&](long object) { return object != reference->reference; });
        for (const long target : targets) {
            std::string changed = text;
            const std::string tag = text.substr(reference->offset, reference->length);
            const std::string from = "object_id_reference=\"_" + std::to_string(reference->reference) + "\"";
            std::string to = tag;
            to.replace(tag.find(from), from.size(), "object_id_reference=\"_" + std::to_string(target) + "\"");
            changed.replace(reference->offset, reference->length, to);
            damaged.push_back({element + " in " + parent + " to object " + std::to_string(target) + " of class "
                                   + std::to_string(classId),
                               changed, ""});
        }
    }
    return damaged;
}

/// The classes of the objects that the scene's registry lists.
std::set<int> registryClasses(const std::string &text)
{
    std::set<int> classes;
    for (const StartTag &tag : startTags(text))
        if (tag.name == "item" && tag.parent == "diagramItems")
            classes.insert(tag.classId);
    return classes;
}

std::string withoutTrailer(const std::string &text)
{
    return text.substr(0, text.rfind("</boost_serialization>"));
}

/// Damage every archive can take, wherever it came from.
std::vector<Damaged> damagedFrames(const std::string &text)
{
    const std::string prolog = text.substr(0, text.find('\n', text.find("<boost_serialization")) + 1);
    const std::string firstEnd = text.substr(text.find("</", prolog.size()));
    const std::string endTag = firstEnd.substr(0, firstEnd.find('>') + 1);
    const std::string element = endTag.substr(2, endTag.size() - 3);
    auto renamed = [&text](const std::string &from, const std::string &to) {
        std::string changed = text;
        for (const auto &[old, now] : {std::pair("<" + from + ">", "<" + to + ">"),
                                       std::pair("</" + from + ">", "</" + to + ">")})
            for (std::size_t at = changed.find(old); at != std::string::npos; at = changed.find(old, at + now.size()))
                changed.replace(at, old.size(), now);
        return changed;
    };
    std::string longEndTag = text;
    longEndTag.replace(text.find(endTag), endTag.size(), "</" + element + "XYZW>");
    std::string pastTheClassTable = text;
    const std::size_t reference = text.find("class_id_reference=\"");
    pastTheClassTable.replace(reference, text.find('"', reference + 20) - reference + 1,
                              "class_id_reference=\"999\"");
    return {
        {"text file", "not a project\n", "not an XML archive"},
        {"cut after the root object", withoutTrailer(text), "cut short"},
        {"cut inside the closing tag", text.substr(0, text.rfind('>', text.rfind('>') - 1) - 2), "cut short"},
        {"cut in the middle", text.substr(0, text.size() / 2), "cut short"},
        {"cut after the header", prolog, "cut short"},
        {"root without class attributes", prolog + "<x>0</x>\n</boost_serialization>\n",
         "lacks its class attributes"},
        {"end tag longer than its element's", longEndTag, "does not close <" + element + ">"},
        {"element renamed longer", renamed(element, element + "XYZW"), "tag mismatch"},
        {"class number past the class table", pastTheClassTable, "class number 999"},
    };
}

class DamagedFileCommands : public ::testing::Test {
protected:
    DamagedFileCommands()
    {
        window.ui.actionSDFClassic->trigger();
        drawRing(*window._scene);
    }

    /// Three nodes in a ring of places and a rectangle joined to the first
    /// by an arrow link, drawn with the tools.
    static void drawRing(DiagramScene &scene)
    {
        std::vector<DiagramItemComputation *> nodes;
        for (int i = 0; i < 3; ++i) {
            nodes.push_back(
                dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::Transition, {200.0 * i, 0})));
            ASSERT_NE(nodes.back(), nullptr);
        }
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(drawLinkWithTool(scene, EditingMode::Place, *nodes[i]->outputs()[0],
                                       *nodes[(i + 1) % 3]->inputs()[0]),
                      nullptr);
        ASSERT_NE(drawLinkWithTool(scene, EditingMode::LinkArrow, *addRegisteredRect(scene, QRectF(0, 200, 40, 30)),
                                   *nodes[0]),
                  nullptr);
    }

    /// Opens or imports every damaged text through the command and checks
    /// that each is refused with one box naming the file and the reason, and
    /// that the drawing stays as it was.
    void expectRefused(const std::vector<Damaged> &damaged, QAction *command, const QString &title)
    {
        DiagramScene *scene = window._scene;
        const std::size_t items = scene->diagramItems().size();
        const GraphSDF *graph = scene->mode->graphSDF();
        const QString windowTitle = window.windowTitle();
        for (const Damaged &d : damaged) {
            SCOPED_TRACE(d.name);
            const QString file = pathIn(dir, "damaged.xml");
            std::ofstream(file.toStdString(), std::ios::binary | std::ios::trunc) << d.text;
            const std::size_t warned = prompts.shown("warning").size();
            // Open asks before it drops the drawn ring; the refused file
            // must leave it all the same.
            if (command == window.ui.actionOpen)
                prompts.answerMessage(QMessageBox::Discard);
            prompts.answerFileName(file);
            command->trigger();
            const auto warnings = prompts.shown("warning");
            ASSERT_EQ(warnings.size(), warned + 1);
            EXPECT_EQ(warnings.back().title, title);
            EXPECT_TRUE(warnings.back().text.contains(file)) << warnings.back().text.toStdString();
            EXPECT_TRUE(warnings.back().text.contains(QString::fromStdString(d.reason)))
                << warnings.back().text.toStdString();
            EXPECT_FALSE(warnings.back().text.contains("input stream error")) << warnings.back().text.toStdString();
            EXPECT_EQ(window._scene, scene);
            EXPECT_EQ(scene->diagramItems().size(), items);
            EXPECT_EQ(scene->mode->graphSDF(), graph);
            EXPECT_EQ(window.windowTitle(), windowTitle);
        }
    }

    ScriptedPrompts prompts;
    MainWindowProbe window;
    TempDir dir;
};

TEST_F(DamagedFileCommands, OpenRefusesDamagedProjectsAndKeepsTheDrawing)
{
    const QString good = pathIn(dir, "good.vaxlor");
    std::string error;
    ASSERT_TRUE(ProjectFile::write(*window._scene, good, error)) << error;
    const std::string text = readFile(good.toStdString());
    expectRefused(damagedFrames(text), window.ui.actionOpen, "Issue when opening");

    // The project named on the command line is opened the same way.
    const QString cut = pathIn(dir, "cut.vaxlor");
    std::ofstream(cut.toStdString()) << withoutTrailer(text);
    DiagramScene *scene = window._scene;
    window.openProject(QFile::encodeName(cut).constData());
    EXPECT_EQ(window._scene, scene);
    const auto warnings = prompts.shown("warning");
    ASSERT_FALSE(warnings.empty());
    EXPECT_TRUE(warnings.back().text.contains(cut)) << warnings.back().text.toStdString();
    EXPECT_TRUE(warnings.back().text.contains("cut short")) << warnings.back().text.toStdString();
}

TEST_F(DamagedFileCommands, OpenRefusesReferencesToObjectsOfAnotherClassOrWithAnOwner)
{
    const QString good = pathIn(dir, "good.vaxlor");
    std::string error;
    ASSERT_TRUE(ProjectFile::write(*window._scene, good, error)) << error;
    const std::string text = readFile(good.toStdString());
    std::vector<Damaged> damaged;
    for (const auto &[element, parent, sameClassToo] :
         {std::tuple("_scene", "mode", false), std::tuple("_diagramScene", "DiagramItem", false),
          std::tuple("_from", "DiagramLink", false), std::tuple("_to", "DiagramLink", false),
          std::tuple("_nodeSDF", "item", true), std::tuple("_place", "item", true),
          std::tuple("item", "links", false), std::tuple("item", "inputs", true)}) {
        const std::vector<Damaged> some = retargeted(text, element, parent, sameClassToo);
        damaged.insert(damaged.end(), some.begin(), some.end());
    }
    const std::vector<Damaged> registry = retargeted(text, "item", "diagramItems", false, registryClasses(text));
    damaged.insert(damaged.end(), registry.begin(), registry.end());
    ASSERT_GT(damaged.size(), 50u);
    expectRefused(damaged, window.ui.actionOpen, "Issue when opening");
}

TEST_F(DamagedFileCommands, OpenRefusesDeletedLinksThatTheirEndsDoNotList)
{
    // Edit > Delete leaves the link in the lists of its ends: the file holds
    // it there, in full in the first list that the walk meets, outside the
    // registry. Its ends must still agree with it, or deleting it (as
    // opening does) would leave a pointer to it behind.
    DiagramItem *arrow = registeredOf<DiagramLinkArrow>(*window._scene).front();
    window._scene->clearSelection();
    arrow->graphicsItem()->setSelected(true);
    window.ui.actionEditDelete->trigger();
    ASSERT_FALSE(window._scene->isRegistered(arrow));
    const QString good = pathIn(dir, "good.vaxlor");
    std::string error;
    ASSERT_TRUE(ProjectFile::write(*window._scene, good, error)) << error;
    const std::string text = readFile(good.toStdString());
    std::vector<Damaged> damaged;
    for (const auto &[element, parent] : {std::pair("_to", "DiagramLink"), std::pair("item", "links")}) {
        const std::vector<Damaged> some = retargeted(text, element, parent, true);
        damaged.insert(damaged.end(), some.begin(), some.end());
    }
    ASSERT_GT(damaged.size(), 10u);
    expectRefused(damaged, window.ui.actionOpen, "Issue when opening");
}

TEST_F(DamagedFileCommands, ImportRefusesDamagedGraphFilesAndKeepsTheDrawing)
{
    GraphFixture<GraphSDF> fixture;
    NodeSDF *first = fixture.add<NodeSDF>("a");
    NodeSDF *second = fixture.add<NodeSDF>("b");
    NodeSDF *third = fixture.add<NodeSDF>("c");
    fixture.connect(first, second, 1);
    fixture.connect(second, third, 0);
    fixture.connect(third, first, 0);
    const QString good = pathIn(dir, "good.xml");
    std::string error;
    ASSERT_TRUE(GraphFile::write(fixture.graph, good, GraphFile::exportRoot, error)) << error;
    const std::string text = readFile(good.toStdString());
    std::vector<Damaged> damaged = damagedFrames(text);
    for (const auto &[element, parent] :
         {std::pair("item", "inputs"), std::pair("item", "outputs"), std::pair("item", "arcs")}) {
        const std::vector<Damaged> some = retargeted(text, element, parent, true);
        damaged.insert(damaged.end(), some.begin(), some.end());
    }
    expectRefused(damaged, window.ui.actionImportSDFXML, "Issue when importing");
}

} // namespace
