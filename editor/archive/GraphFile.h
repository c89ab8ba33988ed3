#ifndef VAXLOR_EDITOR_ARCHIVE_GRAPHFILE_H
#define VAXLOR_EDITOR_ARCHIVE_GRAPHFILE_H

#include "model/GraphClasses.h"
#include "model/NodeKMEG.h"
#include "model/NodeLI.h"
#include "model/NodeMerge.h"
#include "model/NodeSelect.h"
#include "model/NodeTransitionKMEG.h"
#include "model/ShellNode.h"
#include "model/TransportationNode.h"

#include <boost/serialization/void_cast.hpp>

#include <string>

class QString;

/// Library graph files: one model graph in an XML archive, the editor's
/// exchange format between its graph exports, imports and foreign readers.
///
/// The file names no class: classes are numbered in the order the archive
/// first meets them, after the five node classes that are only ever reached
/// through an abstract node pointer and so are registered first. The reader
/// therefore decides the graph's kind, and a file of another kind fails at
/// its first differing element. The root element's name is not compared on
/// reading: files written as "graph" and as "_graph<Kind>" read alike.
class GraphFile {
public:
    /// The root element of the export commands.
    static constexpr const char *exportRoot = "graph";

    /// "_graph" followed by the kind: "_graphMG" ... "_graphKMEG".
    template <typename G>
    static const char *kindRoot();

    /// The node classes behind abstract node pointers, in the order that
    /// fixes their class numbers 0 to 4 (project files register them first
    /// too), each with its conversion to that abstract base.
    template <class Archive>
    static void registerNodeClasses(Archive &ar)
    {
        registerDerived<ShellNode, NodeLI>(ar);
        registerDerived<TransportationNode, NodeLI>(ar);
        registerDerived<NodeSelect, NodeKMEG>(ar);
        registerDerived<NodeMerge, NodeKMEG>(ar);
        registerDerived<NodeTransitionKMEG, NodeKMEG>(ar);
    }

    template <class Derived, class Base, class Archive>
    static void registerDerived(Archive &ar)
    {
        ar.template register_type<Derived>();
        boost::serialization::void_cast_register<Derived, Base>();
    }

    /// Writes the graph under the root name. The file is replaced only by a
    /// complete archive: on any failure it is left as it was, error says why
    /// and the result is false.
    template <typename G>
    static bool write(const G &graph, const QString &fileName, const char *rootName, std::string &error);

    /// Reads a graph of class G. On success the caller owns the graph and
    /// every node and arc it holds (a graph owns none of them, only its back
    /// arcs). On failure (unreadable file, archive error, a graph that fails
    /// GraphCheck, no graph at all) the result is null, everything read is
    /// freed and error says why.
    template <typename G>
    static G *read(const QString &fileName, const char *rootName, std::string &error);
};

#define VAXLOR_GRAPH_FILE_KIND(G)                                                                       \
    template <>                                                                                        \
    const char *GraphFile::kindRoot<G>();                                                              \
    extern template bool GraphFile::write<G>(const G &, const QString &, const char *, std::string &); \
    extern template G *GraphFile::read<G>(const QString &, const char *, std::string &);

VAXLOR_GRAPH_FILE_KIND(GraphMG)
VAXLOR_GRAPH_FILE_KIND(GraphMGCapacity)
VAXLOR_GRAPH_FILE_KIND(GraphSDF)
VAXLOR_GRAPH_FILE_KIND(GraphSDFCapacity)
VAXLOR_GRAPH_FILE_KIND(GraphUniformSDF)
VAXLOR_GRAPH_FILE_KIND(GraphUniformSDFCapacity)
VAXLOR_GRAPH_FILE_KIND(GraphLID)
VAXLOR_GRAPH_FILE_KIND(GraphKMEG)
#undef VAXLOR_GRAPH_FILE_KIND

#endif
