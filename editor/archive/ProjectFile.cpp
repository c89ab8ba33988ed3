#include "archive/ProjectFile.h"

#include "archive/ArchiveText.h"
#include "archive/GraphCheck.h"
#include "archive/GraphFile.h"
#include "archive/LargeStack.h"
#include "archive/ProjectOArchive.h"
#include "archive/SceneSerialization.h"
#include "items/ArcWiring.h"

#include <boost/archive/xml_iarchive.hpp>

#include <QFileInfo>

#include <unordered_set>

BOOST_CLASS_EXPORT_IMPLEMENT(DiagramItemTransportation)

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
    registerItem<DiagramItemComputation>(ar);
    registerItem<DiagramItemMerge>(ar);
    registerItem<DiagramItemSelect>(ar);
    registerItem<DiagramItemRelayStation>(ar);
    registerItem<DiagramItemPlace>(ar);
}

template <typename G>
std::string checkGraph(G *graph)
{
    return graph ? GraphCheck::check(*graph) : std::string();
}

/// Whether two items of the registry are bound to one model object: an
/// item owns what it is bound to, so both would delete it.
bool sharesBoundObject(const DiagramScene &scene)
{
    std::unordered_set<const DiagramItem *> items;
    std::unordered_set<const void *> bound;
    bool shared = false;
    auto bind = [&bound, &shared](const void *object) {
        if (object && !bound.insert(object).second)
            shared = true;
    };
    for (const DiagramItem *item : scene.diagramItems()) {
        if (!item || !items.insert(item).second)
            continue;
        if (const auto *node = dynamic_cast<const DiagramItemComputation *>(item)) {
            ArcWiring::visitEveryNode(*node, [&bind](const auto &object) { bind(&object); });
        } else if (const auto *select = dynamic_cast<const DiagramItemSelect *>(item)) {
            bind(select->nodeSelect());
        } else if (const auto *merge = dynamic_cast<const DiagramItemMerge *>(item)) {
            bind(merge->nodeMerge());
        } else if (const auto *place = dynamic_cast<const DiagramItemPlace *>(item)) {
            bind(place->place());
            bind(place->placeCapacity());
        } else if (const auto *station = dynamic_cast<const DiagramItemRelayStation *>(item)) {
            bind(station->relayStation());
        }
    }
    return shared;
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
    if (error.empty() && sharesBoundObject(*scene))
        error = "a model object is bound to two items";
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
    std::string text;
    try {
        ArchiveText::Sink sink(text);
        LargeStack::run([&sink, &scene] {
            ProjectOArchive archive(sink, 0);
            registerProjectClasses(archive);
            const DiagramScene *root = &scene;
            archive << boost::serialization::make_nvp("scene", root);
        });
        ArchiveText::finish(sink);
    } catch (const std::exception &e) {
        error = e.what();
        return false;
    }
    return ArchiveText::save(fileName, text, error);
}

DiagramScene *ProjectFile::read(const QString &fileName, std::string &error)
{
    const std::optional<std::string> text = ArchiveText::read(fileName, error);
    if (!text)
        return nullptr;
    ArchiveText::Stream in(text->data(), text->size());
    DiagramScene *scene = nullptr;
    try {
        const QString directory = QFileInfo(fileName).absolutePath();
        LargeStack::run([&in, &directory, &scene, &error] { scene = readScene(in, directory, error); });
    } catch (const std::exception &e) {
        error = e.what();
    }
    return scene;
}
