/*
 * Sorts the loaded XML documents by their root element into records for designs, components and
 * bus definitions, then answers questions about those records and builds graphs from them.
 * buildIPXACT() has to run first, since the graph getters, checks and lookups work on the records
 * and not on the XML. Records refer to each other by text, such as instance names and identifiers,
 * and these references are resolved by searches that give the first match or notFound. Components
 * are recognised as nodes or places by their vendor extensions. The graph getters return null for
 * a design index out of range.
 */
#include "readers/IPXACT_Parser.h"

#include "model/GraphKMEG.h"
#include "model/NodeTransitionKMEG.h"
#include "model/TraceFlush.h"
#include "readers/IPXACT_DesignLookup.h"
#include "readers/IPXACT_GraphBuilder.h"
#include "readers/IPXACT_GraphKinds.h"
#include "readers/IPXACT_KMEGBuilder.h"
#include "readers/IPXACT_WireGraphBuilder.h"

#include <xercesc/dom/DOMNode.hpp>

#include <algorithm>
#include <iostream>
#include <optional>

using namespace xercesc;

namespace {

// Not printed here but stored as the instance's name when its name element is empty. Two such
// instances therefore share one name, and a search by name finds the first.
const char *const componentInstanceWithoutName = "Error componentInstance without name";
// Takes the place of an interconnection's name in the same way; danglingReferences() then shows it
// in its messages.
const char *const interconnectionWithoutName = "Error interconnection without name";

/// In this order: where a bus interface holds several mode elements, the
/// last one found here wins.
const std::pair<const char *, IPXACT_BUSINTERFACE::mode_t> busInterfaceModes[] = {
    {"spirit:slave", IPXACT_BUSINTERFACE::slave},
    {"spirit:master", IPXACT_BUSINTERFACE::master},
    {"spirit:system", IPXACT_BUSINTERFACE::system},
    {"spirit:mirroredSlave", IPXACT_BUSINTERFACE::mirroredSlave},
    {"spirit:mirroredMaster", IPXACT_BUSINTERFACE::mirroredMaster},
    {"spirit:mirroredSystem", IPXACT_BUSINTERFACE::mirroredSystem},
};

// The words are compared exactly, so "IN" would not count as "in".
const std::pair<const char *, IPXACT_PORT::direction_t> portDirections[] = {
    {"in", IPXACT_PORT::in},
    {"out", IPXACT_PORT::out},
    {"inout", IPXACT_PORT::inout},
    {"phantom", IPXACT_PORT::phantom},
};

// Text that is not in the table, empty text included, gives unknown instead of an error, and the
// port is still recorded.
IPXACT_PORT::direction_t directionFromText(const std::string &text)
{
    for (const auto &[word, direction] : portDirections)
        if (text == word)
            return direction;
    return IPXACT_PORT::unknown;
}

/// Whatever flags std::cout carries (boolalpha).
char digit(bool value) { return value ? '1' : '0'; }

// The common search behind the lookups by name and by identifier. The first match wins, so later
// records with the same name or identifier are never reached; an empty vector gives notFound.
template <typename Record, typename Matches>
unsigned int indexOf(const std::vector<Record> &records, Matches &&matches)
{
    for (std::size_t i = 0; i < records.size(); ++i)
        if (matches(records[i]))
            return static_cast<unsigned int>(i);
    return IPXACT_Parser::notFound;
}

} // namespace

IPXACT_Parser::IPXACT_Parser() = default;

IPXACT_Parser::~IPXACT_Parser() = default;

// Appends to the record vectors without emptying them, so a second call would add the same
// documents again. Indices count per kind: a design, a component and another design give designs 0
// and 1 and component 0. A document with some other root leaves no record.
void IPXACT_Parser::buildIPXACT()
{
    for (unsigned int i = 0; i < documents.size(); ++i) {
        if (isDesign(i)) {
            IPXACT_DESIGN design;
            design.id = getHEADIdentifier(i);
            design.componentInstances = getComponentInstances(i);
            design.interconnections = getInterconnections(i);
            designs.push_back(std::move(design));
        } else if (isComponent(i)) {
            IPXACT_COMPONENT component;
            component.id = getHEADIdentifier(i);
            component.ports = getComponentPorts(i);
            component.busInterfaces = getComponentBusInterfaces(i);
            component.vendorExtensions = getVaxlorVendorExtensions(i);
            components.push_back(std::move(component));
        } else if (isBusDefinition(i)) {
            IPXACT_BUSDEFINITION busDefinition = getBusDefinition(i);
            // getBusDefinition() reads only the two flags, so the identifier has to be added here.
            busDefinition.id = getHEADIdentifier(i);
            busDefinitions.push_back(std::move(busDefinition));
        }
    }
}

// ---- Graph builders --------------------------------------------------------

namespace {

// Shared body of the getters that differ only in their Kind, which supplies both the graph type
// and the builder's behaviour. A bad index is turned away before the design is touched, as the
// builder takes a reference to it.
template <typename Kind>
typename Kind::GraphType *buildFromVendorExtensions(const IPXACT_Parser &parser, unsigned int designIndex)
{
    if (designIndex >= parser.designs.size())
        return nullptr;
    // Named, so that it lives until the end of the function and is destroyed only after build()
    // has written its output.
    const vaxlor::TraceFlush flush(std::cout);
    return IPXACT_GraphBuilder<Kind>(parser, parser.designs[designIndex]).build();
}

// Counterpart of buildFromVendorExtensions() for buildWireGraph(), with the same range check and
// the same lifetime of the flush object. The getters below supply the three types, and nothing
// else sets them apart.
template <typename G, typename N, typename A>
G *buildFromWires(const IPXACT_Parser &parser, unsigned int designIndex)
{
    if (designIndex >= parser.designs.size())
        return nullptr;
    const vaxlor::TraceFlush flush(std::cout);
    return buildWireGraph<G, N, A>(parser, parser.designs[designIndex]);
}

} // namespace

GraphMG *IPXACT_Parser::getMG(unsigned int designIndex) const
{
    return buildFromWires<GraphMG, NodeMG, Place>(*this, designIndex);
}

GraphLID *IPXACT_Parser::getLID(unsigned int designIndex) const
{
    return buildFromWires<GraphLID, ShellNode, RelayStation>(*this, designIndex);
}

GraphKMEG *IPXACT_Parser::getKMEG(unsigned int designIndex) const
{
    return buildFromWires<GraphKMEG, NodeTransitionKMEG, Place>(*this, designIndex);
}

// From here to getLID_NEW() the getters choose a kind class and leave the rest to the shared
// template, so a change to the range check or the flushing belongs there.
GraphMG *IPXACT_Parser::getMG_NEW(unsigned int designIndex) const
{
    return buildFromVendorExtensions<IPXACT_MGKind>(*this, designIndex);
}

GraphMGCapacity *IPXACT_Parser::getMGCapacity_NEW(unsigned int designIndex) const
{
    return buildFromVendorExtensions<IPXACT_MGCapacityKind>(*this, designIndex);
}

GraphSDF *IPXACT_Parser::getSDF_NEW(unsigned int designIndex) const
{
    return buildFromVendorExtensions<IPXACT_SDFKind>(*this, designIndex);
}

GraphSDFCapacity *IPXACT_Parser::getSDFCapacity_NEW(unsigned int designIndex) const
{
    return buildFromVendorExtensions<IPXACT_SDFCapacityKind>(*this, designIndex);
}

GraphUniformSDF *IPXACT_Parser::getUniformSDF_NEW(unsigned int designIndex) const
{
    return buildFromVendorExtensions<IPXACT_UniformSDFKind>(*this, designIndex);
}

GraphUniformSDFCapacity *IPXACT_Parser::getUniformSDFCapacity_NEW(unsigned int designIndex) const
{
    return buildFromVendorExtensions<IPXACT_UniformSDFCapacityKind>(*this, designIndex);
}

GraphLID *IPXACT_Parser::getLID_NEW(unsigned int designIndex) const
{
    return buildFromVendorExtensions<IPXACT_LIDKind>(*this, designIndex);
}

// The one _NEW getter that does not use the shared template, because its builder also handles
// selects and merges. Range check and flush are therefore repeated here and must be kept in step
// with the template. The builder is a temporary, but the graph it returns outlives it and belongs
// to the caller.
GraphKMEG *IPXACT_Parser::getKMEG_NEW(unsigned int designIndex) const
{
    if (designIndex >= designs.size())
        return nullptr;
    const vaxlor::TraceFlush flush(std::cout);
    return IPXACT_KMEGBuilder(*this, designs[designIndex]).build();
}

// ---- Reading documents ----------------------------------------------------

bool IPXACT_Parser::rootIs(unsigned int documentIndex, const std::string &name) const
{
    return isSuchDOMNode(getRootDOMNode(documentIndex), name);
}

// The pointers lead into the document's DOM tree and are not owned by the caller, so they must not
// be used once that document is gone.
std::vector<DOMNode *> IPXACT_Parser::nodesBelowRoot(unsigned int documentIndex, const std::string &name) const
{
    std::vector<DOMNode *> found;
    getDOMNodes(found, getRootDOMNode(documentIndex), name);
    return found;
}

// Keeps three cases apart: without the element the name is empty, with an element that has no
// children it is `whenEmpty`, and otherwise it is the element's text. An instance with an empty
// spirit:instanceName thus gets the error text as its name, while one without that element gets
// "".
std::string IPXACT_Parser::nameBelow(DOMNode *node, const std::string &element, const std::string &whenEmpty) const
{
    const DOMNode *name = getFirstDOMNode(node, element);
    if (!name)
        return "";
    // An element with no content at all, as opposed to one holding only
    // blanks or a comment.
    if (!name->hasChildNodes())
        return whenEmpty;
    return elementText(name);
}

// Writes only the parts whose attribute is present and leaves the others alone, so the caller
// decides beforehand what a missing part looks like. getComponentInstanceType() calls error()
// first for that reason.
void IPXACT_Parser::readIdentifierAttributes(const DOMNode *element, IPXACT_IDENTIFIER &id)
{
    const std::pair<const char *, std::string *> parts[] = {
        {"spirit:vendor", &id.vendor},
        {"spirit:library", &id.library},
        {"spirit:name", &id.name},
        {"spirit:version", &id.version},
    };
    for (const auto &[attribute, part] : parts)
        if (std::optional<std::string> value = attributeValue(element, attribute))
            *part = std::move(*value);
}

// Reads the identifier of the document itself, whose parts are child elements; references to other
// documents carry them as attributes and go through readIdentifierAttributes().
IPXACT_IDENTIFIER IPXACT_Parser::getHEADIdentifier(unsigned int documentIndex) const
{
    IPXACT_IDENTIFIER id;
    // Set before the root is looked up, so that a document without a root also returns the marked
    // identifier and not a blank one.
    id.error();
    DOMNode *root = getRootDOMNode(documentIndex);
    if (!root)
        return id;
    const std::pair<const char *, std::string *> parts[] = {
        {"spirit:name", &id.name},
        {"spirit:library", &id.library},
        {"spirit:vendor", &id.vendor},
        {"spirit:version", &id.version},
    };
    // A part whose element is missing keeps saying "unknown".
    for (const auto &[element, part] : parts)
        if (const DOMNode *node = getFirstDOMNode(root, element))
            *part = elementText(node);
    return id;
}

bool IPXACT_Parser::isDesign(unsigned int documentIndex) const { return rootIs(documentIndex, "spirit:design"); }

bool IPXACT_Parser::isHierarchicalDesign(unsigned int) const { return false; }

// The order of this vector matters: an instance's position in it is what
// getComponentInstanceIndexByName() returns and what the graph builders use as their key.
std::vector<IPXACT_COMPONENTINSTANCE> IPXACT_Parser::getComponentInstances(unsigned int documentIndex) const
{
    std::vector<IPXACT_COMPONENTINSTANCE> instances;
    for (DOMNode *node : getComponentInstances_(documentIndex))
        instances.push_back({getComponentInstanceName(node), getComponentInstanceType(node)});
    return instances;
}

std::vector<DOMNode *> IPXACT_Parser::getComponentInstances_(unsigned int documentIndex) const
{
    return nodesBelowRoot(documentIndex, "spirit:componentInstance");
}

std::string IPXACT_Parser::getComponentInstanceName(DOMNode *instance) const
{
    return nameBelow(instance, "spirit:instanceName", componentInstanceWithoutName);
}

// The result is later compared with the components' own identifiers to find what this instance is
// made of. Parts that the reference leaves out keep the value that error() gave them.
IPXACT_IDENTIFIER IPXACT_Parser::getComponentInstanceType(DOMNode *instance) const
{
    IPXACT_IDENTIFIER id;
    id.error();
    readIdentifierAttributes(getFirstDOMNode(instance, "spirit:componentRef"), id);
    return id;
}

// The ends are stored as the names found in the XML. Whether they lead anywhere is left to
// checkDesign() and danglingReferences(), so an interconnection with unknown names is still
// recorded.
std::vector<IPXACT_INTERCONNECT> IPXACT_Parser::getInterconnections(unsigned int documentIndex) const
{
    std::vector<IPXACT_INTERCONNECT> interconnections;
    for (DOMNode *node : getInterconnections_(documentIndex))
        interconnections.push_back({getInterconnectionName(node), getInterconnectionActiveInterfaces(node)});
    return interconnections;
}

std::vector<DOMNode *> IPXACT_Parser::getInterconnections_(unsigned int documentIndex) const
{
    return nodesBelowRoot(documentIndex, "spirit:interconnection");
}

std::string IPXACT_Parser::getInterconnectionName(DOMNode *interconnection) const
{
    return nameBelow(interconnection, "spirit:name", interconnectionWithoutName);
}

// Returns two blank ends when there are no activeInterface elements, and a blank second end when
// there is one. The order of the ends is kept, since the KMEG builder words its report lines by
// which end is named first.
std::pair<IPXACT_ACTIVEINTERFACE, IPXACT_ACTIVEINTERFACE>
IPXACT_Parser::getInterconnectionActiveInterfaces(DOMNode *interconnection) const
{
    std::pair<IPXACT_ACTIVEINTERFACE, IPXACT_ACTIVEINTERFACE> ends;
    std::vector<DOMNode *> found;
    getDOMNodes(found, interconnection, "spirit:activeInterface");
    for (std::size_t i = 0; i < found.size(); ++i) {
        // An end without attributes names nothing, yet still counts as the
        // first end when it comes first.
        if (!found[i]->hasAttributes())
            continue;
        // Chosen by position among the elements found, not by how many ends were filled. If
        // element 0 has no attributes and element 1 has, the first end stays blank and the second
        // is filled. Elements from index 1 on all write the second end, so the last of them stays.
        IPXACT_ACTIVEINTERFACE &end = i == 0 ? ends.first : ends.second;
        // A missing attribute gives empty text, so an end may have one of its two names and lack
        // the other.
        end.componentRef = attributeValue(found[i], "spirit:componentRef").value_or("");
        end.busRef = attributeValue(found[i], "spirit:busRef").value_or("");
    }
    return ends;
}

bool IPXACT_Parser::isComponent(unsigned int documentIndex) const { return rootIs(documentIndex, "spirit:component"); }

bool IPXACT_Parser::isHierarchicalComponent(unsigned int) const { return false; }

// The ports must stay in the order found, because getPortNumberByNameWithDirection() counts
// through them and graph builders turn that number into a slot.
std::vector<IPXACT_PORT> IPXACT_Parser::getComponentPorts(unsigned int documentIndex) const
{
    std::vector<IPXACT_PORT> ports;
    for (DOMNode *node : nodesBelowRoot(documentIndex, "spirit:port")) {
        IPXACT_PORT port;
        port.name = firstElementText(node, "spirit:name");
        // Having no wire element is what marks a port as transactional. Its direction is not read
        // and keeps the default, so look at the flag before relying on the direction.
        if (!getFirstDOMNode(node, "spirit:wire")) {
            port.transactional = true;
        } else {
            port.direction = directionFromText(firstElementText(node, "spirit:direction"));
        }
        ports.push_back(std::move(port));
    }
    return ports;
}

std::vector<IPXACT_BUSINTERFACE> IPXACT_Parser::getComponentBusInterfaces(unsigned int documentIndex) const
{
    std::vector<IPXACT_BUSINTERFACE> busInterfaces;
    for (DOMNode *node : nodesBelowRoot(documentIndex, "spirit:busInterface")) {
        IPXACT_BUSINTERFACE busInterface;
        busInterface.name = firstElementText(node, "spirit:name");
        // Here error() is not called first, so parts missing from the bus type, or the whole type,
        // keep what a new record holds.
        readIdentifierAttributes(getFirstDOMNode(node, "spirit:busType"), busInterface.busType);
        for (const auto &[element, mode] : busInterfaceModes)
            if (getFirstDOMNode(node, element))
                busInterface.mode = mode;
        busInterfaces.push_back(std::move(busInterface));
    }
    return busInterfaces;
}

// Tells a missing list from an empty one: no list element gives nullopt, a list without items
// gives an empty vector. The SDF check depends on this difference.
std::optional<std::vector<std::string>> IPXACT_Parser::listTexts(DOMNode *node, const std::string &list,
                                                                const std::string &element) const
{
    DOMNode *listNode = getFirstDOMNode(node, list);
    if (!listNode)
        return std::nullopt;
    std::vector<DOMNode *> found;
    getDOMNodes(found, listNode, element);
    std::vector<std::string> texts;
    for (const DOMNode *item : found)
        texts.push_back(elementText(item));
    return texts;
}

// The values stay as text, and turning them into schedules or token counts is left to the graph
// builders. Without a vendorExtensions element the record keeps its defaults, and the component is
// then neither node nor place for the predicates below.
IPXACT_VAXLOR_VENDOREXTENSIONS IPXACT_Parser::getVaxlorVendorExtensions(unsigned int documentIndex) const
{
    IPXACT_VAXLOR_VENDOREXTENSIONS extensions;
    DOMNode *node = getFirstDOMNode(getRootDOMNode(documentIndex), "spirit:vendorExtensions");
    if (!node)
        return extensions;
    extensions.schedule = firstElementText(node, "pelta:schedule");
    extensions.routing_schedule = firstElementText(node, "pelta:routing_schedule");
    extensions.type = firstElementText(node, "pelta:type");
    extensions.capacity = firstElementText(node, "pelta:capacity");
    extensions.initial_tokens = firstElementText(node, "pelta:initial_tokens");
    extensions.weight = firstElementText(node, "pelta:weight");
    // The flag is set even if the list has no items. A source with an empty pelta:inputWeights
    // thus ends up with hasInputWeights true and no weights.
    if (auto weights = listTexts(node, "pelta:inputWeights", "pelta:inputWeight")) {
        extensions.hasInputWeights = true;
        extensions.inputWeights = std::move(*weights);
    }
    if (auto weights = listTexts(node, "pelta:outputWeights", "pelta:outputWeight")) {
        extensions.hasOutputWeights = true;
        extensions.outputWeights = std::move(*weights);
    }
    return extensions;
}

bool IPXACT_Parser::isBusDefinition(unsigned int documentIndex) const
{
    return rootIs(documentIndex, "spirit:busDefinition");
}

IPXACT_BUSDEFINITION IPXACT_Parser::getBusDefinition(unsigned int documentIndex) const
{
    IPXACT_BUSDEFINITION busDefinition;
    DOMNode *root = getRootDOMNode(documentIndex);
    if (!root)
        return busDefinition;
    // Only the exact text "true" sets a flag; anything else, "1" or a missing element included,
    // leaves it false.
    busDefinition.directConnection = firstElementText(root, "spirit:directConnection") == "true";
    busDefinition.isAddressable = firstElementText(root, "spirit:isAddressable") == "true";
    return busDefinition;
}

// ---- Checks and lookups on the records ------------------------------------

std::pair<bool, std::string> IPXACT_Parser::checkDesign(unsigned int designIndex) const
{
    // The text alone tells this case from a design that was checked and failed, as both return
    // false.
    if (designIndex >= designs.size())
        return {false, "designIndex out of bound"};
    const IPXACT_DESIGN &design = designs[designIndex];
    const vaxlor::TraceFlush flush(std::cout);

    bool instancesFound = true;
    // One failure keeps the result false through the remaining rounds. A design without instances
    // passes, since nothing in it can be missing.
    for (const IPXACT_COMPONENTINSTANCE &instance : design.componentInstances)
        instancesFound = existsSuchComponentInstance(instance.componentRef) && instancesFound;
    std::string report = instancesFound ? "componentInstances[OK]\n" : "missing at least a component\n";

    bool interconnectionsSound = true;
    for (const IPXACT_INTERCONNECT &interconnection : design.interconnections) {
        const IPXACT_ACTIVEINTERFACE &first = interconnection.activeInterfaces.first;
        const IPXACT_ACTIVEINTERFACE &second = interconnection.activeInterfaces.second;
        // A bus name passes if any component has an interface of that name, even one that the
        // named instance does not use. danglingReferences() is stricter and looks only at the
        // instance's own component.
        const bool sound = existsSuchComponentInstanceRef(designIndex, first.componentRef)
            && existsSuchComponentInstanceRef(designIndex, second.componentRef) && existsSuchBusRef(first.busRef)
            && existsSuchBusRef(second.busRef);
        if (sound)
            continue;
        interconnectionsSound = false;
        // The checks are made again because the && chain above stops at its first failure, whereas
        // the output needs all four answers. If only the second instance is missing, the digits
        // are 1, 0, 1, 1.
        std::cout << "Failed " << digit(existsSuchComponentInstanceRef(designIndex, first.componentRef)) << "\n"
                  << digit(existsSuchComponentInstanceRef(designIndex, second.componentRef)) << "\n"
                  << digit(existsSuchBusRef(first.busRef)) << "\n"
                  << digit(existsSuchBusRef(second.busRef)) << '\n';
    }
    report += interconnectionsSound ? "interconnects[OK]\n"
                                    : "issue in at least an interconnect, missing componentRef or busRef\n";
    return {instancesFound && interconnectionsSound, report};
}

// Gives one message per broken reference, where checkDesign() gives a verdict for the whole
// design. An index out of range also gives an empty list, so a caller who needs to tell that from
// a sound design has to check the index first.
std::vector<std::string> IPXACT_Parser::danglingReferences(unsigned int designIndex) const
{
    std::vector<std::string> found;
    if (designIndex >= designs.size())
        return found;
    const IPXACT_DESIGN &design = designs[designIndex];
    const IPXACT_DesignLookup lookup(*this, design);
    for (std::size_t i = 0; i < design.componentInstances.size(); ++i) {
        // Asked by position and not by name, so that instances sharing a name are each checked.
        if (lookup.componentIndexAt(static_cast<unsigned int>(i)) == notFound) {
            const IPXACT_COMPONENTINSTANCE &instance = design.componentInstances[i];
            found.push_back("instance \"" + instance.instanceName + "\": its component ("
                            + instance.componentRef.toString() + ") was not read");
        }
    }
    for (const IPXACT_INTERCONNECT &interconnection : design.interconnections) {
        const auto &[first, second] = interconnection.activeInterfaces;
        // Both ends are examined even if the first is broken, as each continue below only moves on
        // to the other end. One interconnection can thus add two messages. The pointers avoid
        // copying the ends.
        for (const IPXACT_ACTIVEINTERFACE *end : {&first, &second}) {
            const std::string what = "interconnection \"" + interconnection.name + "\": ";
            const unsigned int position = lookup.instancePosition(end->componentRef);
            if (position == notFound) {
                found.push_back(what + "its instance \"" + end->componentRef + "\" is not in the design");
                continue;
            }
            const unsigned int componentIndex = lookup.componentIndexAt(position);
            if (componentIndex == notFound)
                continue; // reported with its instance
            // Only reached with a valid component index, after both notFound cases have been dealt
            // with; indexing `components` depends on that.
            const std::vector<IPXACT_BUSINTERFACE> &interfaces = components[componentIndex].busInterfaces;
            const bool known = std::any_of(interfaces.begin(), interfaces.end(),
                                           [end](const IPXACT_BUSINTERFACE &bus) { return bus.name == end->busRef; });
            if (!known)
                found.push_back(what + "its bus interface \"" + end->busRef + "\" is not one of instance \""
                                + end->componentRef + "\"");
        }
    }
    return found;
}

// Searches the components that were read, not the instances of a design: it asks whether something
// with this identifier exists for an instance to refer to.
bool IPXACT_Parser::existsSuchComponentInstance(const IPXACT_IDENTIFIER &componentId) const
{
    return indexOf(components, [&](const IPXACT_COMPONENT &c) { return c.id == componentId; }) != notFound;
}

// Also false when the design index is out of range, because the index lookup then gives notFound.
bool IPXACT_Parser::existsSuchComponentInstanceRef(unsigned int designIndex, const std::string &instanceName) const
{
    return getComponentInstanceIndexByName(designIndex, instanceName) != notFound;
}

bool IPXACT_Parser::existsSuchBusRef(const std::string &busInterfaceName) const
{
    for (const IPXACT_COMPONENT &component : components)
        for (const IPXACT_BUSINTERFACE &busInterface : component.busInterfaces)
            if (busInterface.name == busInterfaceName)
                return true;
    return false;
}

// The position is only meaningful within this one design. Nothing makes instance names unique, and
// of two equal ones the first is returned.
unsigned int IPXACT_Parser::getComponentInstanceIndexByName(unsigned int designIndex,
                                                            const std::string &instanceName) const
{
    if (designIndex >= designs.size())
        return notFound;
    return indexOf(designs[designIndex].componentInstances,
                   [&](const IPXACT_COMPONENTINSTANCE &instance) { return instance.instanceName == instanceName; });
}

// Returns a copy, so changing it does not change the design. An unknown name or design gives a
// default record; use the index lookup where that has to be told from a real instance.
IPXACT_COMPONENTINSTANCE IPXACT_Parser::getComponentInstanceByName(unsigned int designIndex,
                                                                   const std::string &instanceName) const
{
    const unsigned int index = getComponentInstanceIndexByName(designIndex, instanceName);
    if (index == notFound)
        return {};
    return designs[designIndex].componentInstances[index];
}

// The design index is not needed, because components are kept in one vector for all designs and
// matched by identifier alone.
unsigned int IPXACT_Parser::getComponentIndexFromInstance(unsigned int,
                                                          const IPXACT_COMPONENTINSTANCE &instance) const
{
    return indexOf(components, [&](const IPXACT_COMPONENT &c) { return c.id == instance.componentRef; });
}

// Copies the whole component with its ports and interfaces. Where that is too much, or a missing
// component must be noticed, getComponentIndexFromInstance() gives the index instead.
IPXACT_COMPONENT IPXACT_Parser::getComponentFromInstance(unsigned int designIndex,
                                                         const IPXACT_COMPONENTINSTANCE &instance) const
{
    const unsigned int index = getComponentIndexFromInstance(designIndex, instance);
    if (index == notFound)
        return {};
    return components[index];
}

// Counts from 0 over all ports whatever their direction, so the result must not be mixed up with
// the number from getPortNumberByNameWithDirection().
unsigned int IPXACT_Parser::getPortIndexByName(const IPXACT_COMPONENT &component, const std::string &portName) const
{
    return indexOf(component.ports, [&](const IPXACT_PORT &port) { return port.name == portName; });
}

IPXACT_PORT IPXACT_Parser::getPortByName(const IPXACT_COMPONENT &component, const std::string &portName) const
{
    const unsigned int index = getPortIndexByName(component, portName);
    if (index == notFound)
        return {};
    return component.ports[index];
}

// Counts from 1 and only over ports of the given direction. With the ports a (in), b (out) and c
// (in), asking for c among the in ports gives 2, and asking for b among them gives -1. Callers
// that want a slot subtract 1, after making sure that the number is not -1.
int IPXACT_Parser::getPortNumberByNameWithDirection(const IPXACT_COMPONENT &component, const std::string &portName,
                                                    IPXACT_PORT::direction_t direction) const
{
    int number = 0;
    for (const IPXACT_PORT &port : component.ports) {
        if (port.direction != direction)
            continue;
        ++number;
        if (port.name == portName)
            return number;
    }
    return -1;
}

// Null stands for an index outside `components`, which lets the predicates below answer false for
// an instance whose component was not found. The pointer leads into the vector and is no longer
// valid once a component is added.
const IPXACT_VAXLOR_VENDOREXTENSIONS *IPXACT_Parser::vendorExtensionsOf(unsigned int componentIndex) const
{
    return componentIndex < components.size() ? &components[componentIndex].vendorExtensions : nullptr;
}

bool IPXACT_Parser::isVaxlorNode(unsigned int componentIndex) const
{
    const IPXACT_VAXLOR_VENDOREXTENSIONS *extensions = vendorExtensionsOf(componentIndex);
    return extensions && extensions->type == "computation";
}

bool IPXACT_Parser::isVaxlorSDFNode(unsigned int componentIndex) const
{
    // By the presence of both weight lists, not their length: a source or
    // a sink has an empty list on one side.
    const IPXACT_VAXLOR_VENDOREXTENSIONS *extensions = vendorExtensionsOf(componentIndex);
    // isVaxlorNode() has to stay in front: it is false for a null pointer, so `extensions` is only
    // followed when it points to something.
    return isVaxlorNode(componentIndex) && extensions->hasInputWeights && extensions->hasOutputWeights;
}

bool IPXACT_Parser::isVaxlorUniformSDFNode(unsigned int componentIndex) const
{
    // The same order protects the unchecked pointer here: once the component is known to be a
    // computation node, its extensions exist.
    return isVaxlorNode(componentIndex) && !vendorExtensionsOf(componentIndex)->weight.empty();
}

// Covers both routing kinds at once; a caller that needs to know which of them it has must look at
// the type again, as the KMEG builder does.
bool IPXACT_Parser::isVaxlorKMEGNode(unsigned int componentIndex) const
{
    const IPXACT_VAXLOR_VENDOREXTENSIONS *extensions = vendorExtensionsOf(componentIndex);
    return extensions && (extensions->type == "select" || extensions->type == "merge");
}

// The type alone is not enough: initial tokens must be given and a capacity must not. A component
// of type "place" that has a capacity is refused here, and isVaxlorPlaceCapacity() refuses it too
// because of its type.
bool IPXACT_Parser::isVaxlorPlace(unsigned int componentIndex) const
{
    const IPXACT_VAXLOR_VENDOREXTENSIONS *extensions = vendorExtensionsOf(componentIndex);
    return extensions && !extensions->initial_tokens.empty() && extensions->capacity.empty()
        && extensions->type == "place";
}

// Excludes isVaxlorPlace() twice over, by the type and by the capacity, so no component counts as
// both.
bool IPXACT_Parser::isVaxlorPlaceCapacity(unsigned int componentIndex) const
{
    const IPXACT_VAXLOR_VENDOREXTENSIONS *extensions = vendorExtensionsOf(componentIndex);
    return extensions && !extensions->initial_tokens.empty() && !extensions->capacity.empty()
        && extensions->type == "place_capacity";
}

// The capacity plays no part here, so a component of type "rs" is accepted with or without one as
// long as it gives initial tokens.
bool IPXACT_Parser::isVaxlorRS(unsigned int componentIndex) const
{
    const IPXACT_VAXLOR_VENDOREXTENSIONS *extensions = vendorExtensionsOf(componentIndex);
    return extensions && !extensions->initial_tokens.empty() && extensions->type == "rs";
}

// The numbers printed are the vector positions that the getters and lookups take as indices. Going
// through std::to_string keeps them decimal whatever flags std::cout carries.
void IPXACT_Parser::dumpAll() const
{
    const vaxlor::TraceFlush flush(std::cout);
    std::cout << '\n';
    for (std::size_t i = 0; i < designs.size(); ++i)
        std::cout << "Design " << std::to_string(i) << " " << designs[i].toString() << '\n';
    for (std::size_t i = 0; i < components.size(); ++i)
        std::cout << "Component " << std::to_string(i) << " " << components[i].toString() << '\n';
    for (std::size_t i = 0; i < busDefinitions.size(); ++i)
        std::cout << "BusDefinition " << std::to_string(i) << " " << busDefinitions[i].toString() << '\n';
}
