// Before any Qt header: the test pools name a variable after a Qt keyword.
#include "support/GraphFixture.h"

#include "archive/GraphFile.h"
#include "archive/ProjectFile.h"
#include "items/DiagramItemComputation.h"
#include "items/DiagramItemVaxlorSimu.h"
#include "model/GraphSDF.h"
#include "model/NodeSDF.h"
#include "scene/DiagramItemPath.h"
#include "scene/DiagramItemRect.h"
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
#include <QPainterPath>
#include <QTransform>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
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
    // Offset and length span the tag from its opening bracket through its closing one, so that
    // retargeted can put a changed tag in its place.
    std::size_t offset = 0;
    std::size_t length = 0;
    std::string name;
    std::string parent;
    // INT_MIN stands for a tag that names no class. It has to differ from -1, the class number of
    // a null pointer.
    int classId = INT_MIN;
    long objectId = -1;
    long reference = -1;
};

/// The value of the attribute in the tag, or empty.
std::string attribute(const std::string &tag, const std::string &name)
{
    // The leading space and the equals sign with its quote make the match exact: a search for
    // class_id does not stop at class_id_reference.
    const std::string opening = " " + name + "=\"";
    const std::size_t at = tag.find(opening);
    if (at == std::string::npos)
        return {};
    const std::size_t value = at + opening.size();
    return tag.substr(value, tag.find('"', value) - value);
}

// Object numbers are written with an underscore in front: _12 gives 12, and an absent attribute
// gives -1.
long objectNumber(const std::string &value)
{
    return value.empty() ? -1 : std::stol(value.substr(1));
}

/// Base parts of tracked classes name their class only where it first
/// occurs; elsewhere the element's name, the base class's, tells it.
std::vector<StartTag> startTags(const std::string &text)
{
    // One pass over a complete archive. An opening bracket always begins a tag here, because Boost
    // escapes brackets in values. End tags must pair with start tags, as pop_back needs an open
    // element.
    std::vector<StartTag> tags;
    std::vector<std::string> open;
    std::map<std::string, int> baseClasses;
    for (std::size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const std::size_t end = text.find('>', at);
        const std::string tag = text.substr(at, end + 1 - at);
        // The declaration and the document type have no end tag; pushed on the stack, they would
        // be taken for parents of what follows.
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
        // emplace keeps the first number seen for a name. A tag with an object number but no class
        // is a base part; at throws if its name has not come with a class before, rather than
        // giving a wrong class.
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
    // Say the file holds object 0 of class 5, objects 1 and 4 of class 7 and object 6 of class 9,
    // and the reference names object 1. The targets are then 0 and 6, and with sameClassToo also
    // 4; each makes one damaged text.
    const std::vector<StartTag> tags = startTags(text);
    // Holds base parts too, so that the class of any numbered object can be looked up; objectsOf
    // leaves them out and lists possible targets.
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
    // EXPECT_NE records the failure but goes on, and the end iterator must not be dereferenced
    // below, hence the return.
    EXPECT_NE(reference, tags.end()) << element;
    if (reference == tags.end())
        return {};
    const int original = classOf.at(reference->reference);
    std::vector<Damaged> damaged;
    for (const auto &[classId, objects] : objectsOf) {
        if (allowedClasses.count(classId))
            continue;
        // One object stands for the whole of a foreign class. In the reference's own class every
        // other object is tried, since there the class is right and only the object is wrong.
        std::vector<long> targets;
        if (classId != original)
            targets.push_back(objects.front());
        else if (sameClassToo)
            std::copy_if(objects.begin(), objects.end(), std::back_inserter(targets),
                         [&](long object) { return object != reference->reference; });
        for (const long target : targets) {
            // Each target starts from a fresh copy of the text, so the tag's offset holds even if
            // the last number put in was longer. A class number in the tag stays as written; only
            // the object number changes.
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
    // Entries count whether they hold their object in full or refer to it, as long as the tag
    // names a class.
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

/// The text with the first occurrence of from replaced; the test fails if
/// there is none.
std::string replacedFirst(std::string text, const std::string &from, const std::string &to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

/// The text with the first reference to an object turned to one that no
/// object of the file takes.
std::string danglingReference(const std::string &text)
{
    const std::string reference = "object_id_reference=\"_";
    const std::size_t at = text.find(reference);
    EXPECT_NE(at, std::string::npos);
    // The replaced part runs through the closing quote, so no digit of the old number is left: _4
    // and _41 both become _99999.
    std::string changed = text;
    return at == std::string::npos ? changed
                                   : changed.replace(at, text.find('"', at + reference.size()) + 1 - at,
                                                     reference + "99999\"");
}

/// Damage every archive can take, wherever it came from.
std::vector<Damaged> damagedFrames(const std::string &text)
{
    const std::string prolog = text.substr(0, text.find('\n', text.find("<boost_serialization")) + 1);
    // The first end tag behind the prolog closes the first element that holds no other. If that is
    // count, endTag has 8 characters, and dropping two in front and one at the end leaves the 5 of
    // the name.
    const std::string firstEnd = text.substr(text.find("</", prolog.size()));
    const std::string endTag = firstEnd.substr(0, firstEnd.find('>') + 1);
    const std::string element = endTag.substr(2, endTag.size() - 3);
    // Renames start and end tags alike, so the nesting stays right and the fault shows only when
    // the reader compares names. It finds start tags without attributes, such as those around
    // plain values.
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
    // 20 is the length of the searched text, so the second find starts at the number and stops at
    // the quote behind it. The file must use some class a second time, or replace throws at npos.
    const std::size_t reference = text.find("class_id_reference=\"");
    pastTheClassTable.replace(reference, text.find('"', reference + 20) - reference + 1,
                              "class_id_reference=\"999\"");
    // The cut inside the closing tag goes from the last bracket to the one before it and two
    // characters further back: an end tag of graph keeps its slash and gra. The cut inside an
    // attribute name keeps the space and the five letters track.
    return {
        {"text file", "not a project\n", "not an XML archive"},
        {"cut after the root object", withoutTrailer(text), "cut short"},
        {"cut inside the closing tag", text.substr(0, text.rfind('>', text.rfind('>') - 1) - 2), "cut short"},
        {"cut in the middle", text.substr(0, text.size() / 2), "cut short"},
        {"cut after the header", prolog, "cut short"},
        {"cut inside the root tag", prolog.substr(0, prolog.size() - 12),
         "cut short: it ends inside the archive's root tag"},
        {"cut inside an attribute name", text.substr(0, text.find(" tracking_level=") + 6),
         "cut short: it ends inside a tag"},
        {"root without class attributes", prolog + "<x>0</x>\n</boost_serialization>\n",
         "lacks its class attributes"},
        {"end tag longer than its element's", longEndTag, "does not close <" + element + ">"},
        {"element renamed longer", renamed(element, element + "XYZW"), "tag mismatch"},
        {"class number past the class table", pastTheClassTable, "class number 999"},
    };
}

// Gives each test a fresh window with a known drawing. The helpers turn damaged texts into files
// and run the window's own commands on them, with the dialogs answered in advance.
class DamagedFileCommands : public ::testing::Test {
protected:
    // The ring is drawn in a function of its own because gtest's ASSERT macros need one that
    // returns void. A fatal failure there keeps gtest from running the test's body.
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
            // The cast gives null if the click made no item or one of another type, and the
            // assertion stops before the links would use it.
            nodes.push_back(
                dynamic_cast<DiagramItemComputation *>(clickWithTool(scene, EditingMode::Transition, {200.0 * i, 0})));
            ASSERT_NE(nodes.back(), nullptr);
        }
        // The modulo closes the ring: the outputs of nodes 0, 1 and 2 lead to the inputs of 1, 2
        // and 0.
        for (int i = 0; i < 3; ++i)
            ASSERT_NE(drawLinkWithTool(scene, EditingMode::Place, *nodes[i]->outputs()[0],
                                       *nodes[(i + 1) % 3]->inputs()[0]),
                      nullptr);
        // The rectangle and its arrow add further classes to the file, to which references can be
        // turned.
        ASSERT_NE(drawLinkWithTool(scene, EditingMode::LinkArrow, *addRegisteredRect(scene, QRectF(0, 200, 40, 30)),
                                   *nodes[0]),
                  nullptr);
    }

    /// Opens or imports every damaged text through the command and checks
    /// that each is refused with one box naming the file and the reason, and
    /// that the drawing stays as it was.
    void expectRefused(const std::vector<Damaged> &damaged, QAction *command, const QString &title)
    {
        // Taken once before the loop, so that small changes piling up over many refused files
        // would show as well.
        DiagramScene *scene = window._scene;
        const std::size_t items = scene->diagramItems().size();
        const GraphSDF *graph = scene->mode->graphSDF();
        const QString windowTitle = window.windowTitle();
        for (const Damaged &d : damaged) {
            SCOPED_TRACE(d.name);
            const QString file = pathIn(dir, "damaged.xml");
            // The stream is a temporary that closes at the end of this statement, so the text is
            // written out before the command reads it. Truncation matters because the texts share
            // one file name and differ in length.
            std::ofstream(file.toStdString(), std::ios::binary | std::ios::trunc) << d.text;
            // The prompts keep the warnings of earlier rounds, so the difference shows that this
            // round brought exactly one.
            const std::size_t warned = prompts.shown("warning").size();
            // Open and the imports ask before they drop the drawn ring; the
            // refused file must leave it all the same.
            prompts.answerMessage(QMessageBox::Discard);
            prompts.answerFileName(file);
            command->trigger();
            const auto warnings = prompts.shown("warning");
            ASSERT_EQ(warnings.size(), warned + 1);
            EXPECT_EQ(warnings.back().title, title);
            EXPECT_TRUE(warnings.back().text.contains(file)) << warnings.back().text.toStdString();
            EXPECT_TRUE(warnings.back().text.contains(QString::fromStdString(d.reason)))
                << warnings.back().text.toStdString();
            // This is the general text of Boost's exception for a failed stream, which would tell
            // the user nothing about the cause.
            EXPECT_FALSE(warnings.back().text.contains("input stream error")) << warnings.back().text.toStdString();
            EXPECT_EQ(window._scene, scene);
            EXPECT_EQ(scene->diagramItems().size(), items);
            EXPECT_EQ(scene->mode->graphSDF(), graph);
            EXPECT_EQ(window.windowTitle(), windowTitle);
        }
    }

    /// A library graph file of an SDF ring of three nodes: its text.
    std::string sdfRingFile()
    {
        // Three nodes with one input and one output each:
        // ImportRefusesSignedCountsAndReferencesToNothing looks for the counts 3 and 1 in this
        // text.
        GraphFixture<GraphSDF> fixture;
        NodeSDF *first = fixture.add<NodeSDF>("a");
        NodeSDF *second = fixture.add<NodeSDF>("b");
        NodeSDF *third = fixture.add<NodeSDF>("c");
        fixture.connect(first, second, 1);
        fixture.connect(second, third, 0);
        fixture.connect(third, first, 0);
        const QString file = pathIn(dir, "good.xml");
        std::string error;
        EXPECT_TRUE(GraphFile::write(fixture.graph, file, GraphFile::exportRoot, error)) << error;
        return readFile(file.toStdString());
    }

    /// The drawing saved as a project by the real command: the file's name.
    QString savedByCommand(const char *name)
    {
        const QString file = pathIn(dir, name);
        prompts.answerFileName(file);
        window.ui.actionSave_as->trigger();
        // The name comes back whether or not the save succeeded, so callers must look at the
        // warnings or at the file.
        return file;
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
    // The bytes from encodeName live until the end of this statement, so the pointer is good for
    // the whole call. They are in the local file encoding, as a command line gives them.
    window.openProject(QFile::encodeName(cut).constData());
    EXPECT_EQ(window._scene, scene);
    const auto warnings = prompts.shown("warning");
    ASSERT_FALSE(warnings.empty());
    // Warnings from the refusals above are still in the list; the name cut.vaxlor ties the last
    // one to this call.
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
    // The flag is true where an object of the right class is still wrong because something else
    // holds it already, as with the model of another node.
    for (const auto &[element, parent, sameClassToo] :
         {std::tuple("_scene", "mode", false), std::tuple("_diagramScene", "DiagramItem", false),
          std::tuple("_from", "DiagramLink", false), std::tuple("_to", "DiagramLink", false),
          std::tuple("_nodeSDF", "item", true), std::tuple("_place", "item", true),
          std::tuple("item", "links", false), std::tuple("item", "inputs", true)}) {
        const std::vector<Damaged> some = retargeted(text, element, parent, sameClassToo);
        damaged.insert(damaged.end(), some.begin(), some.end());
    }
    // Classes that the registry lists already are left out as targets, since an entry may rightly
    // point to an object of such a class.
    const std::vector<Damaged> registry = retargeted(text, "item", "diagramItems", false, registryClasses(text));
    damaged.insert(damaged.end(), registry.begin(), registry.end());
    // Guards against a short list, with which the loop in expectRefused would pass after testing
    // little or nothing.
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
    // The command works on the selection, so nothing but the arrow may be in it.
    window._scene->clearSelection();
    arrow->graphicsItem()->setSelected(true);
    window.ui.actionEditDelete->trigger();
    ASSERT_FALSE(window._scene->isRegistered(arrow));
    const QString good = pathIn(dir, "good.vaxlor");
    std::string error;
    ASSERT_TRUE(ProjectFile::write(*window._scene, good, error)) << error;
    const std::string text = readFile(good.toStdString());
    std::vector<Damaged> damaged;
    // Tries the bond from both sides: the link's pointer to its end and the entry in an end's
    // list. Objects of the same class are included, because such a pointer has the right type and
    // yet contradicts the other side.
    for (const auto &[element, parent] : {std::pair("_to", "DiagramLink"), std::pair("item", "links")}) {
        const std::vector<Damaged> some = retargeted(text, element, parent, true);
        damaged.insert(damaged.end(), some.begin(), some.end());
    }
    ASSERT_GT(damaged.size(), 10u);
    expectRefused(damaged, window.ui.actionOpen, "Issue when opening");
}

TEST_F(DamagedFileCommands, ImportRefusesDamagedGraphFilesAndKeepsTheDrawing)
{
    const std::string text = sdfRingFile();
    std::vector<Damaged> damaged = damagedFrames(text);
    // Here too a reference to another object of the right class has to be refused, hence the true
    // passed on below.
    for (const auto &[element, parent] :
         {std::pair("item", "inputs"), std::pair("item", "outputs"), std::pair("item", "arcs")}) {
        const std::vector<Damaged> some = retargeted(text, element, parent, true);
        damaged.insert(damaged.end(), some.begin(), some.end());
    }
    expectRefused(damaged, window.ui.actionImportSDFXML, "Issue when importing");
}

TEST_F(DamagedFileCommands, ImportRefusesSignedCountsAndReferencesToNothing)
{
    const std::string text = sdfRingFile();
    // Stream extraction accepts a leading sign, even into an unsigned type, where -1 wraps to the
    // largest value. Such counts have to be refused by their spelling, before they are used as
    // numbers.
    expectRefused({{"negative count of a node's inputs", replacedFirst(text, "<count>1</count>", "<count>-1</count>"),
                    "collection count is not a plain number"},
                   {"count of the nodes with a plus",
                    replacedFirst(text, "<count>3</count>", "<count>+1000000000</count>"),
                    "collection count is not a plain number"},
                   {"reference to no object", danglingReference(text), "names no object before it"}},
                  window.ui.actionImportSDFXML, "Issue when importing");
}

TEST_F(DamagedFileCommands, OpenRefusesValuesThatWouldBreakTheDrawingAndSaysWhich)
{
    // The curve has 4 elements, one from moveTo and three from cubicTo, so the saved path begins
    // with the bytes 0, 0, 0, 4.
    QPainterPath curve;
    curve.moveTo(0, 0);
    curve.cubicTo(10, 20, 30, -20, 40, 0);
    registered(*window._scene, new DiagramItemPath(curve));
    const QString good = pathIn(dir, "good.vaxlor");
    std::string error;
    ASSERT_TRUE(ProjectFile::write(*window._scene, good, error)) << error;
    const std::string text = readFile(good.toStdString());
    const std::string one = "1.00000000000000000e+00";
    // The path's bytes start with its element count, big-endian.
    const std::size_t count = text.find("<item>", text.find("<data"));
    // An item's end tag has 7 characters, so after four rounds countEnd stands just behind the
    // fourth byte of the count.
    std::size_t countEnd = count;
    for (int byte = 0; byte < 4; ++byte)
        countEnd = text.find("</item>", countEnd) + 7;
    std::string hugePath = text;
    // The bytes are written as signed numbers: 127, -1, -1, -1 are 7F FF FF FF, a count of
    // 2147483647.
    hugePath.replace(count, countEnd - count, "<item>127</item><item>-1</item><item>-1</item><item>-1</item>");
    // Each value within the limits, but the shape's right edge beyond them.
    std::string wide = text;
    const std::size_t rect = wide.find("<topX>", wide.find("<rect"));
    // The edges -1e50 and 1e50 both lie on the limit, which is allowed, but they are 2e50 apart.
    // This replacement moves bottomX, so its offset is looked up again afterwards.
    wide.replace(rect, wide.find("<bottomX>", rect) - rect, "<topX>-1e50</topX><topY>0</topY>");
    const std::size_t right = wide.find("<bottomX>", rect);
    wide.replace(right, wide.find("</bottomX>", right) - right, "<bottomX>1e50");
    expectRefused({{"shape wider than any drawing", wide,
                    "the drawing could not be saved again: the value of element \"bottomX\" is not a finite number"},
                   {"singular transform", replacedFirst(text, "<m33>" + one, "<m33>0"),
                    "the transform of an item is singular"},
                   {"transform far beyond any drawing", replacedFirst(text, "<m11>" + one, "<m11>1e308"),
                    "the value of element \"m11\" is not a finite number of at most 1e50 in magnitude"},
                   {"stacking beyond any drawing", replacedFirst(text, "<z>0.00000000000000000e+00</z>", "<z>1e51</z>"),
                    "the value of element \"z\" is not a finite number of at most 1e50 in magnitude"},
                   {"unknown graph kind", replacedFirst(text, "<_graphKind>3<", "<_graphKind>77<"),
                    "the graph kind 77 is not one that the editor knows"},
                   {"negative count of a node's ports", replacedFirst(text, "<count>1</count>", "<count>-1</count>"),
                    "collection count is not a plain number"},
                   {"path count far beyond its bytes", hugePath, "does not hold a painter path"},
                   {"reference to no object", danglingReference(text), "names no object before it"}},
                  window.ui.actionOpen, "Issue when opening");
}

TEST_F(DamagedFileCommands, OpenDropsEmptyRegistryEntriesAndTheDrawingSteps)
{
    const QString good = pathIn(dir, "good.vaxlor");
    std::string error;
    ASSERT_TRUE(ProjectFile::write(*window._scene, good, error)) << error;
    const std::string text = readFile(good.toStdString());
    const std::size_t items = window._scene->diagramItems().size();
    const std::string count = "<count>" + std::to_string(items) + "</count>";
    const std::size_t registry = text.find(count, text.find("<diagramItems"));
    ASSERT_NE(registry, std::string::npos);
    std::string withNull = text;
    // 15 is the length of the end tag, so the null entry becomes the first of the list. It takes
    // no object number and leaves the numbering of the others as it was.
    const std::size_t entries = withNull.find("</item_version>", registry) + 15;
    withNull.insert(entries, "\n<item class_id=\"-1\"></item>");
    // The count is replaced after the insertion, which lies further on in the text. In the other
    // order, a count growing from 9 to 10 would shift the place to insert at.
    withNull.replace(registry, count.size(), "<count>" + std::to_string(items + 1) + "</count>");
    const QString file = pathIn(dir, "null.vaxlor");
    std::ofstream(file.toStdString(), std::ios::binary) << withNull;

    prompts.answerMessage(QMessageBox::Discard);
    prompts.answerFileName(file);
    window.ui.actionOpen->trigger();
    ASSERT_TRUE(prompts.shown("warning").empty()) << prompts.shown("warning").front().text.toStdString();
    const std::vector<DiagramItem *> &read = window._scene->diagramItems();
    EXPECT_EQ(read.size(), items);
    EXPECT_EQ(std::count(read.begin(), read.end(), nullptr), 0);

    window.ui.actionSimulationStepByStep->trigger();
    std::size_t stepped = 0;
    for (DiagramItem *item : window._scene->diagramItems())
        if (auto *node = dynamic_cast<DiagramItemComputation *>(item)) {
            EXPECT_EQ(node->status(), ItemStatus::NotEnabled);
            ++stepped;
        }
    // Without this count the loop would also pass on a registry that holds no nodes.
    EXPECT_EQ(stepped, 3u);
}

TEST_F(DamagedFileCommands, NodesThatNoItemBindsAreDroppedWhenTheProjectOpens)
{
    // The ring's graph with none of its items: the state of a drawing whose
    // items were deleted, the model of which stays in the graph. No command
    // could bring that model back, so the drawing opens as it was shown.
    const QString good = pathIn(dir, "good.vaxlor");
    std::string error;
    ASSERT_TRUE(ProjectFile::write(*window._scene, good, error)) << error;
    std::string text = readFile(good.toStdString());
    const std::size_t registry = text.find('>', text.find("<diagramItems")) + 1;
    const std::size_t registryEnd = text.find("</diagramItems>");
    ASSERT_LT(registry, registryEnd);
    // Object numbers must follow each other without a gap, so this works only while nothing behind
    // the registry introduces a new object or refers to one inside it.
    text.replace(registry, registryEnd - registry, "\n<count>0</count>\n<item_version>0</item_version>\n");
    const QString unbound = pathIn(dir, "unbound.vaxlor");
    std::ofstream(unbound.toStdString(), std::ios::binary) << text;

    prompts.answerMessage(QMessageBox::Discard);
    // The second round opens what the first one saved under the same name, which shows that the
    // emptied drawing makes a file that opens again.
    for (int open = 0; open < 2; ++open) {
        SCOPED_TRACE(open);
        prompts.answerFileName(unbound);
        window.ui.actionOpen->trigger();
        ASSERT_TRUE(prompts.shown("warning").empty()) << prompts.shown("warning").front().text.toStdString();
        EXPECT_TRUE(window._scene->diagramItems().empty());
        const GraphSDF *graph = window._scene->mode->graphSDF();
        ASSERT_NE(graph, nullptr);
        EXPECT_TRUE(graph->nodes.empty());
        EXPECT_TRUE(graph->arcs.empty());
        window.ui.actionSimulationStepByStep->trigger();
        EXPECT_EQ(savedByCommand("unbound.vaxlor"), unbound);
    }
    // The sanitizer pass reports whatever the dropped model leaks.
    window.ui.actionClose->trigger();
}

TEST_F(DamagedFileCommands, SaveRefusesNumbersThatNoOpenTakesBackAndKeepsTheFile)
{
    DiagramItemRect *rect = addRegisteredRect(*window._scene, QRectF(0, 300, 40, 30));
    const QString file = pathIn(dir, "kept.vaxlor");
    // This text is no project, so finding it afterwards shows that the refused save left the file
    // alone instead of failing halfway through writing.
    std::ofstream(file.toStdString(), std::ios::binary) << "previous project";
    const struct Case {
        const char *name;
        // Runs in the loop, on the undamaged rectangle. For the first case, x 1e308 plus width
        // 1e308 exceeds the largest double, about 1.8e308, so the right edge is infinite. The
        // scale of 0 by 1 gives a determinant of 0, which makes the transform singular.
        std::function<void()> damage;
        const char *reason;
    } cases[] = {
        {"item beyond every number", [rect] { rect->setRect(QRectF(1e308, 0, 1e308, 10)); },
         "is not a finite number of at most 1e50 in magnitude"},
        {"item beyond any drawing", [rect] { rect->setRect(QRectF(0, 1e60, 10, 10)); },
         "the value of element \"topY\" is not a finite number of at most 1e50 in magnitude"},
        {"flattened item", [rect] { rect->setTransform(QTransform::fromScale(0, 1)); },
         "the transform of an item is singular"},
        {"undefined stacking", [rect] { rect->setZValue(std::numeric_limits<double>::quiet_NaN()); },
         "the value of element \"z\" is not a finite number of at most 1e50 in magnitude"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.damage();
        const std::size_t warned = prompts.shown("warning").size();
        EXPECT_EQ(savedByCommand("kept.vaxlor"), file);
        const auto warnings = prompts.shown("warning");
        ASSERT_EQ(warnings.size(), warned + 1);
        EXPECT_EQ(warnings.back().title, "Issue when saving");
        EXPECT_TRUE(warnings.back().text.contains(c.reason)) << warnings.back().text.toStdString();
        EXPECT_EQ(readFile(file.toStdString()), "previous project");
        // All three properties are reset, whichever the case changed, so that the next case starts
        // with a single fault.
        rect->setRect(QRectF(0, 300, 40, 30));
        rect->setTransform(QTransform());
        rect->setZValue(0);
    }
    // Mended, the drawing saves and opens again.
    savedByCommand("kept.vaxlor");
    prompts.answerFileName(file);
    window.ui.actionOpen->trigger();
    // One warning for each of the four cases and none since: neither the mended save nor the
    // opening added one.
    EXPECT_EQ(prompts.shown("warning").size(), std::size(cases));
}

} // namespace
