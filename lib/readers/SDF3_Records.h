#ifndef VAXLOR_READERS_SDF3_RECORDS_H
#define VAXLOR_READERS_SDF3_RECORDS_H

#include <optional>
#include <string>
#include <vector>

// An SDF3 document of the "sdf" flavour, version 1.0, in memory: what the
// SDF3 writer fills from a model graph and the SDF3 reader from a file, and
// the one place that knows how such a document is written.
//
// toXML() writes no indentation: every start and end tag is a line of its
// own, and every attribute but the last of an sdf start tag is followed by
// one blank. Attribute values are XML-escaped.

/// A port of an actor: "in" or "out" exactly; any other type is neither.
struct SDF3_port {
    std::string name;
    std::string type;
    /// Tokens consumed (input) or produced (output) per firing.
    unsigned int rate = 0;

    bool isInput() const;
    bool isOutput() const;
    std::string toXML() const;
};

struct SDF3_actor {
    /// In document order, inputs and outputs mixed.
    std::vector<SDF3_port> ports;
    std::string name;
    /// Not written when empty.
    std::string type;
    /// Not written when 0.
    unsigned int size = 0;

    /// The position of the last input port of that name among the input
    /// ports, which is the node's slot in inputs; 0, with two lines on
    /// standard output, when there is none.
    unsigned int getDstPortIndexByName(const std::string &name) const;
    /// The same among the output ports.
    unsigned int getSrcPortIndexByName(const std::string &name) const;
    /// As the lookups above, without a line; nothing when there is none.
    std::optional<unsigned int> findInputPort(const std::string &name) const;
    std::optional<unsigned int> findOutputPort(const std::string &name) const;
    std::string toXML() const;
};

struct SDF3_channel {
    std::string name;
    // An empty end is not written: the channel is unconnected on that side.
    std::string srcActor;
    std::string srcPort;
    std::string dstActor;
    std::string dstPort;
    // Written when not 0.
    unsigned int initialTokens = 0;
    /// The channel's capacity.
    unsigned int size = 0;
    unsigned int nrConnections = 0;
    // Written when strictly positive.
    double inBandwidth = 0.0;
    double outBandwidth = 0.0;

    std::string toXML() const;
};

struct SDF3_sdf {
    /// In document order; all actors are written before all channels.
    std::vector<SDF3_actor> actors;
    std::vector<SDF3_channel> channels;
    std::string name;
    std::string type;

    /// The position of the last actor of that name, with a line on standard
    /// output; 0, with another line, when there is none.
    unsigned int getActorIndexByName(const std::string &name) const;
    std::string toXML() const;
};

struct SDF3_applicationGraph {
    std::string name;
    SDF3_sdf sdf;

    std::string toXML() const;
};

struct SDF3_head {
    /// The text shows an application graph only while there is exactly one.
    std::vector<SDF3_applicationGraph> applicationGraphs;

    /// Whether there is an application graph: the records hold one rate per
    /// port and so can only describe SDF graphs.
    bool isSDF() const;
    /// Whether some channel has a size.
    bool hasCapacities() const;
    /// Always false: cyclo-static rates do not fit in a port record.
    bool isCSDF() const;
    std::string toXML() const;
};

namespace vaxlor::sdf3 {

// The console lines of the name lookups, shared by the records' own lookups
// and the reader's indexed ones.
void reportActorLookup(const std::string &name, bool found);
void reportInputPortMiss(const SDF3_actor &actor, const std::string &name);
void reportOutputPortMiss(const SDF3_actor &actor, const std::string &name);

} // namespace vaxlor::sdf3

#endif
