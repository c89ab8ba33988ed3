#ifndef VAXLOR_TESTS_READERS_SDF3FIXTURES_H
#define VAXLOR_TESTS_READERS_SDF3FIXTURES_H

#include "model/GraphSDF.h"
#include "model/GraphSDFCapacity.h"
#include "readers/SDF3Parser.h"

#include "ReaderFixtures.h"
#include "support/OwnedGraph.h"
#include "support/TestEnvironment.h"

#include <iostream>
#include <string>

namespace vaxlor::test {

inline std::string sdf3Port(const std::string &name, const std::string &type, const std::string &rate)
{
    return "<port name=\"" + name + "\" type=\"" + type + "\" rate=\"" + rate + "\"/>\n";
}

inline std::string sdf3Actor(const std::string &name, const std::string &ports)
{
    return "<actor name=\"" + name + "\" type=\"T" + name + "\">\n" + ports + "</actor>\n";
}

inline std::string sdf3Channel(const std::string &name, const std::string &src, const std::string &srcPort,
                               const std::string &dst, const std::string &dstPort, const std::string &more = "")
{
    return "<channel name=\"" + name + "\" srcActor=\"" + src + "\" srcPort=\"" + srcPort + "\" dstActor=\"" + dst +
           "\" dstPort=\"" + dstPort + "\"" + more + "/>\n";
}

/// An sdf3 document holding the given application graph elements.
inline std::string sdf3Document(const std::string &applicationGraphs)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sdf3 type=\"sdf\" version=\"1.0\">\n" + applicationGraphs +
           "</sdf3>\n";
}

/// One application graph "g" with one sdf element holding body.
inline std::string sdf3Graph(const std::string &body)
{
    return sdf3Document("<applicationGraph name=\"g\">\n<sdf name=\"s\" type=\"S\">\n" + body +
                        "</sdf>\n</applicationGraph>\n");
}

/// Two actors: a (one output port o of rate 2) and b (one input port i of
/// rate 3), and one channel c from a.o to b.i holding 4 tokens.
inline std::string minimalSdf3()
{
    return sdf3Graph(sdf3Actor("a", sdf3Port("o", "out", "2")) + sdf3Actor("b", sdf3Port("i", "in", "3")) +
                     sdf3Channel("c", "a", "o", "b", "i", " initialTokens=\"4\""));
}

/// A reader that has parsed one file and built its records, with its dump
/// in a temporary directory and what it printed while doing so.
class SDF3Reading {
public:
    explicit SDF3Reading(const std::string &text) { read(writeFiles(dir, {{"graph.xml", text}})); }
    explicit SDF3Reading(const std::vector<std::string> &files) { read(files); }

    void read(const std::vector<std::string> &files)
    {
        parser.setDumpFile(dir.file("dump.xml").string());
        StreamCapture out(std::cout);
        StreamCapture err(std::cerr);
        parser.parse(files);
        parser.buildSDF3();
        trace = out.text();
        errors = err.text();
    }

    std::string dump() const { return readFile(dir.file("dump.xml")); }

    /// The graph of getSDF, with what it printed.
    OwnedGraph<GraphSDF> sdf(std::string *printed = nullptr) const
    {
        StreamCapture out(std::cout);
        OwnedGraph<GraphSDF> graph(parser.getSDF());
        if (printed)
            *printed = out.text();
        return graph;
    }

    OwnedGraph<GraphSDFCapacity> sdfCapacity(std::string *printed = nullptr) const
    {
        StreamCapture out(std::cout);
        OwnedGraph<GraphSDFCapacity> graph(parser.getSDFCapacity());
        if (printed)
            *printed = out.text();
        return graph;
    }

    TempDir dir;
    SDF3Parser parser;
    std::string trace;
    std::string errors;
};

} // namespace vaxlor::test

#endif
