/*
 * Stores a single graph as an XML file and reads it back, for the eight graph kinds listed at the
 * end. Writing builds the text in memory before saving it; reading builds the graph, checks it,
 * and returns it only if it is sound. A std::exception raised by the archive work becomes the
 * error text with a false or null result.
 */
#include "archive/GraphFile.h"

#include "archive/ArchiveFault.h"
#include "archive/ArchiveText.h"
#include "archive/CheckedIArchive.h"
#include "archive/GraphCheck.h"
#include "archive/ModelSerialization.h"

#include <boost/archive/xml_oarchive.hpp>

template <typename G>
bool GraphFile::write(const G &graph, const QString &fileName, const char *rootName, std::string &error)
{
    // A failure while archiving returns before ArchiveText::save is reached.
    std::string text;
    try {
        ArchiveText::Sink sink(text);
        {
            // The inner block ends the archive before finish is called, because its destructor
            // still writes the closing XML tag.
            boost::archive::xml_oarchive archive(sink, 0);
            registerNodeClasses(archive);
            // Written through a pointer, matching the read, which has the archive create the
            // graph.
            const G *root = &graph;
            archive << boost::serialization::make_nvp(rootName, root);
        }
        ArchiveText::finish(sink);
    } catch (const std::exception &e) {
        error = e.what();
        return false;
    }
    return ArchiveText::save(fileName, text, error);
}

template <typename G>
G *GraphFile::read(const QString &fileName, const char *rootName, std::string &error)
{
    const std::optional<std::string> text = ArchiveText::read(fileName, error);
    if (!text)
        return nullptr;
    ArchiveText::Stream in(text->data(), text->size());
    try {
        CheckedIArchive archive(in, 0);
        registerNodeClasses(archive);
        BuiltObjects &built = builtObjects(archive);
        G *graph = nullptr;
        // Cleans up while the archive still exists, then passes the exception on to the outer
        // handler.
        try {
            archive.readRoot(rootName, graph);
            if (!graph)
                throw ArchiveFault("the file holds no graph");
            // The null test has to come first, as check works on the graph itself and may also
            // mend it.
            if (const std::string fault = GraphCheck::check(*graph); !fault.empty())
                throw ArchiveFault(fault);
        } catch (...) {
            built.deleteAll();
            throw;
        }
        // From here on the caller alone holds the graph.
        built.forget();
        return graph;
    } catch (const std::exception &e) {
        error = e.what();
    }
    return nullptr;
}

// The templates are defined in this source file, so a kind without a line below fails to link.
#define VAXLOR_GRAPH_FILE_KIND(G, root)                                                                 \
    template <>                                                                                        \
    const char *GraphFile::kindRoot<G>()                                                               \
    {                                                                                                  \
        return root;                                                                                   \
    }                                                                                                  \
    template bool GraphFile::write<G>(const G &, const QString &, const char *, std::string &);        \
    template G *GraphFile::read<G>(const QString &, const char *, std::string &);

VAXLOR_GRAPH_FILE_KIND(GraphMG, "_graphMG")
VAXLOR_GRAPH_FILE_KIND(GraphMGCapacity, "_graphMGCapacity")
VAXLOR_GRAPH_FILE_KIND(GraphSDF, "_graphSDF")
VAXLOR_GRAPH_FILE_KIND(GraphSDFCapacity, "_graphSDFCapacity")
VAXLOR_GRAPH_FILE_KIND(GraphUniformSDF, "_graphUniformSDF")
VAXLOR_GRAPH_FILE_KIND(GraphUniformSDFCapacity, "_graphUniformSDFCapacity")
VAXLOR_GRAPH_FILE_KIND(GraphLID, "_graphLID")
VAXLOR_GRAPH_FILE_KIND(GraphKMEG, "_graphKMEG")
