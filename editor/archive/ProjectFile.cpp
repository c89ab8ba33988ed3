#include "archive/ProjectFile.h"

#include "archive/ArchiveText.h"
#include "archive/GraphCheck.h"
#include "archive/GraphFile.h"
#include "archive/LargeStack.h"
#include "archive/ProjectOArchive.h"
#include "archive/SceneSerialization.h"

#include <boost/archive/xml_iarchive.hpp>

#include <QFileInfo>

#include <sstream>
#include <stdexcept>
#include <unordered_set>

namespace {

/// Holds the class number of an item class that this program cannot read
/// yet, so that the numbers of the classes after it stay those of the format.
template <int Number>
class UnreadableItem : public DiagramItem {};

} // namespace

namespace boost::serialization {

template <class Archive, int Number>
void serialize(Archive &, UnreadableItem<Number> &, unsigned int)
{
    throw std::runtime_error("the file holds an item of class " + std::to_string(Number)
                             + ", which this program cannot read");
}

} // namespace boost::serialization

namespace {

template <class Item, class Archive>
void registerItem(Archive &ar)
{
    GraphFile::registerDerived<Item, DiagramItem>(ar);
}

template <class Archive>
void registerProjectClasses(Archive &ar)
{
    GraphFile::registerNodeClasses(ar);
    registerItem<DiagramItemEllipse>(ar);
    registerItem<DiagramItemGroup>(ar);
    registerItem<DiagramItemLine>(ar);
    registerItem<DiagramItemPath>(ar);
    registerItem<DiagramItemPolygon>(ar);
    registerItem<DiagramItemRect>(ar);
    registerItem<DiagramItemRoundRect>(ar);
    registerItem<DiagramItemText>(ar);
    registerItem<DiagramItemPixmap>(ar);
    registerItem<DiagramItemSvg>(ar);
    registerItem<DiagramLink>(ar);
    registerItem<DiagramLinkArrow>(ar);
    registerItem<UnreadableItem<17>>(ar); // computation node
    registerItem<UnreadableItem<18>>(ar); // merge node
    registerItem<UnreadableItem<19>>(ar); // select node
    registerItem<UnreadableItem<20>>(ar); // relay station
    registerItem<UnreadableItem<21>>(ar); // place
}

template <typename G>
std::string checkGraph(G *graph)
{
    return graph ? GraphCheck::check(*graph) : std::string();
}

std::string checkGraphs(DiagramSceneMyMode &mode)
{
    for (const std::string &fault :
         {checkGraph(mode.graphMG()), checkGraph(mode.graphMGCapacity()), checkGraph(mode.graphSDF()),
          checkGraph(mode.graphSDFCapacity()), checkGraph(mode.graphUniformSDF()),
          checkGraph(mode.graphUniformSDFCapacity()), checkGraph(mode.graphLID()), checkGraph(mode.graphKMEG())})
        if (!fault.empty())
            return fault;
    return {};
}

/// Reading adds nothing to the graphics scene: the top-level items go in
/// here (children come with their parents), then every one is laid out
/// against its links twice, since a link laid first may follow an end that
/// moves later.
void installItems(DiagramScene &scene)
{
    std::vector<DiagramItem *> topLevel;
    std::unordered_set<QGraphicsItem *> added;
    for (DiagramItem *item : scene.diagramItems()) {
        QGraphicsItem *graphics = item ? item->graphicsItem() : nullptr;
        if (!graphics || graphics->parentItem())
            continue;
        topLevel.push_back(item);
        if (added.insert(graphics).second)
            scene.addItem(graphics);
    }
    for (int pass = 0; pass < 2; ++pass)
        for (DiagramItem *item : topLevel)
            item->updateNodes();
}

/// The scene of the archive text, or null with error set; archive errors
/// are thrown after everything read was freed.
DiagramScene *readScene(std::istream &in, const QString &directory, std::string &error)
{
    boost::archive::xml_iarchive archive(in, 0);
    registerProjectClasses(archive);
    ProjectDirectory::of(archive) = directory;
    BuiltObjects &built = builtObjects(archive);
    DiagramScene *scene = nullptr;
    try {
        archive >> boost::serialization::make_nvp("scene", scene);
    } catch (...) {
        built.deleteAll();
        throw;
    }
    if (!scene) {
        error = "the file holds no scene";
        return nullptr;
    }
    error = scene->mode ? checkGraphs(*scene->mode) : "the file holds no mode object";
    if (!error.empty()) {
        built.deleteAll();
        return nullptr;
    }
    built.forget();
    scene->mode->setDiagramScene(scene);
    installItems(*scene);
    return scene;
}

} // namespace

bool ProjectFile::write(const DiagramScene &scene, const QString &fileName, std::string &error)
{
    std::ostringstream text;
    try {
        LargeStack::run([&text, &scene] {
            ProjectOArchive archive(text, 0);
            registerProjectClasses(archive);
            const DiagramScene *root = &scene;
            archive << boost::serialization::make_nvp("scene", root);
        });
    } catch (const std::exception &e) {
        error = e.what();
        return false;
    }
    return ArchiveText::save(fileName, text.str(), error);
}

DiagramScene *ProjectFile::read(const QString &fileName, std::string &error)
{
    const std::optional<std::string> text = ArchiveText::read(fileName, error);
    if (!text)
        return nullptr;
    std::istringstream in(*text);
    DiagramScene *scene = nullptr;
    try {
        const QString directory = QFileInfo(fileName).absolutePath();
        LargeStack::run([&in, &directory, &scene, &error] { scene = readScene(in, directory, error); });
    } catch (const std::exception &e) {
        error = e.what();
    }
    return scene;
}
