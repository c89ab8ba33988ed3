#ifndef VAXLOR_READERS_SDF3PARSER_H
#define VAXLOR_READERS_SDF3PARSER_H

#include "readers/CommonXML_Parser.h"
#include "readers/SDF3_Records.h"

#include <string>
#include <vector>

class GraphSDF;
class GraphSDFCapacity;

/// Reads an SDF3 document (an application graph with one sdf element of
/// actors, ports and channels) into records and builds SDF graphs from them:
/// one node per actor, one place per channel. Used in one order: `parse`
/// with one file, `buildSDF3`, then `getSDF` or `getSDFCapacity` as often as
/// wanted. Everything it finds is traced on standard output, and it carries
/// on with what it has.
class SDF3Parser : public CommonXML_Parser {
public:
    SDF3Parser();
    ~SDF3Parser() override;

    /// Fills `head` from the first parsed document: one application-graph
    /// record per named applicationGraph element, and below the first such
    /// element its sdf, actors, ports and channels, all into the first
    /// record. Then writes `head` to the dump file.
    void buildSDF3();

    /// A new graph built from the first application graph, or null when
    /// there is none. The caller owns the graph, its nodes and its places.
    /// A channel end that names no actor or no port of the needed direction
    /// leaves the place unconnected on that side.
    GraphSDF *getSDF() const;
    /// The same with capacities: a channel's size is its place's capacity.
    GraphSDFCapacity *getSDFCapacity() const;
    /// One text per channel end of the first application graph that names
    /// an actor the sdf does not hold, or a port that the named actor does
    /// not have in the end's direction, in channel order. A graph built
    /// from such a document leaves those ends open: callers that must not
    /// guess refuse the document when this is not empty.
    std::vector<std::string> danglingReferences() const;

    /// Where `buildSDF3` writes the records back as SDF3 text: "test.xml" in
    /// the working directory unless set; the empty text writes nothing.
    void setDumpFile(const std::string &path);
    const std::string &dumpFile() const { return _dumpFile; }

    SDF3_head head;

private:
    void readSdf(xercesc::DOMNode *applicationGraph, SDF3_sdf &sdf) const;
    void readActors(xercesc::DOMNode *sdfElement, SDF3_sdf &sdf) const;
    std::vector<std::vector<xercesc::DOMNode *>> portsByActor(xercesc::DOMNode *sdfElement,
                                                              const std::vector<xercesc::DOMNode *> &actorElements) const;
    void readPorts(const std::vector<std::vector<xercesc::DOMNode *>> &portsByActor, SDF3_sdf &sdf) const;
    void readChannels(xercesc::DOMNode *sdfElement, SDF3_sdf &sdf) const;
    void writeDump() const;

    template <typename G>
    G *build() const;

    std::string _dumpFile = "test.xml";
};

#endif
