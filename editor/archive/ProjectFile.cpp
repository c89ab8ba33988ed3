#include "archive/ProjectFile.h"

#include "archive/ArchiveFault.h"
#include "archive/ArchiveText.h"
#include "archive/CheckedIArchive.h"
#include "archive/GraphCheck.h"
#include "archive/GraphFile.h"
#include "archive/LargeStack.h"
#include "archive/ProjectOArchive.h"
#include "archive/SceneSerialization.h"
#include "archive/UndrawnObjects.h"
#include "items/GraphMembership.h"
#include "scene/SceneDisposal.h"

#include <QFileInfo>

#include <unordered_set>
#include <vector>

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

void checkGraphs(DiagramSceneMyMode &mode)
{
    for (const std::string &fault :
         {checkGraph(mode.graphMG()), checkGraph(mode.graphMGCapacity()), checkGraph(mode.graphSDF()),
          checkGraph(mode.graphSDFCapacity()), checkGraph(mode.graphUniformSDF()),
          checkGraph(mode.graphUniformSDFCapacity()), checkGraph(mode.graphLID()), checkGraph(mode.graphKMEG())})
        if (!fault.empty())
            throw ArchiveFault(fault);
}

/// A graph deletes its back arcs, an item what it is bound to: no object
/// may be both (checked after GraphCheck, which gives an LID graph back the
/// relay stations its nodes still hold).
template <typename G>
void holdBackArcs(BuiltObjects &built, const G *graph)
{
    if (!graph)
        return;
    for (const auto *arc : graph->arcs_backpressure)
        if (arc && !built.hold(arc))
            throw ArchiveFault("a back arc of a graph is bound to an item as well");
}

void holdBackArcs(BuiltObjects &built, const DiagramSceneMyMode &mode)
{
    holdBackArcs(built, mode.graphMGCapacity());
    holdBackArcs(built, mode.graphSDFCapacity());
    holdBackArcs(built, mode.graphUniformSDFCapacity());
    holdBackArcs(built, mode.graphLID());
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

/// The scene of the archive text; every fault is thrown after everything
/// read was freed.
DiagramScene *readScene(std::istream &in, const QString &directory)
{
    CheckedIArchive archive(in, 0);
    registerProjectClasses(archive);
    ProjectDirectory::of(archive) = directory;
    BuiltObjects &built = builtObjects(archive);
    DiagramScene *scene = nullptr;
    try {
        archive.readRoot("scene", scene);
        if (!scene)
            throw ArchiveFault("the file holds no scene");
        if (!scene->mode)
            throw ArchiveFault("the file holds no mode object");
        checkGraphs(*scene->mode);
        holdBackArcs(built, *scene->mode);
        UndrawnObjects::checkLinks(*scene);
    } catch (...) {
        built.deleteAll();
        throw;
    }
    built.forget();
    scene->mode->setDiagramScene(scene);
    // Links are laid out while every end stands where it was saved: one
    // whose end was deleted keeps the line it was drawn with.
    installItems(*scene);
    UndrawnObjects::drop(*scene);
    GraphMembership::noteUnlistedArcs(*scene);
    return scene;
}

} // namespace

bool ProjectFile::write(const DiagramScene &scene, const QString &fileName, std::string &error)
{
    const std::optional<std::string> archive = text(scene, error);
    return archive && ArchiveText::save(fileName, *archive, error);
}

std::optional<std::string> ProjectFile::text(const DiagramScene &scene, std::string &error)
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
        return std::nullopt;
    }
    return text;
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
        LargeStack::run([&in, &directory, &scene] { scene = readScene(in, directory); });
    } catch (const std::exception &e) {
        error = e.what();
    }
    // What opens must save: values read within the limits can give others
    // beyond them once the drawing is laid out (a corner moved by a huge
    // transform, a text that Qt writes back longer than it was given). The
    // drawing is written once in memory, and refused as the next save
    // would refuse it.
    std::string fault;
    if (scene && !ProjectFile::text(*scene, fault)) {
        SceneDisposal::dispose(scene, {});
        error = "the drawing could not be saved again: " + fault;
    }
    return scene;
}
