#ifndef VAXLOR_READERS_IPXACT_PARSER_H
#define VAXLOR_READERS_IPXACT_PARSER_H

#include "model/GraphClasses.h"
#include "readers/CommonXML_Parser.h"
#include "readers/IPXACT_Records.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

/// Reads IP-XACT (SPIRIT 1.4) bus definitions, components and designs into
/// records, checks designs and answers the lookups of the graph builders.
/// Used in one order: `parse`, `buildIPXACT`, then `dumpAll`, `checkDesign`
/// and the kind tests, then a graph builder.
///
/// Three indexes are never mixed: the document index (a position in
/// `documents`, taken by the reading operations), the design index (a
/// position in `designs`) and the component index (in `components`).
class IPXACT_Parser : public CommonXML_Parser {
public:
    /// What the unsigned lookups return when they find nothing.
    static constexpr unsigned int notFound = static_cast<unsigned int>(-1);

    IPXACT_Parser();
    ~IPXACT_Parser() override;

    /// Sorts the documents by root element and appends one record each to
    /// `designs`, `components` or `busDefinitions`; other documents are
    /// skipped. Records of an earlier call stay in front.
    virtual void buildIPXACT();

    // Graph builders (design index). Each returns a new graph whose nodes
    // and arcs the caller owns as well, or null for a design index out of
    // range; they report on the console as they attach.
    /// Wire-based: every instance a node, every interconnection an arc from
    /// its out end to its in end; vendor extensions are not read.
    virtual GraphMG *getMG(unsigned int designIndex) const;
    virtual GraphLID *getLID(unsigned int designIndex) const;
    virtual GraphKMEG *getKMEG(unsigned int designIndex) const;
    /// From vendor extensions: nodes and places are instances of their own,
    /// and each place takes the slot of the node port it comes through.
    virtual GraphMG *getMG_NEW(unsigned int designIndex) const;
    virtual GraphMGCapacity *getMGCapacity_NEW(unsigned int designIndex) const;
    virtual GraphSDF *getSDF_NEW(unsigned int designIndex) const;
    virtual GraphSDFCapacity *getSDFCapacity_NEW(unsigned int designIndex) const;
    virtual GraphUniformSDF *getUniformSDF_NEW(unsigned int designIndex) const;
    virtual GraphUniformSDFCapacity *getUniformSDFCapacity_NEW(unsigned int designIndex) const;
    virtual GraphLID *getLID_NEW(unsigned int designIndex) const;
    /// Also writes the graph's statistics once built.
    virtual GraphKMEG *getKMEG_NEW(unsigned int designIndex) const;
    /// Wire-based, for the six place-based kinds (graph G of nodes N and
    /// places P; the pointers only choose the kind and are not used); SDF
    /// nodes weigh 1 on every place. Defined in the editor's
    /// "wizard/IPXACTGraphBuilder.h", which compiles the instances.
    template <typename G, typename N, typename P>
    G *getGraph(G *graphKind, N *nodeKind, P *placeKind, unsigned int designIndex) const;

    // Reading one document (document index); nothing is printed and a bad
    // index gives the empty result.
    virtual IPXACT_IDENTIFIER getHEADIdentifier(unsigned int documentIndex) const;
    virtual bool isDesign(unsigned int documentIndex) const;
    virtual bool isHierarchicalDesign(unsigned int documentIndex) const;
    virtual std::vector<IPXACT_COMPONENTINSTANCE> getComponentInstances(unsigned int documentIndex) const;
    virtual std::vector<xercesc::DOMNode *> getComponentInstances_(unsigned int documentIndex) const;
    virtual std::string getComponentInstanceName(xercesc::DOMNode *instance) const;
    virtual IPXACT_IDENTIFIER getComponentInstanceType(xercesc::DOMNode *instance) const;
    virtual std::vector<IPXACT_INTERCONNECT> getInterconnections(unsigned int documentIndex) const;
    virtual std::vector<xercesc::DOMNode *> getInterconnections_(unsigned int documentIndex) const;
    virtual std::string getInterconnectionName(xercesc::DOMNode *interconnection) const;
    virtual std::pair<IPXACT_ACTIVEINTERFACE, IPXACT_ACTIVEINTERFACE>
    getInterconnectionActiveInterfaces(xercesc::DOMNode *interconnection) const;
    virtual bool isComponent(unsigned int documentIndex) const;
    virtual bool isHierarchicalComponent(unsigned int documentIndex) const;
    virtual std::vector<IPXACT_PORT> getComponentPorts(unsigned int documentIndex) const;
    virtual std::vector<IPXACT_BUSINTERFACE> getComponentBusInterfaces(unsigned int documentIndex) const;
    virtual IPXACT_VAXLOR_VENDOREXTENSIONS getVaxlorVendorExtensions(unsigned int documentIndex) const;
    virtual bool isBusDefinition(unsigned int documentIndex) const;
    /// The flags only; `buildIPXACT` fills the identifier.
    virtual IPXACT_BUSDEFINITION getBusDefinition(unsigned int documentIndex) const;

    // Checks and lookups on the records (design and component indexes).
    /// Verdict and report text; prints a "Failed " line per broken
    /// interconnection. Checks names only, not directions or bus types.
    virtual std::pair<bool, std::string> checkDesign(unsigned int designIndex) const;
    /// One text per reference of the design that names nothing: an
    /// instance of a component that was not read, an interconnection end
    /// naming an instance the design does not hold, or a bus interface that
    /// the instance's component does not have. Empty for a bad index. The
    /// builders pass over such ends; callers that must not guess refuse
    /// the design when this is not empty.
    std::vector<std::string> danglingReferences(unsigned int designIndex) const;
    virtual bool existsSuchComponentInstance(const IPXACT_IDENTIFIER &componentId) const;
    virtual bool existsSuchComponentInstanceRef(unsigned int designIndex, const std::string &instanceName) const;
    /// Any bus interface of any component read counts.
    virtual bool existsSuchBusRef(const std::string &busInterfaceName) const;
    virtual IPXACT_COMPONENT getComponentFromInstance(unsigned int designIndex,
                                                      const IPXACT_COMPONENTINSTANCE &instance) const;
    virtual IPXACT_COMPONENTINSTANCE getComponentInstanceByName(unsigned int designIndex,
                                                                const std::string &instanceName) const;
    virtual IPXACT_PORT getPortByName(const IPXACT_COMPONENT &component, const std::string &portName) const;
    // Kinds by vendor extensions; they overlap (every SDF node is a node),
    // so a classifier tests the specific kinds first.
    virtual bool isVaxlorPlace(unsigned int componentIndex) const;
    virtual bool isVaxlorPlaceCapacity(unsigned int componentIndex) const;
    virtual bool isVaxlorSDFNode(unsigned int componentIndex) const;
    virtual bool isVaxlorUniformSDFNode(unsigned int componentIndex) const;
    virtual bool isVaxlorKMEGNode(unsigned int componentIndex) const;
    virtual bool isVaxlorRS(unsigned int componentIndex) const;
    virtual bool isVaxlorNode(unsigned int componentIndex) const;

    /// Prints every record read.
    void dumpAll() const;
    unsigned int getComponentInstanceIndexByName(unsigned int designIndex, const std::string &instanceName) const;
    /// Components are shared by all designs: the design index takes no part.
    unsigned int getComponentIndexFromInstance(unsigned int designIndex,
                                               const IPXACT_COMPONENTINSTANCE &instance) const;
    unsigned int getPortIndexByName(const IPXACT_COMPONENT &component, const std::string &portName) const;
    /// The position (from 1) of the port among the component's ports of
    /// that direction, or -1.
    int getPortNumberByNameWithDirection(const IPXACT_COMPONENT &component, const std::string &portName,
                                         IPXACT_PORT::direction_t direction) const;

    std::vector<IPXACT_DESIGN> designs;
    std::vector<IPXACT_COMPONENT> components;
    std::vector<IPXACT_BUSDEFINITION> busDefinitions;

private:
    bool rootIs(unsigned int documentIndex, const std::string &name) const;
    std::vector<xercesc::DOMNode *> nodesBelowRoot(unsigned int documentIndex, const std::string &name) const;
    /// The text of the first element `element` below `node`; `whenEmpty`
    /// when that element has no content at all, empty when it is absent.
    std::string nameBelow(xercesc::DOMNode *node, const std::string &element, const std::string &whenEmpty) const;
    const IPXACT_VAXLOR_VENDOREXTENSIONS *vendorExtensionsOf(unsigned int componentIndex) const;
    /// Sets the parts of `id` whose attributes ("spirit:vendor", ...) the
    /// element carries; the others keep their value.
    static void readIdentifierAttributes(const xercesc::DOMNode *element, IPXACT_IDENTIFIER &id);
    /// The texts of every `element` below the first `list` below `node`;
    /// nothing when there is no such list.
    std::optional<std::vector<std::string>> listTexts(xercesc::DOMNode *node, const std::string &list,
                                                      const std::string &element) const;
};

#endif
