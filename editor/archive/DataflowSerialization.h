/*
 * Writes and reads the dataflow items as named archive elements. Each save puts the base class
 * parts first, then the drawn parts and the bound library objects, and its load asks for the same
 * names in the same order, so the two must be changed together. A load first refuses a class
 * version that is too new, then hands pointers to the item as they come in and makes the drawn
 * parts its children with adoptParts. Select and merge items share one pair of functions driven by
 * the RoutingElements tables, while places and relay stations share the arrow head pair.
 */
#ifndef VAXLOR_EDITOR_ARCHIVE_DATAFLOWSERIALIZATION_H
#define VAXLOR_EDITOR_ARCHIVE_DATAFLOWSERIALIZATION_H

// The archive form of the dataflow items: computation and transportation
// nodes, select and merge routing nodes, places and relay stations, each with
// the library object it is bound to and the parts it draws with.

#include "archive/ArchiveAccess.h"
#include "archive/ClassVersion.h"
#include "archive/ItemSerializationCommon.h"
#include "archive/LinkSerialization.h"
#include "archive/ModelSerialization.h"
#include "archive/PointerChecks.h"
#include "archive/ShapeSerialization.h"

#include "items/DiagramItemComputation.h"
#include "items/DiagramItemMerge.h"
#include "items/DiagramItemPlace.h"
#include "items/DiagramItemRelayStation.h"
#include "items/DiagramItemSelect.h"
#include "items/DiagramItemTransportation.h"

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/export.hpp>
#include <boost/serialization/list.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/version.hpp>

#include <QList>
#include <QPainterPath>
#include <QRectF>

#include <array>
#include <list>
#include <utility>

// Each of these gets a serialize that calls its save or load below, depending on the direction of
// the archive. Select and merge are stored as version 1; the other items stay at Boost's default
// of 0, the highest version that requireClassVersion accepts when no limit is given.
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemComputation)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemSelect)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemMerge)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemPlace)
BOOST_SERIALIZATION_SPLIT_FREE(DiagramItemRelayStation)
BOOST_CLASS_VERSION(DiagramItemSelect, 1)
BOOST_CLASS_VERSION(DiagramItemMerge, 1)

// Not in the class registry, so that the numbers of every other class stay
// those of files without it: the archive names it where it first meets it.
BOOST_CLASS_EXPORT_KEY2(DiagramItemTransportation, "DiagramItemTransportation")

namespace boost::serialization {

/// Reads a pointer to an object that the item holds and binds it at once,
/// so that a read that fails later leaves nothing that only a local holds.
template <class Archive, class Item, class Owner, class Object>
void loadBinding(Archive &ar, const char *name, Item &item, void (Owner::*bind)(Object *))
{
    // The setter's parameter type decides which class is read here. Owner is deduced apart from
    // Item, so that a setter inherited from a base class can be passed too.
    Object *object = nullptr;
    PointerChecks::readHeld(ar, name, object);
    (item.*bind)(object);
}

// One function serves both directions, since the & operator writes on saving and reads on loading.
// The version check passes on saving, where the version is the current one, 0.
template <class Archive>
void serialize(Archive &ar, DiagramItemVaxlorSimu &item, unsigned int version)
{
    requireClassVersion(version);
    ar &make_nvp("_status", item._status);
}

template <class Archive>
void save(Archive &ar, const DiagramItemComputation &item, unsigned int)
{
    // The ports are copied into std::list, which Boost can store through the list header included
    // above. The copy keeps the port order.
    const QList<DiagramItemRect *> inputList = item.inputs();
    const QList<DiagramItemRect *> outputList = item.outputs();
    const std::list<DiagramItemRect *> inputs(inputList.begin(), inputList.end());
    const std::list<DiagramItemRect *> outputs(outputList.begin(), outputList.end());
    // make_nvp takes its value by reference, so each getter's result needs a named variable that
    // lives until the write is done.
    const NodeTransitionKMEG *nodeKMEG = item.nodeKMEG();
    const NodeMG *nodeMG = item.nodeMG();
    const NodeMGCapacity *nodeMGCapacity = item.nodeMGCapacity();
    const NodeSDF *nodeSDF = item.nodeSDF();
    const NodeSDFCapacity *nodeSDFCapacity = item.nodeSDFCapacity();
    const NodeUniformSDF *nodeUniformSDF = item.nodeUniformSDF();
    const NodeUniformSDFCapacity *nodeUniformSDFCapacity = item.nodeUniformSDFCapacity();
    const ShellNode *nodeShell = item.nodeShell();
    // base_object also registers the relation between the classes, which Boost needs to store an
    // item through a pointer to its base. All eight model pointers are written even when null, so
    // load can read a fixed sequence without asking which graph kind the node belongs to.
    ar << make_nvp("DiagramItemRect", base_object<DiagramItemRect>(item))
       << make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item))
       << make_nvp("inputs", inputs) << make_nvp("outputs", outputs) << make_nvp("_nodeKMEG", nodeKMEG)
       << make_nvp("_nodeMG", nodeMG) << make_nvp("_nodeMGCapacity", nodeMGCapacity)
       << make_nvp("_nodeSDF", nodeSDF) << make_nvp("_nodeSDFCapacity", nodeSDFCapacity)
       << make_nvp("_nodeUniformSDF", nodeUniformSDF) << make_nvp("_nodeUniformSDFCapacity", nodeUniformSDFCapacity)
       << make_nvp("_nodeShell", nodeShell);
}

/// Ports come back as children of their node, in port order.
template <class Archive>
void load(Archive &ar, DiagramItemComputation &item, unsigned int version)
{
    requireClassVersion(version);
    // The port pointers sit in local lists only until both lists are read; the item gets them
    // before any model object is read.
    std::list<DiagramItemRect *> inputs;
    std::list<DiagramItemRect *> outputs;
    ar >> make_nvp("DiagramItemRect", base_object<DiagramItemRect>(item))
        >> make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item))
        >> make_nvp("inputs", inputs) >> make_nvp("outputs", outputs);
    // Pointers inside a list do not pass through readHeld, so hold is called for each one here,
    // under the name of its list and before any port reaches the item.
    for (const auto &[ports, name] : {std::pair(&inputs, "inputs"), std::pair(&outputs, "outputs")})
        for (const DiagramItemRect *port : *ports)
            PointerChecks::hold(ar, port, name);
    item.setInputs(QList<DiagramItemRect *>(inputs.begin(), inputs.end()));
    item.setOutputs(QList<DiagramItemRect *>(outputs.begin(), outputs.end()));
    for (const auto *ports : {&inputs, &outputs})
        for (DiagramItemRect *port : *ports) {
            // Ports are adopted one at a time, inputs before outputs, and each is placed only once
            // it has its parent.
            adoptParts(item, {port});
            placeAdoptedPort(ar, *port);
        }
    // These eight reads follow the order of the writes in save. A new model pointer needs an
    // element in both places, and a higher class version if older files are still to be read.
    loadBinding(ar, "_nodeKMEG", item, &DiagramItemComputation::setNodeKMEG);
    loadBinding(ar, "_nodeMG", item, &DiagramItemComputation::setNodeMG);
    loadBinding(ar, "_nodeMGCapacity", item, &DiagramItemComputation::setNodeMGCapacity);
    loadBinding(ar, "_nodeSDF", item, &DiagramItemComputation::setNodeSDF);
    loadBinding(ar, "_nodeSDFCapacity", item, &DiagramItemComputation::setNodeSDFCapacity);
    loadBinding(ar, "_nodeUniformSDF", item, &DiagramItemComputation::setNodeUniformSDF);
    loadBinding(ar, "_nodeUniformSDFCapacity", item, &DiagramItemComputation::setNodeUniformSDFCapacity);
    loadBinding(ar, "_nodeShell", item, &DiagramItemComputation::setNodeShell);
    // Comes last, when the node's bindings are all set.
    item.updateNameLabel();
}

// A transportation node stores nothing of its own beyond its computation part. That part goes
// through the save and load above, where its own version is checked separately from this one.
template <class Archive>
void serialize(Archive &ar, DiagramItemTransportation &item, unsigned int version)
{
    requireClassVersion(version);
    ar &make_nvp("DiagramItemComputation", base_object<DiagramItemComputation>(item));
}

// One row of a routing node's port table: the element name in the file and the member functions
// that fetch and bind the port. Saving uses get, loading uses set and rect.
template <class Item>
struct RoutingPortElement {
    // Part of the file format: a renamed element no longer matches the files already written.
    const char *name;
    DiagramItemRect *(Item::*get)() const;
    void (Item::*set)(DiagramItemRect *);
    /// Where the port sits on the triangle, in the node's coordinates.
    QRectF rect;
};

/// The elements that tell a select item from a merge item.
template <class Item>
struct RoutingElements;

// A select item has one input at the top and two outputs at the bottom. Saving fetches the library
// object through node, loading binds it through bind.
template <>
struct RoutingElements<DiagramItemSelect> {
    static constexpr const char *nodeName = "_nodeSelect";
    static constexpr auto node = &DiagramItemSelect::nodeSelect;
    static constexpr auto bind = &DiagramItemSelect::setNodeSelect;
    static std::array<RoutingPortElement<DiagramItemSelect>, 3> ports()
    {
        // The order of the rows is the order of the elements in the file. With y growing
        // downwards, the input covers x -5 to 5 and y -10 to 0, while the outputs cover y 30 to
        // 40, at x -25 to -15 and 15 to 25, symmetric about the node's x origin.
        return {{{"_input", &DiagramItemSelect::input, &DiagramItemSelect::setInput, QRectF(-5, -10, 10, 10)},
                 {"_output0", &DiagramItemSelect::output0, &DiagramItemSelect::setOutput0, QRectF(-25, 30, 10, 10)},
                 {"_output1", &DiagramItemSelect::output1, &DiagramItemSelect::setOutput1, QRectF(15, 30, 10, 10)}}};
    }
};

// The mirror of the select table: two inputs at the top and one output at the bottom, with the
// same names for its members so that the shared functions can use either.
template <>
struct RoutingElements<DiagramItemMerge> {
    static constexpr const char *nodeName = "_nodeMerge";
    static constexpr auto node = &DiagramItemMerge::nodeMerge;
    static constexpr auto bind = &DiagramItemMerge::setNodeMerge;
    static std::array<RoutingPortElement<DiagramItemMerge>, 3> ports()
    {
        // Here the inputs take the outer columns, from x -25 and from x 15, and the output is
        // centred from x -5.
        return {{{"_input0", &DiagramItemMerge::input0, &DiagramItemMerge::setInput0, QRectF(-25, -10, 10, 10)},
                 {"_input1", &DiagramItemMerge::input1, &DiagramItemMerge::setInput1, QRectF(15, -10, 10, 10)},
                 {"_output", &DiagramItemMerge::output, &DiagramItemMerge::setOutput, QRectF(-5, 30, 10, 10)}}};
    }
};

// Serves both routing items; whatever differs between them comes from RoutingElements, looked up
// by the item's type.
template <class Archive, class Item>
void saveRoutingNode(Archive &ar, const Item &item)
{
    using Elements = RoutingElements<Item>;
    ar << make_nvp("DiagramItemPath", base_object<DiagramItemPath>(item))
       << make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item));
    for (const auto &port : Elements::ports()) {
        // The member function pointer from the table is called on this item. A port that is null
        // is written as a null pointer, so the number of elements stays the same.
        const DiagramItemRect *stored = (item.*port.get)();
        ar << make_nvp(port.name, stored);
    }
    const auto *node = (item.*Elements::node)();
    // _optRoutingShown belongs to version 1 and stands last, so a version 0 file simply ends
    // before it and everything ahead reads alike in both.
    ar << make_nvp(Elements::nodeName, node) << make_nvp("_optRoutingShown", item._optRoutingShown);
}

// The triangle is the one the item was built with, whatever path was stored;
// the node goes back where it was drawn: its stored corner is that of the
// triangle's bounds, not its position. Its ports are laid on the triangle
// again, whatever rectangle was stored: earlier files hold a port moved with
// its node. A port of a file whose corners are in the scene (see
// StoredCorners) also goes back to the node's origin; a later file gives the
// port's own position.
template <class Archive, class Item>
void loadRoutingNode(Archive &ar, Item &item, unsigned int version)
{
    using Elements = RoutingElements<Item>;
    // Versions 0 and 1 are read; a stored 2 would be refused.
    requireClassVersion(version, 1);
    // Copied before the base part is read, as that read may replace the item's path.
    const QPainterPath triangle = item.path();
    ar >> make_nvp("DiagramItemPath", base_object<DiagramItemPath>(item))
        >> make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item));
    for (const auto &port : Elements::ports()) {
        DiagramItemRect *stored = nullptr;
        // The port is bound right after it is read, so a failure in a later element does not leave
        // it known to this local alone. A null port is bound as null and skips the placing below.
        PointerChecks::readHeld(ar, port.name, stored);
        (item.*port.set)(stored);
        adoptParts(item, {stored});
        if (!stored)
            continue;
        // The rectangle counts from the port's own position, so that position has to be the node's
        // origin for the table to hold: with a port left at x 100, the select item's _output0
        // would be drawn from x 75 instead of -25.
        stored->setRect(port.rect);
        if (StoredCorners::inSceneOf(ar))
            withLinksAside(*stored, [stored] { stored->setPos(0, 0); });
    }
    loadBinding(ar, Elements::nodeName, item, Elements::bind);
    // Must come before the placing below, which relates the stored corner to the bounds of this
    // triangle.
    item.setPath(triangle);
    placeAtStoredCorner(ar, item, item);
    item.updateNameLabel();
    // For a version 0 file the flag keeps the value the item was built with, and the routing label
    // is left as it is.
    if (version >= 1) {
        ar >> make_nvp("_optRoutingShown", item._optRoutingShown);
        item.updateRoutingLabel();
    }
}

// Boost picks save and load by the item's type, so each routing item has its own overload. The
// shared functions carry other names because a template called save for any item would compete
// with the overloads of every other class.
template <class Archive>
void save(Archive &ar, const DiagramItemSelect &item, unsigned int)
{
    saveRoutingNode(ar, item);
}

template <class Archive>
void load(Archive &ar, DiagramItemSelect &item, unsigned int version)
{
    loadRoutingNode(ar, item, version);
}

template <class Archive>
void save(Archive &ar, const DiagramItemMerge &item, unsigned int)
{
    saveRoutingNode(ar, item);
}

// The version is passed on because loadRoutingNode both checks it and decides by it whether to
// read the routing flag.
template <class Archive>
void load(Archive &ar, DiagramItemMerge &item, unsigned int version)
{
    loadRoutingNode(ar, item, version);
}

/// The arrow head of places and relay stations: its two strokes, their
/// lengths and their angles.
template <class Archive, class Item>
void saveArrowHead(Archive &ar, const Item &item)
{
    // Both strokes are written before the four numbers, and loadArrowHead relies on that order.
    const DiagramItemLine *up = item.toArrowUP();
    const DiagramItemLine *down = item.toArrowDOWN();
    const double lengthUp = item.lengthToArrowUP();
    const double lengthDown = item.lengthToArrowDOWN();
    const double angleUp = item.angleToArrowUP();
    const double angleDown = item.angleToArrowDOWN();
    ar << make_nvp("_toArrowUP", up) << make_nvp("_toArrowDOWN", down) << make_nvp("_lengthToArrowUP", lengthUp)
       << make_nvp("_lengthToArrowDOWN", lengthDown) << make_nvp("_angleToArrowUP", angleUp)
       << make_nvp("_angleToArrowDOWN", angleDown);
}

// Binds the strokes but does not adopt them; the caller does that afterwards. Item only needs
// setters of these names, which is how two separate classes can share it.
template <class Archive, class Item>
void loadArrowHead(Archive &ar, Item &item)
{
    loadBinding(ar, "_toArrowUP", item, &Item::setToArrowUP);
    loadBinding(ar, "_toArrowDOWN", item, &Item::setToArrowDOWN);
    // One variable serves all four numbers, so each must be handed to the item before the next
    // read overwrites it.
    double value = 0.0;
    ar >> make_nvp("_lengthToArrowUP", value);
    item.setLengthToArrowUP(value);
    ar >> make_nvp("_lengthToArrowDOWN", value);
    item.setLengthToArrowDOWN(value);
    ar >> make_nvp("_angleToArrowUP", value);
    item.setAngleToArrowUP(value);
    ar >> make_nvp("_angleToArrowDOWN", value);
    item.setAngleToArrowDOWN(value);
}

// A place is stored as a link first, then its circle, its arrow head and its two model pointers,
// either of which may be null.
template <class Archive>
void save(Archive &ar, const DiagramItemPlace &item, unsigned int)
{
    const DiagramItemEllipse *circle = item.circle();
    ar << make_nvp("DiagramLink", base_object<DiagramLink>(item))
       << make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item)) << make_nvp("_circle", circle);
    saveArrowHead(ar, item);
    const Place *place = item.place();
    const PlaceCapacity *placeCapacity = item.placeCapacity();
    ar << make_nvp("_place", place) << make_nvp("_placeCapacity", placeCapacity);
}

template <class Archive>
void load(Archive &ar, DiagramItemPlace &item, unsigned int version)
{
    requireClassVersion(version);
    // A reference to the item's own pointer, so readHeld fills the item directly and no setter
    // call is needed.
    DiagramItemEllipse *&circle = ArchiveAccess::circle(item);
    ar >> make_nvp("DiagramLink", base_object<DiagramLink>(item))
        >> make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item));
    PointerChecks::readHeld(ar, "_circle", circle);
    adoptParts(item, {circle});
    loadArrowHead(ar, item);
    // The strokes are fetched back from the item, since loadArrowHead has already bound them
    // there.
    adoptParts(item, {item.toArrowUP(), item.toArrowDOWN()});
    loadBinding(ar, "_place", item, &DiagramItemPlace::setPlace);
    loadBinding(ar, "_placeCapacity", item, &DiagramItemPlace::setPlaceCapacity);
}

template <class Archive>
void save(Archive &ar, const DiagramItemRelayStation &item, unsigned int)
{
    // The three drawn parts are stored next to each other, ahead of the arrow head; load reads and
    // binds them in the same order.
    const DiagramItemEllipse *halfCircle = item.halfCircle();
    const DiagramItemEllipse *fullCircle = item.fullCircle();
    const DiagramItemRect *rectangle = item.rectangle();
    ar << make_nvp("DiagramLink", base_object<DiagramLink>(item))
       << make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item))
       << make_nvp("_halfCircle", halfCircle) << make_nvp("_fullCircle", fullCircle)
       << make_nvp("_rectangle", rectangle);
    saveArrowHead(ar, item);
    const RelayStation *relayStation = item.relayStation();
    ar << make_nvp("_relayStation", relayStation);
}

template <class Archive>
void load(Archive &ar, DiagramItemRelayStation &item, unsigned int version)
{
    requireClassVersion(version);
    ar >> make_nvp("DiagramLink", base_object<DiagramLink>(item))
        >> make_nvp("DiagramItemVaxlorSimu", base_object<DiagramItemVaxlorSimu>(item));
    // Each part is bound as soon as it is read, so a failure at _rectangle leaves both circles
    // held by the item. Adoption follows once all three are in.
    loadBinding(ar, "_halfCircle", item, &DiagramItemRelayStation::setHalfCircle);
    loadBinding(ar, "_fullCircle", item, &DiagramItemRelayStation::setFullCircle);
    loadBinding(ar, "_rectangle", item, &DiagramItemRelayStation::setRectangle);
    adoptParts(item, {item.halfCircle(), item.fullCircle(), item.rectangle()});
    loadArrowHead(ar, item);
    adoptParts(item, {item.toArrowUP(), item.toArrowDOWN()});
    // The library object comes last, after the drawn parts have been bound and adopted.
    loadBinding(ar, "_relayStation", item, &DiagramItemRelayStation::setRelayStation);
}

} // namespace boost::serialization

#endif
