/*
 * Turns a graph of nodes and places into nested named elements of a Boost archive, and builds it
 * again from them. A graph hands over its vectors of pointers, the archive follows them into the
 * nodes, and the nodes' port vectors lead on to the places. On reading, objects reached by a
 * pointer are constructed and entered in the archive's record of built objects before their
 * contents are read, and pointer vectors are checked once they are filled. Base parts go before
 * the members that a derived class adds.
 */
#ifndef VAXLOR_EDITOR_ARCHIVE_MODELSERIALIZATION_H
#define VAXLOR_EDITOR_ARCHIVE_MODELSERIALIZATION_H

// The archive form of the library's model: places, relay stations, words,
// nodes and the eight graphs. The library knows nothing of archives, so every
// class is serialized here by free functions, through its public members and
// accessors. Element names and their order make the file format: changing
// either makes earlier files unreadable.

#include "archive/BuiltObjects.h"
#include "archive/ClassVersion.h"
#include "archive/PointerChecks.h"

#include "model/BinaryWord.h"
#include "model/GraphKMEG.h"
#include "model/GraphLID.h"
#include "model/GraphMG.h"
#include "model/GraphMGCapacity.h"
#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "model/GraphUniformSDF.h"
#include "model/GraphUniformSDFCapacity.h"
#include "model/NSynchronousScheduler.h"
#include "model/NSynchronousWord.h"
#include "model/NodeMG.h"
#include "model/NodeMGCapacity.h"
#include "model/NodeMerge.h"
#include "model/NodeSDF.h"
#include "model/NodeSDFCapacity.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/NodeUniformSDF.h"
#include "model/NodeUniformSDFCapacity.h"
#include "model/Place.h"
#include "model/PlaceCapacity.h"
#include "model/RelayStation.h"
#include "model/ShellNode.h"
#include "model/TransportationNode.h"

#include <boost/serialization/assume_abstract.hpp>
#include <boost/serialization/base_object.hpp>
#include <boost/serialization/nvp.hpp>
#include <boost/serialization/split_free.hpp>
#include <boost/serialization/string.hpp>
#include <boost/serialization/vector.hpp>

#include <new>
#include <type_traits>
#include <vector>

// Boost must not try to construct these four: a pointer to one of them is resolved to the concrete
// class behind it, whose own load_construct_data then runs. That is why none of them has a
// VAXLOR_RECORD_BUILT line below.
BOOST_SERIALIZATION_ASSUME_ABSTRACT(NodeExecutable)
BOOST_SERIALIZATION_ASSUME_ABSTRACT(NodeLI)
BOOST_SERIALIZATION_ASSUME_ABSTRACT(NodeKMEG)
BOOST_SERIALIZATION_ASSUME_ABSTRACT(NodeKMEGSchedule)

BOOST_SERIALIZATION_SPLIT_FREE(Place)
BOOST_SERIALIZATION_SPLIT_FREE(PlaceCapacity)
BOOST_SERIALIZATION_SPLIT_FREE(BinaryWord)

namespace boost::serialization {

// Places keep their counters behind accessors; every count takes exactly its
// stored value (the initial count is set first because its setter also sets
// the current count).
template <class Archive>
void save(Archive &ar, const Place &place, unsigned int)
{
    // make_nvp takes a reference to its value, so what the accessors return needs named variables
    // that last until the whole chain is written.
    const unsigned int tokens = place.tokens();
    const unsigned int maxTokens = place.maxTokens();
    const unsigned int initialTokens = place.initialTokens();
    ar << make_nvp("_tokens", tokens) << make_nvp("_maxTokens", maxTokens)
       << make_nvp("_initialTokens", initialTokens) << make_nvp("name", place.name);
}

template <class Archive>
void load(Archive &ar, Place &place, unsigned int version)
{
    // The version is the one the file holds for this class. It is checked before any element is
    // read, because the reads below fit one layout only.
    requireClassVersion(version);
    // The counts go to locals first and reach the place only after the whole chain is read: an
    // archive error on the way leaves the counters as the constructor set them.
    unsigned int tokens = 0;
    unsigned int maxTokens = 0;
    unsigned int initialTokens = 0;
    ar >> make_nvp("_tokens", tokens) >> make_nvp("_maxTokens", maxTokens)
        >> make_nvp("_initialTokens", initialTokens) >> make_nvp("name", place.name);
    // With 1 initial and 2 current tokens stored, setInitialTokens(1) also makes the current count
    // 1, and setTokens(2) then puts it right; the other way round the place would end with 1. The
    // maximum is set last, so nothing the first two setters may do to it outlasts the stored
    // value.
    place.setInitialTokens(initialTokens);
    place.setTokens(tokens);
    place.setMaxTokens(maxTokens);
}

template <class Archive>
void save(Archive &ar, const PlaceCapacity &place, unsigned int)
{
    const unsigned int capacity = place.capacity();
    // The inherited counters and the name go through Place's own save, nested in an element of
    // their own. A change to the form of Place therefore changes that of PlaceCapacity too.
    ar << make_nvp("Place", base_object<Place>(place)) << make_nvp("_capacity", capacity);
}

template <class Archive>
void load(Archive &ar, PlaceCapacity &place, unsigned int version)
{
    requireClassVersion(version);
    unsigned int capacity = 0;
    ar >> make_nvp("Place", base_object<Place>(place)) >> make_nvp("_capacity", capacity);
    // By now the load of the Place part has run all its setters, so the capacity is applied to a
    // place that already has its stored counts.
    place.setCapacity(capacity);
}

// One function serves both directions, as the members can be referred to directly: & writes on a
// saving archive and reads on a loading one. The element names have no leading underscore here,
// unlike the "_tokens" and "_initialTokens" of Place, and the two spellings must stay apart.
template <class Archive>
void serialize(Archive &ar, RelayStation &station, unsigned int version)
{
    // A saving archive passes the current version of the class here, a loading one the version
    // found in the file.
    requireClassVersion(version);
    ar &make_nvp("tokens", station.tokens) & make_nvp("initialTokens", station.initialTokens)
        & make_nvp("name", station.name);
}

// A word goes through a plain bit vector of its own class, "_vector_bool".
template <class Archive>
void save(Archive &ar, const BinaryWord &word, unsigned int)
{
    const std::vector<bool> bits(word.begin(), word.end());
    ar << make_nvp("_vector_bool", bits);
}

template <class Archive>
void load(Archive &ar, BinaryWord &word, unsigned int version)
{
    requireClassVersion(version);
    std::vector<bool> bits;
    ar >> make_nvp("_vector_bool", bits);
    // The bits are appended, so the word has to be empty on entry to equal the stored one: 101
    // read into an empty word gives 101, but into a word holding 0 it would give 0101. An empty
    // stored vector adds nothing.
    word.insert(word.end(), bits.begin(), bits.end());
}

template <class Archive>
void serialize(Archive &ar, NSynchronousWord &word, unsigned int version)
{
    requireClassVersion(version);
    // The word's own bits are stored beside init and periodic, and all three are taken as the file
    // gives them: none is worked out from another on reading.
    ar &make_nvp("BinaryWord", base_object<BinaryWord>(word)) & make_nvp("init", word.init)
        & make_nvp("periodic", word.periodic);
}

template <class Archive>
void serialize(Archive &ar, NSynchronousScheduler &scheduler, unsigned int version)
{
    requireClassVersion(version);
    ar &make_nvp("word", scheduler.word) & make_nvp("steps", scheduler.steps);
}

template <class Archive>
void serialize(Archive &ar, Node &node, unsigned int version)
{
    requireClassVersion(version);
    // The innermost part of every node kind: the name is stored here once, however many base parts
    // enclose it.
    ar &make_nvp("name", node.name);
}

template <class Archive>
void serialize(Archive &ar, NodeExecutable &node, unsigned int version)
{
    requireClassVersion(version);
    ar &make_nvp("Node", base_object<Node>(node)) & make_nvp("_execute", node._execute)
        & make_nvp("_schedule", node._schedule);
}

/// The pointers of a vector just read must name objects of the vector's
/// class before anything looks at them.
template <class Archive, class Pointers>
void requireBuiltWhenLoading(Archive &ar, const Pointers &pointers, const char *name)
{
    // Decided at compile time, because the serialize functions that call this are also
    // instantiated for saving archives, where the pointers come from the program and there is
    // nothing read to check.
    if constexpr (Archive::is_loading::value)
        PointerChecks::requireEach(ar, pointers, name);
}

/// The executable base part, then the port vectors of every node kind.
template <class Archive, class N>
void serializePorts(Archive &ar, N &node)
{
    // A place shared by two nodes is written in full in the first port vector that reaches it;
    // later vectors hold a reference to that same object, so both nodes share one place again
    // after reading. Places store no pointer back to their nodes, so the recursion ends at them.
    ar &make_nvp("NodeExecutable", base_object<NodeExecutable>(node)) & make_nvp("inputs", node.inputs)
        & make_nvp("outputs", node.outputs);
    // Both checks come before the caller reads what follows the ports, such as weights or a
    // scheduler.
    requireBuiltWhenLoading(ar, node.inputs, "inputs");
    requireBuiltWhenLoading(ar, node.outputs, "outputs");
}

template <class Archive>
void serialize(Archive &ar, NodeMG &node, unsigned int version)
{
    // The check stays in each class's function and not in serializePorts, because Boost keeps a
    // separate version for each class and passes the one that belongs to this class.
    requireClassVersion(version);
    serializePorts(ar, node);
}

template <class Archive>
void serialize(Archive &ar, NodeMGCapacity &node, unsigned int version)
{
    requireClassVersion(version);
    serializePorts(ar, node);
}

template <class Archive>
void serialize(Archive &ar, NodeSDF &node, unsigned int version)
{
    requireClassVersion(version);
    serializePorts(ar, node);
    // The weights are plain values, so they need no pointer check. They must stay after the ports,
    // since an XML archive reads its elements strictly in sequence.
    ar &make_nvp("inputWeights", node.inputWeights) & make_nvp("outputWeights", node.outputWeights);
}

template <class Archive>
void serialize(Archive &ar, NodeSDFCapacity &node, unsigned int version)
{
    requireClassVersion(version);
    serializePorts(ar, node);
    ar &make_nvp("inputWeights", node.inputWeights) & make_nvp("outputWeights", node.outputWeights);
}

template <class Archive>
void serialize(Archive &ar, NodeUniformSDF &node, unsigned int version)
{
    requireClassVersion(version);
    serializePorts(ar, node);
    // One weight for the whole node, where NodeSDF stores the two vectors inputWeights and
    // outputWeights. A file of one kind read as the other therefore fails at this element at the
    // latest.
    ar &make_nvp("weight", node.weight);
}

template <class Archive>
void serialize(Archive &ar, NodeUniformSDFCapacity &node, unsigned int version)
{
    requireClassVersion(version);
    serializePorts(ar, node);
    ar &make_nvp("weight", node.weight);
}

template <class Archive>
void serialize(Archive &ar, NodeLI &node, unsigned int version)
{
    requireClassVersion(version);
    // The ports belong to this base part, so the two concrete kinds below add no elements beyond
    // it.
    serializePorts(ar, node);
}

template <class Archive>
void serialize(Archive &ar, ShellNode &node, unsigned int version)
{
    requireClassVersion(version);
    // base_object, unlike a plain cast to the base, also tells Boost how the two classes are
    // related, which it needs to convert between a NodeLI pointer and the ShellNode behind it.
    ar &make_nvp("NodeLI", base_object<NodeLI>(node));
}

template <class Archive>
void serialize(Archive &ar, TransportationNode &node, unsigned int version)
{
    requireClassVersion(version);
    // The contents are laid out exactly as those of a ShellNode, so only the class number tells
    // the two apart: 0 for the shell and 1 for this one, by the order in
    // GraphFile::registerNodeClasses. Swapping those registrations would make each kind read back
    // as the other.
    ar &make_nvp("NodeLI", base_object<NodeLI>(node));
}

template <class Archive>
void serialize(Archive &ar, NodeKMEG &node, unsigned int version)
{
    requireClassVersion(version);
    serializePorts(ar, node);
}

template <class Archive>
void serialize(Archive &ar, NodeTransitionKMEG &node, unsigned int version)
{
    requireClassVersion(version);
    ar &make_nvp("NodeKMEG", base_object<NodeKMEG>(node));
}

template <class Archive>
void serialize(Archive &ar, NodeKMEGSchedule &node, unsigned int version)
{
    requireClassVersion(version);
    // The scheduler follows the complete NodeKMEG part, ports included. NodeSelect and NodeMerge
    // both take it from here, while NodeTransitionKMEG derives its form from NodeKMEG directly and
    // has none.
    ar &make_nvp("NodeKMEG", base_object<NodeKMEG>(node)) & make_nvp("scheduler", node.scheduler);
}

template <class Archive>
void serialize(Archive &ar, NodeSelect &node, unsigned int version)
{
    requireClassVersion(version);
    // Each level of inheritance is a level of nesting in the file: the name of a select node lies
    // in NodeKMEGSchedule, NodeKMEG, NodeExecutable, Node, name. Leaving out a level that adds
    // little would change that path.
    ar &make_nvp("NodeKMEGSchedule", base_object<NodeKMEGSchedule>(node));
}

template <class Archive>
void serialize(Archive &ar, NodeMerge &node, unsigned int version)
{
    requireClassVersion(version);
    // As with the NodeLI kinds, the layout equals that of NodeSelect, and the class number decides
    // which of the two is built.
    ar &make_nvp("NodeKMEGSchedule", base_object<NodeKMEGSchedule>(node));
}

// Graphs store their vectors as their own members: no base part.
template <class Archive, class G>
void serializeNodesAndArcs(Archive &ar, G &graph)
{
    // The nodes go first, so an arc that ends at a node is written in full inside that node's
    // ports, and the arcs vector then holds just a reference to it. An arc that no node refers to
    // is written in full in the arcs vector itself.
    ar &make_nvp("nodes", graph.nodes) & make_nvp("arcs", graph.arcs);
    requireBuiltWhenLoading(ar, graph.nodes, "nodes");
    requireBuiltWhenLoading(ar, graph.arcs, "arcs");
}

template <class Archive, class G>
void serializeCapacityGraph(Archive &ar, G &graph)
{
    serializeNodesAndArcs(ar, graph);
    // The back arcs come after both common vectors, so a capacity graph begins with the same
    // elements as a graph without capacities and differs from it here.
    ar &make_nvp("arcs_backpressure", graph.arcs_backpressure);
    requireBuiltWhenLoading(ar, graph.arcs_backpressure, "arcs_backpressure");
}

template <class Archive>
void serialize(Archive &ar, GraphMG &graph, unsigned int version)
{
    requireClassVersion(version);
    serializeNodesAndArcs(ar, graph);
}

template <class Archive>
void serialize(Archive &ar, GraphMGCapacity &graph, unsigned int version)
{
    requireClassVersion(version);
    serializeCapacityGraph(ar, graph);
}

template <class Archive>
void serialize(Archive &ar, GraphSDF &graph, unsigned int version)
{
    requireClassVersion(version);
    serializeNodesAndArcs(ar, graph);
}

template <class Archive>
void serialize(Archive &ar, GraphSDFCapacity &graph, unsigned int version)
{
    requireClassVersion(version);
    serializeCapacityGraph(ar, graph);
}

template <class Archive>
void serialize(Archive &ar, GraphUniformSDF &graph, unsigned int version)
{
    requireClassVersion(version);
    serializeNodesAndArcs(ar, graph);
}

template <class Archive>
void serialize(Archive &ar, GraphUniformSDFCapacity &graph, unsigned int version)
{
    requireClassVersion(version);
    serializeCapacityGraph(ar, graph);
}

template <class Archive>
void serialize(Archive &ar, GraphLID &graph, unsigned int version)
{
    requireClassVersion(version);
    serializeNodesAndArcs(ar, graph);
}

template <class Archive>
void serialize(Archive &ar, GraphKMEG &graph, unsigned int version)
{
    // The nodes are held as NodeKMEG pointers, and a select, a merge or a transition node may
    // stand behind each. Their classes must be known to the archive before the graph passes
    // through it, as GraphFile::registerNodeClasses sees to.
    requireClassVersion(version);
    serializeNodesAndArcs(ar, graph);
}

/// LID and KMEG graphs hold their nodes through their abstract base.
template <class Archive, class Class>
void addNodeBaseViews(Archive &ar, Class *object)
{
    // A ShellNode is recorded under its own class, but the nodes vector names it by a NodeLI
    // pointer; the extra view makes it known under that class too. The tests are made at compile
    // time because a Place pointer, for one, converts to neither base, and for such classes the
    // function does nothing.
    if constexpr (std::is_base_of_v<NodeLI, Class>)
        builtObjects(ar).template addBaseView<NodeLI>(object);
    if constexpr (std::is_base_of_v<NodeKMEG, Class>)
        builtObjects(ar).template addBaseView<NodeKMEG>(object);
}

// Objects the archive builds are recorded, so that a failed read frees them.
#define VAXLOR_RECORD_BUILT(Class)                                                                       \
    template <class Archive>                                                                         \
    void load_construct_data(Archive &ar, Class *object, const unsigned int)                         \
    {                                                                                                \
        ::new (object) Class();                                                                      \
        builtObjects(ar).add(object);                                                                \
        addNodeBaseViews(ar, object);                                                                \
    }

// Boost calls these functions with raw memory, before the contents of the object are read, so an
// object whose reading fails halfway is already recorded. A new concrete class that is read
// through a pointer needs a line here: Boost's default would construct it without recording it.
// The order of the lines has no effect on the file.
VAXLOR_RECORD_BUILT(Place)
VAXLOR_RECORD_BUILT(PlaceCapacity)
VAXLOR_RECORD_BUILT(RelayStation)
VAXLOR_RECORD_BUILT(NodeMG)
VAXLOR_RECORD_BUILT(NodeMGCapacity)
VAXLOR_RECORD_BUILT(NodeSDF)
VAXLOR_RECORD_BUILT(NodeSDFCapacity)
VAXLOR_RECORD_BUILT(NodeUniformSDF)
VAXLOR_RECORD_BUILT(NodeUniformSDFCapacity)
VAXLOR_RECORD_BUILT(ShellNode)
VAXLOR_RECORD_BUILT(TransportationNode)
VAXLOR_RECORD_BUILT(NodeTransitionKMEG)
VAXLOR_RECORD_BUILT(NodeSelect)
VAXLOR_RECORD_BUILT(NodeMerge)
VAXLOR_RECORD_BUILT(GraphMG)
VAXLOR_RECORD_BUILT(GraphSDF)
VAXLOR_RECORD_BUILT(GraphUniformSDF)
VAXLOR_RECORD_BUILT(GraphKMEG)
#undef VAXLOR_RECORD_BUILT

// These graphs delete their back arcs, which the archive built and recorded
// too: they let go of them before anything is deleted.
#define VAXLOR_RECORD_BUILT_OWNING_BACK_ARCS(Class)                                                   \
    template <class Archive>                                                                         \
    void load_construct_data(Archive &ar, Class *object, const unsigned int)                         \
    {                                                                                                \
        ::new (object) Class();                                                                      \
        builtObjects(ar).add(object, [](Class &graph) { graph.arcs_backpressure.clear(); });         \
    }

VAXLOR_RECORD_BUILT_OWNING_BACK_ARCS(GraphMGCapacity)
VAXLOR_RECORD_BUILT_OWNING_BACK_ARCS(GraphSDFCapacity)
VAXLOR_RECORD_BUILT_OWNING_BACK_ARCS(GraphUniformSDFCapacity)
VAXLOR_RECORD_BUILT_OWNING_BACK_ARCS(GraphLID)
#undef VAXLOR_RECORD_BUILT_OWNING_BACK_ARCS

} // namespace boost::serialization

#endif
