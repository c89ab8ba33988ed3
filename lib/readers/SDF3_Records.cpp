/*
 * Turns SDF3 records into document text and answers the name lookups that channel ends need. Text
 * is built top down: the head asks its application graph for text, that asks its sdf, and the sdf
 * asks its actors and channels, each level returning a finished string that its caller appends.
 * The small append helpers decide whether an attribute appears at all and how its value is
 * spelled. Port lookups share one search that counts within a direction, and the index functions
 * add console lines to it and turn a miss into 0. The records are only read here, so calls need no
 * order among themselves.
 */
#include "readers/SDF3_Records.h"

#include "model/TraceFlush.h"

#include "support/AppendDecimal.h"
#include "support/XmlEscape.h"

#include <charconv>
#include <iostream>
#include <string_view>

using vaxlor::appendDecimal;
using vaxlor::appendXmlEscaped;

namespace {

// As published by the SDF3 project for documents of the sdf flavour.
constexpr std::string_view schemaInstanceNamespace = "http://www.w3.org/2001/XMLSchema-instance";
// Written into the document without passing through the escaper, as is the namespace above, so a
// replacement must hold no ampersand, quote or angle bracket.
constexpr std::string_view schemaLocation = "http://www.es.ele.tue.nl/sdf3/xsd/sdf3-sdf.xsd";

/// name="value" followed by one blank.
void appendAttribute(std::string &text, std::string_view name, std::string_view value)
{
    // The name goes out as it stands and only the value is escaped, so callers must pass a valid
    // XML attribute name.
    text += name;
    text += "=\"";
    appendXmlEscaped(text, value);
    text += "\" ";
}

// Pass exactly an unsigned int: a plain int converts equally well to this overload and to the
// double one, and the call would be ambiguous.
void appendAttribute(std::string &text, std::string_view name, unsigned int value)
{
    text += name;
    text += "=\"";
    appendDecimal(text, value);
    text += "\" ";
}

/// Six significant digits, as a text stream writes a double by default, but
/// whatever the locale.
void appendAttribute(std::string &text, std::string_view name, double value)
{
    // The longest result has 13 characters, as in -1.23457e+308, so 32 cannot overflow and the
    // error code needs no check. The digits are not null-terminated, which is why the end pointer
    // is used below. 1234567.0 becomes 1.23457e+06 and 0.5 stays 0.5.
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, value, std::chars_format::general, 6).ptr;
    text += name;
    text += "=\"";
    text.append(digits, end);
    text += "\" ";
}

void appendIfNotEmpty(std::string &text, std::string_view name, std::string_view value)
{
    if (!value.empty())
        appendAttribute(text, name, value);
}

void appendIfNotZero(std::string &text, std::string_view name, unsigned int value)
{
    if (value != 0)
        appendAttribute(text, name, value);
}

// Not-a-number fails the comparison and is left out as well.
void appendIfPositive(std::string &text, std::string_view name, double value)
{
    if (value > 0.0)
        appendAttribute(text, name, value);
}

/// The number, among the ports of one direction, of the last of them named
/// name.
template <typename IsDirection>
std::optional<unsigned int> findPort(const std::vector<SDF3_port> &ports, const std::string &name,
                                     IsDirection isDirection)
{
    // Ports of the other direction do not advance the number. With a (in), b (out), c (in),
    // looking for input c gives 1, not 2. The loop runs to the end on purpose: with duplicate
    // names a later match replaces an earlier one.
    std::optional<unsigned int> found;
    unsigned int number = 0;
    for (const SDF3_port &port : ports) {
        if (!isDirection(port))
            continue;
        if (port.name == name)
            found = number;
        ++number;
    }
    return found;
}

// Prints the given lookup line first, then the name that was sought and the actor it was sought
// in.
void reportPortMiss(std::string_view lookupLine, const SDF3_actor &actor, const std::string &name)
{
    std::cout << lookupLine << '\n' << " Name was " << name << " for actor named " << actor.name << '\n';
}

} // namespace

namespace vaxlor::sdf3 {

void reportActorLookup(const std::string &name, bool found)
{
    if (found)
        std::cout << "Name of actor was " << name << '\n';
    else
        std::cout << "No such actor found - return 0 by default" << '\n';
}

// The text says Dst because a channel's destination end is an input port of the receiving actor;
// the source end pairs with output ports in the same way.
void reportInputPortMiss(const SDF3_actor &actor, const std::string &name)
{
    reportPortMiss("unsigned int getDstPortIndexByName(const string &name ) const  NOT FOUND !!! ", actor, name);
}

void reportOutputPortMiss(const SDF3_actor &actor, const std::string &name)
{
    reportPortMiss("unsigned int getSrcPortIndexByName(const string &name ) const NOT FOUND !!!", actor, name);
}

} // namespace vaxlor::sdf3

// The comparison is case-sensitive. A port of type "In" is skipped by both numberings, yet toXML
// still writes it with that type.
bool SDF3_port::isInput() const { return type == "in"; }

bool SDF3_port::isOutput() const { return type == "out"; }

// All three attributes are written unconditionally, so a rate of 0 or an empty name shows in the
// text, unlike the optional attributes of actors and channels.
std::string SDF3_port::toXML() const
{
    std::string text = "<port ";
    appendAttribute(text, "name", name);
    appendAttribute(text, "type", type);
    appendAttribute(text, "rate", rate);
    text += "/>\n";
    return text;
}

std::optional<unsigned int> SDF3_actor::findInputPort(const std::string &portName) const
{
    return findPort(ports, portName, [](const SDF3_port &port) { return port.isInput(); });
}

std::optional<unsigned int> SDF3_actor::findOutputPort(const std::string &portName) const
{
    return findPort(ports, portName, [](const SDF3_port &port) { return port.isOutput(); });
}

// A result of 0 means either the first input port or a miss, and only the console lines tell them
// apart. Code that must distinguish the two should call findInputPort.
unsigned int SDF3_actor::getDstPortIndexByName(const std::string &portName) const
{
    const vaxlor::TraceFlush flush(std::cout);
    const std::optional<unsigned int> found = findInputPort(portName);
    if (!found)
        vaxlor::sdf3::reportInputPortMiss(*this, portName);
    return found.value_or(0);
}

unsigned int SDF3_actor::getSrcPortIndexByName(const std::string &portName) const
{
    const vaxlor::TraceFlush flush(std::cout);
    const std::optional<unsigned int> found = findOutputPort(portName);
    if (!found)
        vaxlor::sdf3::reportOutputPortMiss(*this, portName);
    return found.value_or(0);
}

std::string SDF3_actor::toXML() const
{
    std::string text = "<actor ";
    appendAttribute(text, "name", name);
    appendIfNotEmpty(text, "type", type);
    appendIfNotZero(text, "size", size);
    text += ">\n";
    // Vector order is kept because a port's index is its position among its direction: writing
    // ports in another order would change the slots after the text is read back.
    for (const SDF3_port &port : ports)
        text += port.toXML();
    text += "</actor>\n";
    return text;
}

// Only the name is unconditional. A channel c with 2 initial tokens and defaults elsewhere yields
// just name="c" and initialTokens="2", so absent attributes must be read back as empty or zero.
std::string SDF3_channel::toXML() const
{
    std::string text = "<channel ";
    appendAttribute(text, "name", name);
    appendIfNotEmpty(text, "srcActor", srcActor);
    appendIfNotEmpty(text, "srcPort", srcPort);
    appendIfNotEmpty(text, "dstActor", dstActor);
    appendIfNotEmpty(text, "dstPort", dstPort);
    appendIfNotZero(text, "initialTokens", initialTokens);
    appendIfNotZero(text, "size", size);
    appendIfNotZero(text, "nrConnections", nrConnections);
    appendIfPositive(text, "inBandwidth", inBandwidth);
    appendIfPositive(text, "outBandwidth", outBandwidth);
    text += "/>\n";
    return text;
}

// Scans all actors so that the last duplicate wins: for a, b, a the name a gives 2. Unlike the
// port lookups, it reports a hit as well as a miss.
unsigned int SDF3_sdf::getActorIndexByName(const std::string &actorName) const
{
    const vaxlor::TraceFlush flush(std::cout);
    std::optional<unsigned int> found;
    for (std::size_t i = 0; i < actors.size(); ++i)
        if (actors[i].name == actorName)
            found = static_cast<unsigned int>(i);
    vaxlor::sdf3::reportActorLookup(actorName, found.has_value());
    return found.value_or(0);
}

std::string SDF3_sdf::toXML() const
{
    std::string text = "<sdf ";
    appendAttribute(text, "name", name);
    // Spelled out instead of using appendAttribute, which would leave a blank before the closing
    // bracket.
    text += "type=\"";
    appendXmlEscaped(text, type);
    text += "\">\n";
    for (const SDF3_actor &actor : actors)
        text += actor.toXML();
    for (const SDF3_channel &channel : channels)
        text += channel.toXML();
    text += "</sdf>\n";
    return text;
}

std::string SDF3_applicationGraph::toXML() const
{
    std::string text = "<applicationGraph name=\"";
    appendXmlEscaped(text, name);
    text += "\">\n";
    text += sdf.toXML();
    text += "</applicationGraph>\n";
    return text;
}

bool SDF3_head::isSDF() const { return !applicationGraphs.empty(); }

// Looks through every application graph, whereas toXML writes channels only when there is a single
// graph. One channel with a nonzero size is enough to end the search.
bool SDF3_head::hasCapacities() const
{
    for (const SDF3_applicationGraph &graph : applicationGraphs)
        for (const SDF3_channel &channel : graph.sdf.channels)
            if (channel.size != 0)
                return true;
    return false;
}

bool SDF3_head::isCSDF() const { return false; }

std::string SDF3_head::toXML() const
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    text += "<sdf3 type=\"sdf\" version=\"1.0\" ";
    text += "xmlns:xsi=\"";
    text += schemaInstanceNamespace;
    text += "\" ";
    text += "xsi:noNamespaceSchemaLocation=\"";
    text += schemaLocation;
    text += "\"";
    text += ">\n";
    // With no graph, or with two or more, the result is still a complete document, but its sdf3
    // element is empty.
    if (applicationGraphs.size() == 1)
        text += applicationGraphs.front().toXML();
    text += "</sdf3>\n";
    return text;
}
