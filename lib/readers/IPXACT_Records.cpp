/*
 * Turns the IP-XACT records into text, compares identifiers and marks them "unknown". Printing
 * goes from the outside in: a design or component writes its own identifier, then asks the records
 * it holds for their texts, and the helpers at the top supply the words and "pelta:" elements.
 * Only `error` changes a record.
 */
#include "readers/IPXACT_Records.h"

namespace {

// The words carry blanks on both sides, so callers add none after them. A value outside the
// enumerators, which the fixed underlying type permits, leaves the switch and gives an empty text.
std::string directionWord(IPXACT_PORT::direction_t direction)
{
    switch (direction) {
    case IPXACT_PORT::in:
        return " in ";
    case IPXACT_PORT::out:
        return " out ";
    case IPXACT_PORT::inout:
        return " inout ";
    case IPXACT_PORT::phantom:
        return " phantom ";
    case IPXACT_PORT::unknown:
        return " KO ";
    }
    return "";
}

std::string modeWord(IPXACT_BUSINTERFACE::mode_t mode)
{
    switch (mode) {
    case IPXACT_BUSINTERFACE::master:
        return "master";
    case IPXACT_BUSINTERFACE::slave:
        return "slave";
    case IPXACT_BUSINTERFACE::system:
        return "system";
    case IPXACT_BUSINTERFACE::mirroredSlave:
        return "mirroredSlave";
    case IPXACT_BUSINTERFACE::mirroredMaster:
        return "mirroredMaster";
    case IPXACT_BUSINTERFACE::mirroredSystem:
        return "mirroredSystem";
    case IPXACT_BUSINTERFACE::monitor:
        return "monitor";
    case IPXACT_BUSINTERFACE::unknown:
        return "KO";
    }
    return "";
}

std::string flagWord(bool flag) { return flag ? " true " : " false "; }

std::string peltaElement(const std::string &element, const std::string &value)
{
    return "<pelta:" + element + ">" + value + "</pelta:" + element + ">";
}

// The elements follow one another without line breaks; only the list's own tags end a line. The
// weights 2 and 3 thus give two lines: the opening tag, then both elements with the closing tag.
std::string peltaList(const std::string &list, const std::string &element, const std::vector<std::string> &values)
{
    std::string text = "<pelta:" + list + ">\n";
    for (const std::string &value : values)
        text += peltaElement(element, value);
    return text + "</pelta:" + list + ">\n";
}

} // namespace

bool IPXACT_IDENTIFIER::operator==(const IPXACT_IDENTIFIER &other) const
{
    // An empty part and the "unknown" that `error` writes are different texts, so a marked
    // identifier does not equal a default one.
    return vendor == other.vendor && library == other.library && name == other.name && version == other.version;
}

// Overwrites all four parts, so it has to run before the parts that a document does carry are
// filled in.
void IPXACT_IDENTIFIER::error()
{
    vendor = library = name = version = "unknown";
}

std::string IPXACT_IDENTIFIER::toString() const
{
    return "vendor: " + vendor + " " + "library: " + library + " " + "name: " + name + " " + "version: " + version;
}

std::string IPXACT_PORT::toString() const
{
    std::string text = "PORT name: " + name + "  ";
    // The direction is left out for a transactional port, since it describes wires only.
    if (transactional)
        return text + " isTransactional ";
    return text + " isWire " + " direction: " + directionWord(direction);
}

std::string IPXACT_BUSINTERFACE::toString() const
{
    return "name: " + name + " " + "busType: " + busType.toString() + " " + "interfaceMode: " + modeWord(mode);
}

std::string IPXACT_BUSDEFINITION::toString() const
{
    return "directConnection " + flagWord(directConnection) + "isAddressable " + flagWord(isAddressable);
}

std::string IPXACT_VAXLOR_VENDOREXTENSIONS::toString() const
{
    // The table's order is the order of the output. It holds pointers so that no string is copied
    // just to be tested for emptiness.
    const std::pair<const char *, const std::string *> fields[] = {
        {"schedule", &schedule},
        {"routing_schedule", &routing_schedule},
        {"type", &type},
        {"capacity", &capacity},
        {"initial_tokens", &initial_tokens},
        {"weight", &weight},
    };
    std::string text;
    for (const auto &[element, value] : fields)
        if (!value->empty())
            text += peltaElement(element, *value) + "\n";
    if (!inputWeights.empty())
        text += peltaList("inputWeights", "inputWeight", inputWeights);
    if (!outputWeights.empty())
        text += peltaList("outputWeights", "outputWeight", outputWeights);
    return text;
}

std::string IPXACT_COMPONENT::toString() const
{
    std::string text = id.toString() + "\n";
    for (const IPXACT_PORT &port : ports)
        text += port.toString() + "\n";
    for (const IPXACT_BUSINTERFACE &busInterface : busInterfaces)
        text += busInterface.toString() + "\n";
    return text + "<spirit:vendorExtensions>\n" + vendorExtensions.toString() + "</spirit:vendorExtensions>\n";
}

std::string IPXACT_COMPONENTINSTANCE::toString() const
{
    return " name: " + instanceName + " type: " + componentRef.toString() + "\n";
}

std::string IPXACT_ACTIVEINTERFACE::toString() const
{
    return "componentRef: " + componentRef + " " + "busRef: " + busRef + " ";
}

std::string IPXACT_INTERCONNECT::toString() const
{
    return " name: " + name + " activeInterface " + activeInterfaces.first.toString() + " activeInterface "
        + activeInterfaces.second.toString() + "\n";
}

std::string IPXACT_DESIGN::toString() const
{
    std::string text = id.toString() + "\n";
    // An instance's or interconnection's text already ends its own line, so the break added in
    // these loops leaves a blank line after each entry.
    for (const IPXACT_COMPONENTINSTANCE &instance : componentInstances)
        text += instance.toString() + "\n";
    for (const IPXACT_INTERCONNECT &interconnection : interconnections)
        text += interconnection.toString() + "\n";
    return text;
}
