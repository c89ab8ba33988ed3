/*
 * Builds small IP-XACT documents by string concatenation and writes them to a directory for the
 * reader tests. Fragment helpers supply instances, interconnections, ports and bus interfaces;
 * designXml() and componentXml() put them into fixed sections, and xmlDocument() adds the root.
 * Vendor, library and version are the same constants in definitions and references, so a reference
 * matches when the name does. Arguments go into the text unescaped and must already be valid XML.
 */
#ifndef VAXLOR_TESTS_READERS_READERFIXTURES_H
#define VAXLOR_TESTS_READERS_READERFIXTURES_H

#include "support/TestEnvironment.h"

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace vaxlor::test {

/// Writes each (file name, text) into `dir` and returns the full paths in
/// the same order.
inline std::vector<std::string> writeFiles(const TempDir &dir,
                                           const std::vector<std::pair<std::string, std::string>> &files)
{
    std::vector<std::string> paths;
    for (const auto &[name, text] : files) {
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before its path is handed out. Binary mode keeps the line endings as given.
        std::ofstream(dir.file(name), std::ios::binary) << text;
        paths.push_back(dir.file(name).string());
    }
    return paths;
}

inline std::string xmlDocument(const std::string &root, const std::string &body)
{
    // Both prefixes are declared on the root, so fragments can use spirit: and pelta: names
    // freely. The root name is passed with its prefix, as in "spirit:design".
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + root
        + " xmlns:spirit=\"http://www.spiritconsortium.org/XMLSchema/SPIRIT/1.4\""
          " xmlns:pelta=\"http://www.pelta.org/dataflow\">\n"
        + body + "</" + root + ">\n";
}

inline std::string identifierXml(const std::string &name)
{
    // These vendor, library and version values must stay equal to the attributes in
    // componentRefXml(), or instances would no longer find their components.
    return "<spirit:vendor>vaxlor.org</spirit:vendor><spirit:library>dataflow</spirit:library>"
           "<spirit:name>"
        + name + "</spirit:name><spirit:version>1.0</spirit:version>\n";
}

inline std::string componentRefXml(const std::string &name)
{
    return "<spirit:componentRef spirit:vendor=\"vaxlor.org\" spirit:library=\"dataflow\" spirit:name=\"" + name
        + "\" spirit:version=\"1.0\"/>";
}

inline std::string instanceXml(const std::string &instanceName, const std::string &componentName)
{
    return "<spirit:componentInstance><spirit:instanceName>" + instanceName + "</spirit:instanceName>"
        + componentRefXml(componentName) + "</spirit:componentInstance>\n";
}

inline std::string interconnectionXml(const std::string &name, const std::string &fromInstance,
                                      const std::string &fromBus, const std::string &toInstance,
                                      const std::string &toBus)
{
    // from and to give only the order of the two elements. Which end produces is a matter of the
    // ports, so a test may pass the consuming end first.
    return "<spirit:interconnection><spirit:name>" + name + "</spirit:name>"
        + "<spirit:activeInterface spirit:componentRef=\"" + fromInstance + "\" spirit:busRef=\"" + fromBus + "\"/>"
        + "<spirit:activeInterface spirit:componentRef=\"" + toInstance + "\" spirit:busRef=\"" + toBus + "\"/>"
        + "</spirit:interconnection>\n";
}

inline std::string designXml(const std::string &name, const std::string &instances,
                             const std::string &interconnections)
{
    return xmlDocument("spirit:design", identifierXml(name) + "<spirit:componentInstances>\n" + instances
                                            + "</spirit:componentInstances>\n<spirit:interconnections>\n"
                                            + interconnections + "</spirit:interconnections>\n");
}

/// A bus interface named like its port, referring to the "token" bus.
inline std::string busInterfaceXml(const std::string &name, const std::string &modeElement)
{
    // modeElement is a bare element name such as "spirit:master". The bus name token is the one
    // that PipelineFixture::busDefinition() defines.
    return "<spirit:busInterface><spirit:name>" + name + "</spirit:name>"
        + "<spirit:busType spirit:vendor=\"vaxlor.org\" spirit:library=\"dataflow\" spirit:name=\"token\""
          " spirit:version=\"1.0\"/>"
        + "<" + modeElement + "/></spirit:busInterface>\n";
}

inline std::string wirePortXml(const std::string &name, const std::string &direction)
{
    return "<spirit:port><spirit:name>" + name + "</spirit:name><spirit:wire><spirit:direction>" + direction
        + "</spirit:direction></spirit:wire></spirit:port>\n";
}

inline std::string componentXml(const std::string &name, const std::string &busInterfaces, const std::string &ports,
                                const std::string &vendorExtensions)
{
    // Ports and bus interfaces arrive as separate text, and nothing here checks that their names
    // agree; that is up to the caller.
    return xmlDocument("spirit:component",
                       identifierXml(name) + "<spirit:busInterfaces>\n" + busInterfaces
                           + "</spirit:busInterfaces>\n<spirit:model><spirit:ports>\n" + ports
                           + "</spirit:ports></spirit:model>\n<spirit:vendorExtensions>" + vendorExtensions
                           + "</spirit:vendorExtensions>\n");
}

/// A small pipeline as vaxlor's IP-XACT writer lays it out: an SDF source
/// "producer" feeds a place "p" that an SDF sink "consumer" drains, all
/// joined by interfaces of the bus definition "token".
struct PipelineFixture {
    static std::string design()
    {
        // Interconnections refer to instance names, with the _0 suffix, while the second argument
        // of instanceXml() is the component name. Bus names such as p_in must match the interfaces
        // in producer(), place() and consumer().
        return designXml("pipeline",
                         instanceXml("producer_0", "producer") + instanceXml("p_0", "p")
                             + instanceXml("consumer_0", "consumer"),
                         interconnectionXml("producer_to_p", "producer_0", "out0", "p_0", "p_in")
                             + interconnectionXml("p_to_consumer", "p_0", "p_out", "consumer_0", "in0"));
    }

    static std::string producer()
    {
        // With 2 tokens made per firing here and 3 taken by the consumer, three producer firings
        // balance two consumer firings: both move 6.
        return componentXml("producer", busInterfaceXml("out0", "spirit:master"), wirePortXml("out0", "out"),
                            "<pelta:type>computation</pelta:type><pelta:schedule>1(1)</pelta:schedule>"
                            "<pelta:inputWeights/>"
                            "<pelta:outputWeights><pelta:outputWeight>2</pelta:outputWeight></pelta:outputWeights>");
    }

    static std::string place()
    {
        // The place starts with 2 tokens, one short of the 3 the consumer takes, so the producer
        // has to fire first; 2 + 2 - 3 then leaves 1.
        return componentXml("p", busInterfaceXml("p_in", "spirit:slave") + busInterfaceXml("p_out", "spirit:master"),
                            wirePortXml("p_in", "in") + wirePortXml("p_out", "out"),
                            "<pelta:type>place</pelta:type><pelta:initial_tokens>2</pelta:initial_tokens>");
    }

    static std::string consumer()
    {
        // The empty output list is written as a start and an end tag, the producer's empty input
        // list as a self-closing tag. In XML the two mean the same.
        return componentXml("consumer", busInterfaceXml("in0", "spirit:slave"), wirePortXml("in0", "in"),
                            "<pelta:type>computation</pelta:type><pelta:schedule>(1)</pelta:schedule>"
                            "<pelta:inputWeights><pelta:inputWeight>3</pelta:inputWeight></pelta:inputWeights>"
                            "<pelta:outputWeights></pelta:outputWeights>");
    }

    static std::string busDefinition()
    {
        return xmlDocument("spirit:busDefinition",
                           identifierXml("token")
                               + "<spirit:directConnection>true</spirit:directConnection>"
                                 "<spirit:isAddressable>false</spirit:isAddressable>\n");
    }

    /// Design, producer, place, consumer, bus definition, in that order.
    static std::vector<std::pair<std::string, std::string>> files()
    {
        return {{"pipeline.design.xml", design()},
                {"producer.xml", producer()},
                {"p.xml", place()},
                {"consumer.xml", consumer()},
                {"token.busDef.xml", busDefinition()}};
    }
};

} // namespace vaxlor::test

#endif
